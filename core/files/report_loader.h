#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/files/report_feed.h"
#include "core/files/report_line.h"
#include "core/text/text_encoding.h"
#include "core/text/working_lines.h"

namespace zqv {

// Reading a report: its bytes are split into lines at CR LF, lone CR and lone LF (a line break
// at the very end adds no empty last line), and each line is numbered as it stood in the
// report. Reports are read in pieces, so nothing is held but the line being read and the lines
// a caller keeps.
//
// Failures are ReportFileError: a file that does not open ("Cannot open file "<name>".
// <the system's reason>"), a read that fails ("Cannot read file "<name>". <reason>"), and a
// report with a NUL byte, which is not plain text and is refused. Each read tells the encoding
// of what it read.

TextEncoding ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink,
                        const ReadLimit& limit = {});
// `name` names the report in errors; the path when empty.
TextEncoding ReadReportFile(const std::filesystem::path& path, std::string_view name,
                            const LineSink& sink);
TextEncoding ReadReportText(std::string_view text, std::string_view name, const LineSink& sink);

// Decides which lines are kept when a report is loaded, in order, each as it is read; true
// keeps the line.
using LineFilter = std::function<bool(const ReportLine& line)>;

[[nodiscard]] inline bool KeepEveryLine(const ReportLine&) { return true; }

// Replaces `lines` with the report's lines that `keep` accepts, and tells their encoding. On an
// error `lines` is left as it was.
TextEncoding LoadReportFile(WorkingLines& lines, const std::filesystem::path& path,
                            const LineFilter& keep = KeepEveryLine, std::string_view name = {});
TextEncoding LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                            const LineFilter& keep = KeepEveryLine);
// Likewise from an open stream, taking at most `limit` bytes.
TextEncoding LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name,
                        const LineFilter& keep, const ReadLimit& limit = {});

}  // namespace zqv
