#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "conversion/report_data.h"

namespace zqv {

// Decides, line by line as a report is read, which lines are kept; true keeps the line.
using LineFilter = bool (*)(std::string_view line);

[[nodiscard]] inline bool KeepEveryLine(std::string_view) { return true; }

// Replaces `lines` with the report's lines, split at CR LF, lone CR and lone LF (a line break
// at the very end adds no empty last line), each numbered as it stood in the report. The report
// is read in pieces, so only the lines `keep` accepts are ever held in memory.
//
// Throws ReportFileError, leaving `lines` unchanged, for "Cannot open file "<name>". <reason>"
// and for a report with a NUL byte, which is not plain text.
void LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name,
                LineFilter keep = KeepEveryLine);
// `name` names the report in errors; the path when empty.
void LoadReportFile(WorkingLines& lines, const std::string& path, LineFilter keep = KeepEveryLine,
                    std::string_view name = {});
// The same for a report already in memory.
void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep = KeepEveryLine);

}  // namespace zqv
