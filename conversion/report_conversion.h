#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "conversion_error.h"
#include "report_data.h"
#include "report_line.h"
#include "report_loader.h"
#include "value_collector.h"

namespace zqv {

// Whether a line is kept by the noise filter the conversion starts with: it is not empty and
// holds none of the noise phrases. Loading a report with this filter saves holding the noise.
[[nodiscard]] bool SurvivesNoiseFilter(std::string_view line);

// Turns the lines of a report into the result text, in place: drops the noise and the
// preamble, collects every header's value into `tables`, then replaces the lines with the 63
// result lines. Throws ConversionError (carrying the report line it arose on) for a malformed
// header or a cell outside its table; the lines are then left cleaned but unconverted.
void ConvertReport(WorkingLines& lines, TableSet& tables);

// The same conversion for a report fed line by line as it is read, holding none of it: after
// the last line, `tables` hold what ConvertReport would collect, or Finish throws the error
// ConvertReport would throw. A failure is kept rather than thrown at once, since a later line
// starting with "*" can still make it part of the preamble.
class ReportConverter {
 public:
  explicit ReportConverter(TableSet& tables);

  // The report's next line.
  void AddLine(const ReportLine& line);
  // After the last line: throws the conversion's first error, if it had one.
  void Finish() const;

 private:
  ValueCollector collector_;
  std::optional<ConversionError> failure_;
};

// Converts a report into `tables` as it is read, holding none of it but the line being read.
// Throws ReportFileError when the report cannot be read, else ConversionError as ConvertReport.
void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables);
void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables);
void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables);

}  // namespace zqv
