#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/files/report_line.h"
#include "core/report/conversion_observer.h"
#include "core/report/header_parser.h"
#include "core/report/line_phrases.h"
#include "core/report/value_collector.h"
#include "core/tables/table_set.h"
#include "core/text/conversion_error.h"
#include "core/text/working_lines.h"

namespace zqv {

// Whether a line is kept by the noise filter the conversion starts with: it is not empty and
// holds none of the noise phrases.
[[nodiscard]] bool SurvivesNoiseFilter(std::string_view line);

// Whether a line ends the preamble: everything up to and including the last line that starts
// with "*" goes.
[[nodiscard]] inline bool IsPreambleMark(std::string_view line) {
  return line.starts_with(kPreambleMark);
}

// Cleans the lines of a report in place: drops the noise, then the preamble.
void CleanReport(WorkingLines& lines);
// Drops the preamble of lines whose noise is gone already.
void CutPreamble(WorkingLines& lines);

// The conversion of a report, fed line by line as it is read and holding none of it: every line
// is searched once for its phrases, a header parsed once, and a value stored into the tables
// as it comes. After the last line, `tables` hold what the conversion of the whole report
// gives (the noise filter, the preamble cut and the pairing of headers and values, in turn),
// or Finish throws the error it stops with. A failure is kept rather than thrown at once, since
// a later line starting with "*" can still make it part of the preamble. The observer is told
// what a diagnosis needs, in the same pass: any observer through ConversionObserver
// (ReportConverter), or IgnoringObserver, whose calls compile to nothing, where nobody listens
// (UnobservedConverter).
template <typename Observer>
class BasicReportConverter {
 public:
  BasicReportConverter(TableSet& tables, Observer& observer);

  // The report's next line; whether the cleaned report keeps it (it is neither empty nor
  // noise).
  bool AddLine(const ReportLine& line);
  // After the last line: tells the observer the report has ended, then throws the conversion's
  // first error, if it had one (ConversionError, carrying the report line it arose on).
  void Finish();

 private:
  void AddHeader(const ReportLine& line, const LinePhrases& phrases);
  // Tells the observer of a noise line that holds a keyword or begins as a value line.
  void TellNoise(const ReportLine& line, const LinePhrases& phrases);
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

  BasicValueCollector<Observer> collector_;
  Observer& observer_;
  LinePhrases phrases_;  // the last line's, its storage reused
  ParsedHeader parsed_;  // the last header's, its storage reused
  std::optional<ConversionError> failure_;
};

using ReportConverter = BasicReportConverter<ConversionObserver>;
using UnobservedConverter = BasicReportConverter<IgnoringObserver>;
extern template class BasicReportConverter<ConversionObserver>;
extern template class BasicReportConverter<IgnoringObserver>;

}  // namespace zqv
