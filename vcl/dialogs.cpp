#include "vcl/dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QScreen>
#include <QStringList>
#include <QTreeView>
#include <utility>

#include "vcl/desktop/dialog_return.h"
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

// "*.tsv" to ".tsv": the extension of a filter's first pattern (counted from 1).
QString ExtensionOf(const QString& filter, int index) {
  const QStringList parts = filter.split(u'|');
  const qsizetype at = 2 * static_cast<qsizetype>(index - 1) + 1;
  if (index < 1 || at >= parts.size()) return {};
  const QString pattern = parts[at].section(u';', 0, 0);
  return pattern.startsWith("*.") ? pattern.mid(1) : QString();
}

// Tells a file's type and icon by its name alone. Qt's own provider reads the first bytes of a
// file whose name says nothing, and some files never answer a read (/proc/kmsg, a FIFO with no
// writer): the dialog would hang for good on a folder that holds one.
class TypeByNameProvider : public QFileIconProvider {
 public:
  [[nodiscard]] QIcon icon(const QFileInfo& info) const override {
    return QFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  [[nodiscard]] QString type(const QFileInfo& info) const override {
    if (!info.isFile()) return QAbstractFileIconProvider::type(info);
    const QMimeType mime = names_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }

 private:
  QMimeDatabase names_;
};

// Every dialog's, for as long as any can be shown.
QAbstractFileIconProvider* TypesByName() {
  static TypeByNameProvider provider;
  return &provider;
}

// Wide enough for a name beside the size, type and date columns at any font.
constexpr int kFileDialogWidth = 760;
// The detailed list's columns after the name and the size.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The detailed list: name, size, type (by the name) and date. Size, type and date are as wide as
// what they show, and the name takes the rest; the dialog is wide enough for that, within the
// screen, and where the screen is too narrow for it, lists names and sizes.
void ShowDetails(QFileDialog& dialog, const QWidget& owner) {
  ReactivateOwnerOnClose(dialog);
  dialog.setIconProvider(TypesByName());
  dialog.setViewMode(QFileDialog::Detail);
  if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  const QSize wide(kFileDialogWidth, dialog.sizeHint().height());
  dialog.resize(wide.boundedTo(owner.screen()->availableGeometry().size()));
  // On a narrow screen the names come first: the type and date columns, which would leave the
  // Name column no room, give way; the size stays.
  if (auto* list = dialog.findChild<QTreeView*>("treeView");
      list && dialog.width() < kFileDialogWidth) {
    for (const int column : {kTypeColumn, kDateColumn}) list->header()->hideSection(column);
  }
}

// A save dialog that settles the name before it accepts it: an extension typed that is one of
// the filters' chooses that filter, a name without one takes the chosen filter's. So the file
// written has the format its name says, and the dialog asks before replacing a file by the
// name that is then written.
class SaveFileDialog : public QFileDialog {
 public:
  SaveFileDialog(QWidget* parent, QString filter, std::function<bool(const QString&)> canClose)
      : QFileDialog(parent), filter_(std::move(filter)), canClose_(std::move(canClose)) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(NameFilters(filter_));
    // Choosing another filter changes the suggested name's extension along.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& chosen) {
      const QString previous = "." + defaultSuffix();
      setDefaultSuffix(SuffixOf(chosen));
      auto* name = findChild<QLineEdit*>("fileNameEdit");
      if (name != nullptr && previous.size() > 1 && name->text().endsWith(previous)) {
        name->setText(name->text().chopped(previous.size()) + "." + defaultSuffix());
      }
    });
  }

  // Shows a filter first, and makes its extension the one a name without one takes.
  void SelectFilter(const QString& filter) {
    selectNameFilter(filter);
    setDefaultSuffix(SuffixOf(filter));
  }

  void accept() override {
    if (auto* name = findChild<QLineEdit*>("fileNameEdit")) {
      const QString typed = name->text();
      const QString filter = FilterWithExtensionOf(typed);
      if (!filter.isEmpty() && filter != selectedNameFilter()) {
        selectNameFilter(filter);
        name->setText(typed);  // as typed: choosing a filter rewrites the extension
      }
    }
    setDefaultSuffix(SuffixOf(selectedNameFilter()));
    const QStringList files = selectedFiles();
    if (canClose_ && !files.isEmpty() && !canClose_(files.front())) return;
    QFileDialog::accept();
  }

 private:
  // The filter whose extension `name` ends with, letter case ignored; empty for none.
  QString FilterWithExtensionOf(const QString& name) const {
    for (const QString& nameFilter : nameFilters()) {
      const QString suffix = SuffixOf(nameFilter);
      if (!suffix.isEmpty() && name.endsWith("." + suffix, Qt::CaseInsensitive)) {
        return nameFilter;
      }
    }
    return {};
  }
  // "tsv" for the filter "Tab-separated values (*.tsv)".
  QString SuffixOf(const QString& nameFilter) const {
    return ExtensionOf(filter_, static_cast<int>(nameFilters().indexOf(nameFilter)) + 1).mid(1);
  }

  QString filter_;
  std::function<bool(const QString&)> canClose_;
};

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
  ShowDetails(dialog, *owner_.Window());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FileName = dialog.selectedFiles().front();
  return true;
}

bool TSaveDialog::Execute() {
  SaveFileDialog dialog(owner_.Window(), Filter, OnCanClose);
  if (!InitialDir.isEmpty()) dialog.setDirectory(InitialDir);
  ShowDetails(dialog, *owner_.Window());
  if (!FileName.isEmpty()) dialog.selectFile(FileName);
  const QStringList filters = dialog.nameFilters();
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
    dialog.SelectFilter(filters[FilterIndex - 1]);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  FileName = dialog.selectedFiles().front();
  return true;
}

}  // namespace Vcl
