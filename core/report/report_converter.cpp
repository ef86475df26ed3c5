#include "core/report/report_converter.h"

#include <optional>

#include "core/files/report_loader.h"
#include "core/report/line_phrases.h"

namespace zqv {
namespace {

bool IsPreambleMark(std::string_view line) { return line.starts_with('*'); }

}  // namespace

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

ReportConverter::ReportConverter(TableSet& tables) : collector_(tables) {}

void ReportConverter::AddLine(const ReportLine& line) {
  const LinePhrases found = FindLinePhrases(line.text);
  if (line.text.empty() || found.noise) return;
  if (IsPreambleMark(line.text)) {
    // Everything so far was preamble, a failure in it included.
    collector_.Restart();
    failure_.reset();
    return;
  }
  if (failure_) return;
  try {
    collector_.Add(line, found.kind);
  } catch (const ConversionError& error) {
    failure_ = error;
  }
}

void ReportConverter::Finish() const {
  if (failure_) throw *failure_;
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
