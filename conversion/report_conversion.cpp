/*
 * Turns a report into filled tables in two ways that must agree. ConvertReport has all lines in
 * memory: it removes the noise, cuts the preamble, collects the values and then puts the result in
 * place of the lines. ReportConverter gets one line at a time and cannot know which "*" line is
 * the last, so it collects at once and restarts at each of them. Both share the noise filter and
 * the preamble test.
 */
#include "report_conversion.h"

#include <optional>

#include "phrase_set.h"

namespace zqv {
namespace {

const PhraseSet& NoisePhrases() {
  static const PhraseSet phrases{
      "Number of",
      " Adv.:",
      "STAND HIT",
      "DOUBLING NO DOUBLING",
      "SPLITTING NO SPLITTING",
      "          STAND                     HIT",
      "         DOUBLING               NO DOUBLING",
      "         SPLITTING              NO SPLITTING",
  };
  return phrases;
}

void RemoveNoise(WorkingLines& lines) {
  lines.DeleteIf([](std::string_view line) { return !SurvivesNoiseFilter(line); });
}

bool IsPreambleMark(std::string_view line) { return line.starts_with('*'); }

// Everything up to and including the last line that starts with "*" is preamble.
void CutPreamble(WorkingLines& lines) {
  std::optional<std::size_t> lastStarLine;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (IsPreambleMark(lines.Get(i))) lastStarLine = i;
  }
  if (lastStarLine) lines.DeleteFirst(*lastStarLine + 1);
}

}  // namespace

bool SurvivesNoiseFilter(std::string_view line) {
  return !line.empty() && !NoisePhrases().AnyContained(line);
}

void ConvertReport(WorkingLines& lines, TableSet& tables) {
  RemoveNoise(lines);
  CutPreamble(lines);
  ValueCollector collector(tables);
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    collector.Add({lines.Get(i), lines.SourceLineNumber(i)});
  }
  // The collector was given views of these lines, so they are cleared only after the last Add.
  lines.Clear();
  tables.WriteResult(lines);
}

ReportConverter::ReportConverter(TableSet& tables) : collector_(tables) {}

void ReportConverter::AddLine(const ReportLine& line) {
  // Noise is tested first, as in ConvertReport: a "*" line with a noise phrase in it is dropped
  // and does not mark a preamble.
  if (!SurvivesNoiseFilter(line.text)) return;
  if (IsPreambleMark(line.text)) {
    // Everything so far was preamble, a failure in it included.
    collector_.Restart();
    failure_.reset();
    return;
  }
  // The first failure is the one to report, so lines are skipped until a "*" line clears it.
  if (failure_) return;
  try {
    collector_.Add(line);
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
  // An exception from `read` leaves before this, so a read error takes precedence over a failure
  // kept from an earlier line.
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
