#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "conversion/report_data.h"

namespace zqv {

// Reading a report: its bytes are split into lines at CR LF, lone CR and lone LF (a line break
// at the very end adds no empty last line), and each line is numbered as it stood in the
// report. Reports are read in pieces, so nothing is held but the lines a caller keeps.
//
// A report with a NUL byte is not plain text and is refused with ReportFileError, as is a file
// that cannot be read ("Cannot open file "<name>". <the system's reason>").

// Receives a report's lines in order, each with its 1-based number.
using LineSink = std::function<void(std::string_view line, std::size_t number)>;

void ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink);
// `name` names the report in errors; the path when empty.
void ReadReportFile(const std::string& path, std::string_view name, const LineSink& sink);
void ReadReportText(std::string_view text, std::string_view name, const LineSink& sink);

// Decides which lines are kept when a report is loaded; true keeps the line.
using LineFilter = bool (*)(std::string_view line);

[[nodiscard]] inline bool KeepEveryLine(std::string_view) { return true; }

// Replaces `lines` with the report's lines that `keep` accepts. On an error `lines` is left
// as it was.
void LoadReportFile(WorkingLines& lines, const std::string& path, LineFilter keep = KeepEveryLine,
                    std::string_view name = {});
void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep = KeepEveryLine);

}  // namespace zqv
