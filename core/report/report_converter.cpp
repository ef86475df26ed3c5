#include "core/report/report_converter.h"

#include <optional>

#include "core/files/report_loader.h"
#include "core/report/line_phrases.h"

namespace zqv {
bool SurvivesNoiseFilter(std::string_view line) {
  return !line.empty() && !FindLinePhrases(line).noise;
}

void CleanReport(WorkingLines& lines) {
  lines.DeleteIf([](std::string_view line) { return !SurvivesNoiseFilter(line); });
  std::optional<std::size_t> lastStarLine;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (IsPreambleMark(lines.Get(i))) lastStarLine = i;
  }
  if (lastStarLine) lines.DeleteFirst(*lastStarLine + 1);
}

void CollectValues(const WorkingLines& lines, TableSet& tables) {
  ValueCollector collector(tables);
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string_view line = lines.Get(i);
    collector.Add({line, lines.SourceLineNumber(i)}, FindSectionKeyword(line));
  }
}

ReportConverter::ReportConverter(TableSet& tables, PairingObserver* observer)
    : collector_(tables, observer), observer_(observer) {}

void ReportConverter::AddLine(const ReportLine& line) { AddLine(line, FindLinePhrases(line.text)); }

void ReportConverter::EndPreamble(const ReportLine& line) {
  // Everything so far was preamble, a failure in it included.
  if (observer_ != nullptr) observer_->PreambleEnds(line, collector_.Entries());
  collector_.Restart();
  failure_.reset();
}

void ReportConverter::Finish() {
  if (failure_) throw *failure_;
  collector_.Finish();
}

namespace {

// Feeds what `read` hands to its sink to a converter, and finishes it.
template <typename Read>
void ConvertAsRead(TableSet& tables, Read read) {
  ReportConverter converter(tables);
  read([&converter](const ReportLine& line) { converter.AddLine(line); });
  converter.Finish();
}

}  // namespace

void ConvertReportStream(std::FILE* stream, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, [&](const LineSink& sink) { ReadReport(stream, name, sink); });
}

void ConvertReportFile(const std::filesystem::path& path, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, [&](const LineSink& sink) { ReadReportFile(path, name, sink); });
}

void ConvertReportText(std::string_view text, std::string_view name, TableSet& tables) {
  ConvertAsRead(tables, [&](const LineSink& sink) { ReadReportText(text, name, sink); });
}

}  // namespace zqv
