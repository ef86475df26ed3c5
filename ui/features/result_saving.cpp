#include "ui/features/result_saving.h"

#include <QDir>
#include <QFileInfo>
#include <span>
#include <stdexcept>

#include "core/files/atomic_file.h"
#include "core/files/file_identity.h"
#include "textview/ansi_text.h"
#include "ui/features/remembered_folders.h"
#include "ui/form_messages.h"
#include "vcl/application.h"
#include "vcl/desktop/local_path.h"
#include "vcl/dialogs.h"

namespace {

// "Result text (*.txt)|*.txt|...": a file type for each format, in the formats' order.
QString SaveFilter() {
  QString filter;
  for (const zqv::FormatInfo& info : zqv::AllFormats()) {
    const QString pattern = "*" + QString::fromUtf8(info.extension);
    filter += (filter.isEmpty() ? "" : "|") + QString::fromUtf8(info.description) + " (" + pattern +
              ")|" + pattern;
  }
  return filter;
}

// Writes the result to `path` atomically; false, after saying why, when it cannot be written.
// The message names the whole path: the folder is as often the reason as the file.
bool Saved(const QString& path, const std::string& result) {
  const QString name = QDir::toNativeSeparators(path);
  try {
    zqv::WriteFileAtomically(Vcl::LocalPath(path),
                             [&](zqv::ByteSink& sink) { sink.Write(result); });
    return true;
  } catch (const zqv::OutputFileError& error) {
    Vcl::Application->HandleException(std::runtime_error(CannotWriteFile(name, error.Reason())));
    return false;
  }
}

}  // namespace

QString SaveResultAs(Vcl::TForm& owner, const QString& reportPath,
                     const std::function<std::string(zqv::ResultFormat)>& resultAs) {
  const std::span<const zqv::FormatInfo> formats = zqv::AllFormats();
  Vcl::TSaveDialog dialog(owner);
  dialog.Filter = SaveFilter();
  dialog.FileName = QDir(SaveStartFolder(reportPath))
                        .filePath(QFileInfo(reportPath).completeBaseName() + "-tables" +
                                  QString::fromUtf8(formats.front().extension));
  // Refused before the dialog asks to replace it: the report shown is never written over.
  dialog.OnCanClose = [&reportPath](const QString& fileName) {
    if (!zqv::IsSameFile(Vcl::LocalPath(fileName), Vcl::LocalPath(reportPath))) return true;
    Vcl::Application->HandleException(
        std::runtime_error(CannotWriteFile(QDir::toNativeSeparators(fileName), kIsTheReportShown)));
    return false;
  };
  while (dialog.Execute() && dialog.FilterIndex >= 1) {
    const auto format = formats[static_cast<std::size_t>(dialog.FilterIndex - 1)].format;
    if (!Saved(dialog.FileName, resultAs(format))) continue;
    RememberSaveFolder(dialog.FileName);
    return dialog.FileName;
  }
  return {};
}
