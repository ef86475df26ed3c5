/*
 * Keeps the folder of the last report as one value in the user's settings, and checks that it is
 * still a folder before offering it.
 */
#include "ui/report_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr auto kReportFolderKey = "lastReportFolder";

QSettings UserSettings() { return QSettings("zqv2grid", "zqv2grid"); }

}  // namespace

QString ReportStartFolder() {
  const QString remembered = UserSettings().value(kReportFolderKey).toString();
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberReportFolder(const QString& reportPath) {
  // absolutePath resolves a relative report path now, so the stored folder does not depend on the
  // next run's current folder.
  UserSettings().setValue(kReportFolderKey, QFileInfo(reportPath).absolutePath());
}
