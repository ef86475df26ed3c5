#include "vcl/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "vcl/forms.h"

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

// "*.tsv" to ".tsv": the extension of a filter's first pattern.
QString ExtensionOf(const QString& filter, int index) {
  const QStringList parts = filter.split(u'|');
  const qsizetype at = 2 * static_cast<qsizetype>(index - 1) + 1;
  if (index < 1 || at >= parts.size()) return {};
  const QString pattern = parts[at].section(u';', 0, 0);
  return pattern.startsWith("*.") ? pattern.mid(1) : QString();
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
  if (!InitialDir.isEmpty()) dialog.setDirectory(InitialDir);
  // The detailed list: name, size, type and date, which Qt's default size shows whole.
  dialog.setViewMode(QFileDialog::Detail);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = dialog.selectedFiles().front();
  return true;
}

bool TSaveDialog::Execute() {
  QFileDialog dialog(owner_.Window());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList filters = NameFilters(Filter);
  dialog.setNameFilters(filters);
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[FilterIndex - 1]);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  FileName = dialog.selectedFiles().front();
  if (QFileInfo(FileName).suffix().isEmpty()) FileName += ExtensionOf(Filter, FilterIndex);
  return true;
}

}  // namespace Vcl
