#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/files/report_line.h"
#include "core/report/line_phrases.h"
#include "core/report/value_collector.h"
#include "core/tables/table_set.h"
#include "core/text/conversion_error.h"
#include "core/text/working_lines.h"

namespace zqv {

// Whether a line is kept by the noise filter the conversion starts with: it is not empty and
// holds none of the noise phrases. Loading a report with this filter saves holding the noise.
[[nodiscard]] bool SurvivesNoiseFilter(std::string_view line);

// Whether a line ends the preamble: everything up to and including the last line that starts
// with "*".
[[nodiscard]] inline bool IsPreambleMark(std::string_view line) { return line.starts_with('*'); }

// Cleans the lines of a report in place: drops the noise, then the preamble (everything up to
// and including the last line that starts with "*").
void CleanReport(WorkingLines& lines);

// Collects every header's value of cleaned report lines into `tables`, emptied first. Throws
// ConversionError (carrying the report line it arose on) for a malformed header or a cell
// outside its table.
void CollectValues(const WorkingLines& lines, TableSet& tables);

// The same conversion for a report fed line by line as it is read, holding none of it: after
// the last line, `tables` hold what CleanReport and CollectValues would give, or Finish throws
// the error CollectValues would throw. A failure is kept rather than thrown at once, since a later
// line starting with "*" can still make it part of the preamble.
class ReportConverter {
 public:
  // `observer`, where given, is told where the report loses or replaces an entry.
  explicit ReportConverter(TableSet& tables, PairingObserver* observer = nullptr);

  // The report's next line.
  void AddLine(const ReportLine& line);
  // The same, with the phrases it holds found already (FindLinePhrases). Inline, as AddHeader:
  // the diagnosed conversion's every line passes here.
  void AddLine(const ReportLine& line, const LinePhrases& phrases) {
    if (line.text.empty() || phrases.noise) return;
    if (IsPreambleMark(line.text)) return EndPreamble(line);
    Collect([&] { collector_.Add(line, phrases); });
  }
  // A header line, parsed already (ParseHeaderInto): no noise line, no line beginning with "*".
  void AddHeader(const ReportLine& line, const ParsedHeader& header) {
    Collect([&] { collector_.Add(line, header); });
  }
  // After the last line: throws the conversion's first error, if it had one.
  void Finish();

 private:
  void EndPreamble(const ReportLine& line);
  // Takes a step of the pairing, unless the conversion has failed already; a failure is kept.
  template <typename Step>
  void Collect(Step step) {
    if (failure_) return;
    try {
      step();
    } catch (const ConversionError& error) {
      failure_ = error;
    }
  }

  ValueCollector collector_;
  PairingObserver* observer_;
  std::optional<ConversionError> failure_;
};

// Converts a report into `tables` as it is read, holding none of it but the line being read.
// Throws ReportFileError when the report cannot be read, else ConversionError as CollectValues.
void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables);
void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables);
void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables);

}  // namespace zqv
