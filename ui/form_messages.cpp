/*
 * Builds the texts the window shows: a message with its details for a failed conversion, and short
 * one-line texts. FailureError picks the details by the failure's cause; the other public
 * functions join their arguments to fixed words. None keeps any state. LeftOut and Warnings start
 * with a semicolon because they continue a text begun elsewhere.
 */
#include "ui/form_messages.h"

#include <QFileInfo>

#include "core/files/report_file_error.h"
#include "core/text/shortened_line.h"
#include "textview/ansi_text.h"
#include "ui/features/warnings_dialog.h"
#include "vcl/stdctrls.h"

namespace {

QString LargerReports() {
  // Shifting right by 20 divides the bytes by 1,048,576 and drops the remainder: 2,621,440 bytes,
  // or 2.5 MiB, would read as 2 MiB.
  return QString(
             "The window opens reports up to %1 MiB; zqv2grid-cli converts reports of any "
             "size.")
      .arg(Vcl::kMemoCapacity.bytes >> 20);
}

QString WhereItBroke(const QString& name, const zqv::ConversionFailure& failure,
                     zqv::TextEncoding encoding) {
  // The optional index picks the failing line out of the context, and at() throws if it lies
  // outside. Without an index the quoted line is empty, but the line number is still given.
  const std::string line =
      failure.failing ? failure.context.at(*failure.failing).text : std::string();
  const QString where = "In " + name + ", line " + QString::number(failure.line) + ":\n" +
                        Vcl::FromReportText(zqv::ShortenedLine(line), encoding);
  return failure.note ? where + "\n\n" + FindingText(*failure.note, encoding) : where;
}

}  // namespace

Vcl::EDetailedError FailureError(const QString& name, const zqv::ConversionFailure& failure,
                                 zqv::TextEncoding encoding) {
  switch (failure.cause) {
    case zqv::ConversionFailure::Cause::kContent:
      if (failure.line == 0) break;
      // The error box shows its message as Windows-1252, as every message of the window.
      return {Vcl::ToAnsi(Vcl::FromReportText(failure.message, encoding)),
              WhereItBroke(name, failure, encoding)};
    case zqv::ConversionFailure::Cause::kTooLarge:
      return {failure.message, LargerReports()};
    case zqv::ConversionFailure::Cause::kUnreadable:
    case zqv::ConversionFailure::Cause::kOutOfMemory:
      break;
  }
  return {failure.message, QString()};
}

QString EmptyViewHint() {
  return "Open a report with the button or Ctrl+O, or drop one here: its tables of index values "
         "show here.";
}

QString NotOpened(const QString& name, zqv::ConversionFailure::Cause cause) {
  // Running out of memory, like every cause except too large, also reads as "cannot be read".
  return name + (cause == zqv::ConversionFailure::Cause::kTooLarge ? ": too large for the window"
                                                                   : ": cannot be read");
}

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
  return zqv::CannotWriteFileMessage(Vcl::ToAnsi(name), reason);
}

QString Copied() { return "Copied"; }

QString OpenAReportFirst(const QString& caption) {
  // Trailing dots are cut so that they don't run into the colon: "Save result as..." gives "Save
  // result as: open a report first (Ctrl+O)".
  QString entry = caption;
  while (entry.endsWith('.')) entry.chop(1);
  return entry + ": open a report first (Ctrl+O)";
}

QString SavedAs(const QString& path) { return "Saved " + QFileInfo(path).fileName(); }

QString PrintedTo(const QString& file) { return "Printed to " + file; }

QString PrintedOn(const QString& printer) { return "Printed on " + printer; }

QString CannotPrintTo(const QString& file) {
  return "Not printed: " + file + " cannot be written (is its folder there, and writable?)";
}

QString CannotPrintOn(const QString& printer) {
  return "Not printed: the printer " + printer + " cannot be reached";
}
