#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "conversion/report_data.h"

namespace zqv {

// The whole content of a file as bytes. Throws ReportFileError
// "Cannot open file "<path>". <the system's reason>" when it cannot be opened or read.
[[nodiscard]] std::string ReadReportFile(const std::string& path);

// The rest of an open stream (standard input, say) as bytes; `name` names it in errors.
[[nodiscard]] std::string ReadReportStream(std::FILE* stream, const std::string& name);

// Makes the report's bytes the working lines. A report with a NUL byte is not plain text and
// is refused whole with ReportFileError, naming the report as `name`.
void LoadReport(WorkingLines& lines, std::string bytes, std::string_view name);

inline void LoadReportFile(WorkingLines& lines, const std::string& path) {
  LoadReport(lines, ReadReportFile(path), path);
}

}  // namespace zqv
