#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/files/report_line.h"
#include "core/text/working_lines.h"

namespace zqv {

// Reading a report: its bytes are split into lines at CR LF, lone CR and lone LF (a line break
// at the very end adds no empty last line), and each line is numbered as it stood in the
// report. Reports are read in pieces, so nothing is held but the line being read and the lines
// a caller keeps.
//
// Failures are ReportFileError: a file that does not open ("Cannot open file "<name>".
// <the system's reason>"), a read that fails ("Cannot read file "<name>". <reason>"), and a
// report with a NUL byte, which is not plain text and is refused.

// Receives a report's lines in order.
using LineSink = std::function<void(const ReportLine& line)>;

// The most bytes a read may take; more fails with ReportTooLargeError(message) before the
// excess is handed on. No limit by default.
struct ReadLimit {
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
  std::string_view message;
};

void ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink,
                const ReadLimit& limit = {});
// `name` names the report in errors; the path when empty.
void ReadReportFile(const std::filesystem::path& path, std::string_view name, const LineSink& sink);
void ReadReportText(std::string_view text, std::string_view name, const LineSink& sink);

// Decides which lines are kept when a report is loaded; true keeps the line.
using LineFilter = bool (*)(std::string_view line);

[[nodiscard]] inline bool KeepEveryLine(std::string_view) { return true; }

// Replaces `lines` with the report's lines that `keep` accepts. On an error `lines` is left
// as it was.
void LoadReportFile(WorkingLines& lines, const std::filesystem::path& path,
                    LineFilter keep = KeepEveryLine, std::string_view name = {});
void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep = KeepEveryLine);
// Likewise from an open stream, taking at most `limit` bytes. `seen`, where given, is shown
// every line as it is read, kept or not.
void LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name, LineFilter keep,
                const ReadLimit& limit, const LineSink& seen = {});

}  // namespace zqv
