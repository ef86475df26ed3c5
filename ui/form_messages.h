#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/convert/conversion_failure.h"
#include "vcl/application.h"

// The main window's own texts for what went wrong, beside the messages the core gives.

// The error box of a report NAME that could not be opened or converted: the failure's message,
// and below it, for a report that does not convert, "In NAME, line N:" and the line (as
// messages quote it), and the note that explains it where one does; for a report larger than
// the window opens, that the command line converts it. What quotes the report is read in its
// `encoding`.
[[nodiscard]] Vcl::EDetailedError FailureError(const QString& name,
                                               const zqv::ConversionFailure& failure,
                                               zqv::TextEncoding encoding);

// The text view's hint while it shows nothing.
[[nodiscard]] QString EmptyViewHint();
// The status bar's report panel: the report that could not be opened (read, or too large for
// the window), the line where one broke, and the dropped files left out.
[[nodiscard]] QString NotOpened(const QString& name, zqv::ConversionFailure::Cause cause);
[[nodiscard]] QString BrokeAtLine(const QString& name, std::size_t sourceLine);
[[nodiscard]] QString LeftOut(qsizetype files);
// The status bar's confirmations, shown for a few seconds: "Copied", "Saved NAME".
[[nodiscard]] QString Copied();
[[nodiscard]] QString SavedAs(const QString& path);
// What a print did, named by the file or the printer: the status bar says so for a while.
[[nodiscard]] QString PrintedTo(const QString& file);
[[nodiscard]] QString PrintedOn(const QString& printer);
[[nodiscard]] QString CannotPrintTo(const QString& file);
[[nodiscard]] QString CannotPrintOn(const QString& printer);
// Why a shortcut pressed before any report is shown does nothing: "Print chart: open a report
// first (Ctrl+O)", its entry's caption without its dots.
[[nodiscard]] QString OpenAReportFirst(const QString& caption);
// "; 2 warnings", after the report's name.
[[nodiscard]] QString Warnings(std::size_t found);

// A save that failed: "Cannot write file "NAME". <reason>", the name in the window's 8-bit
// encoding as every message has it.
[[nodiscard]] std::string CannotWriteFile(const QString& name, std::string_view reason);
// Why a result is not saved over the report shown.
inline constexpr std::string_view kIsTheReportShown = "It is the report shown; choose another name";
