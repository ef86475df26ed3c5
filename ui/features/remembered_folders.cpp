/*
 * Two folders are kept in the user's settings, one for opening reports and one for saving results.
 * A Remember function stores the folder part of a path; the matching StartFolder function reads it
 * back and falls back when that folder is gone.
 */
#include "ui/features/remembered_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr auto kReportFolderKey = "lastReportFolder";
constexpr auto kSaveFolderKey = "lastSaveFolder";

QSettings UserSettings() { return QSettings("zqv2grid", "zqv2grid"); }

// The folder remembered under `key`, if it still exists.
QString Remembered(const char* key) {
  // A key never written reads as an empty string, so a first run and a deleted folder look alike
  // to the callers: nothing remembered.
  const QString folder = UserSettings().value(key).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace

QString ReportStartFolder() {
  if (const QString remembered = Remembered(kReportFolderKey); !remembered.isEmpty()) {
    return remembered;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberReportFolder(const QString& reportPath) {
  UserSettings().setValue(kReportFolderKey, QFileInfo(reportPath).absolutePath());
}

QString SaveStartFolder(const QString& reportPath) {
  const QString remembered = Remembered(kSaveFolderKey);
  return !remembered.isEmpty() ? remembered : QFileInfo(reportPath).absolutePath();
}

void RememberSaveFolder(const QString& savedPath) {
  UserSettings().setValue(kSaveFolderKey, QFileInfo(savedPath).absolutePath());
}
