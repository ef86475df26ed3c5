#include "ui/form_messages.h"

#include <QFileInfo>

#include "textview/ansi_text.h"
#include "ui/features/warnings_dialog.h"
#include "vcl/stdctrls.h"

QString LargerReports() {
  return QString(
             "The window opens reports up to %1 MiB; zqv2grid-cli converts reports of any "
             "size.")
      .arg(Vcl::kMemoCapacity.bytes >> 20);
}

namespace {

// A report line as an error box quotes it: at most 80 characters, an ellipsis ending a longer
// one.
QString Shortened(const QString& line) {
  constexpr qsizetype kLongest = 80;
  return line.size() <= kLongest ? line : line.left(kLongest - 1) + QChar(0x2026);
}

}  // namespace

QString WhereItBroke(const QString& name, std::size_t sourceLine, const QString& line,
                     const zqv::Finding* note) {
  const QString where =
      "In " + name + ", line " + QString::number(sourceLine) + ":\n" + Shortened(line);
  return note ? where + "\n\n" + FindingText(*note) : where;
}

QString CannotBeRead(const QString& name) { return name + ": cannot be read"; }

QString BrokeAtLine(const QString& name, std::size_t sourceLine) {
  return name + ": line " + QString::number(sourceLine);
}

QString LeftOut(qsizetype files) {
  return "; " + QString::number(files) + (files == 1 ? " other file" : " other files") +
         " left out";
}

QString Warnings(std::size_t found) {
  return "; " + QString::number(found) + (found == 1 ? " warning" : " warnings");
}

std::string CannotWriteFile(const QString& name, std::string_view reason) {
  return "Cannot write file \"" + Vcl::ToAnsi(name) + "\". " + std::string(reason);
}

QString Copied() { return "Copied"; }

QString SavedAs(const QString& path) { return "Saved " + QFileInfo(path).fileName(); }
