#include "dialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "forms.h"

namespace Vcl {
namespace {

// "Text file (*.txt)|*.txt" to Qt's "Text file (*.txt)": the patterns in parentheses after
// the description, unless the description already ends with them.
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = "(" + QString(parts[i + 1]).replace(u';', u' ') + ")";
    filters << (parts[i].endsWith(patterns) ? parts[i] : parts[i] + " " + patterns);
  }
  return filters;
}

}  // namespace

bool TOpenDialog::Execute() {
  // Qt's own dialog behaves the same on every desktop: it shows no read-only box and can always
  // be resized (ofHideReadOnly, ofEnableSizing), and it keeps to existing folders.
  QFileDialog dialog(owner_.Window());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(Options.contains(TOpenOption::ofFileMustExist) ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
  dialog.setNameFilters(NameFilters(Filter));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = dialog.selectedFiles().front();
  return true;
}

}  // namespace Vcl
