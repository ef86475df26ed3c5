#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnosis/finding.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/text/working_lines.h"

namespace zqv {

// Why a report could not be converted, for every front end to show in its own way: the
// message, the report line it arose on, the finding that explains it, and the cleaned report's
// lines around that line.
struct ConversionFailure {
  enum class Cause {
    kContent,     // a malformed header or a cell outside its table (ConversionError)
    kUnreadable,  // the report cannot be opened or read, or is no plain text (ReportFileError)
    kTooLarge,    // larger than the reader takes (ReportTooLargeError)
    kOutOfMemory,
  };
  struct NumberedLine {
    std::size_t number;  // in the report
    std::string text;    // Windows-1252, as the report has it
  };

  Cause cause = Cause::kContent;
  std::string message;
  std::size_t line = 0;  // 1-based; 0 where the failure is not about a line
  std::optional<Finding> note;
  // The cleaned report's lines around `line` (AddContext), and the failing one's place among
  // them; none where no cleaned line has that number.
  std::vector<NumberedLine> context;
  std::optional<std::size_t> failing;
};

// Runs `convert` (a conversion, a load), and gives what it failed with, if it did: a report's
// malformed content, with the finding of `diagnosis` that explains it where one does; a report
// that cannot be read or is too large; or no memory left ("Out of memory").
[[nodiscard]] std::optional<ConversionFailure> FailureOf(const std::function<void()>& convert,
                                                         const ReportDiagnosis* diagnosis = {});

// Where the line numbered `sourceLine` in the report stands among `lines` (from 0); none where no
// line has that number (it was dropped as noise, say).
[[nodiscard]] std::optional<std::size_t> IndexOfLine(const WorkingLines& lines,
                                                     std::size_t sourceLine);

// Adds the failing line and up to `around` lines on either side of it from `cleaned`, the
// report's lines with the noise and the preamble gone.
void AddContext(ConversionFailure& failure, const WorkingLines& cleaned, std::size_t around);
// The same from the report read again from the start of `report`, cleaned as it is read,
// holding only the lines around the failure and reading no further than them.
void AddContext(ConversionFailure& failure, std::FILE* report, std::string_view name,
                std::size_t around);

}  // namespace zqv
