/*
 * Converts a report in one pass: AddLine drops empty and noise lines, lets a preamble mark discard
 * what came before it, and passes headers and values to the collector. The first conversion error
 * stays in failure_ and stops the collector's steps, though not the observer's calls, until a
 * later mark clears it or Finish throws it. CleanReport applies the same filter and cut to lines
 * already held.
 */
#include "core/report/report_converter.h"

#include <optional>

#include "core/report/line_phrases.h"

namespace zqv {

bool SurvivesNoiseFilter(std::string_view line) {
  return !line.empty() && !FindLinePhrases(line).noise;
}

void CleanReport(WorkingLines& lines) {
  // Noise goes first, so a line starting with "*" that holds a noise phrase cannot move the cut.
  lines.DeleteIf([](std::string_view line, std::size_t) { return !SurvivesNoiseFilter(line); });
  CutPreamble(lines);
}

void CutPreamble(WorkingLines& lines) {
  std::optional<std::size_t> lastStarLine;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (IsPreambleMark(lines.Get(i))) lastStarLine = i;
  }
  // The index is 0-based: marks at 0 and 4 delete five lines, and no mark deletes none.
  if (lastStarLine) lines.DeleteFirst(*lastStarLine + 1);
}

template <typename Observer>
BasicReportConverter<Observer>::BasicReportConverter(TableSet& tables, Observer& observer)
    : collector_(tables, observer), observer_(observer) {}

template <typename Observer>
bool BasicReportConverter<Observer>::AddLine(const ReportLine& line) {
  // Leaving here on empty text also keeps the front() below valid.
  if (line.text.empty()) return false;
  FindLinePhrasesInto(line.text, phrases_);
  const LinePhrases& phrases = phrases_;
  if (line.unterminated) observer_.LastLineUnterminated(line, phrases);
  if (phrases.noise) {
    // Most noise lines are neither: their first byte rules out a value line (callgrind: the
    // observer's share of a realistic report's instructions went from 3.9 % to 2.0 %).
    if (phrases.kind != HeaderKind::kValueLine ||
        FoldCase(line.text.front()) == FoldCase(kValueLineStart.front())) {
      TellNoise(line, phrases);
    }
    return false;
  }
  if (IsPreambleMark(line.text)) {
    EndPreamble(line);
  } else if (phrases.kind == HeaderKind::kValueLine) {
    Collect([&] { collector_.AddValue(line, phrases); });
  } else {
    AddHeader(line, phrases);
  }
  return true;
}

template <typename Observer>
void BasicReportConverter<Observer>::TellNoise(const ReportLine& line, const LinePhrases& phrases) {
  if (phrases.kind != HeaderKind::kValueLine) {
    observer_.HeaderDroppedAsNoise(line, phrases);
  } else if (kValueLineBeginning.Begins(line.text)) {
    observer_.ValueDroppedAsNoise(line, phrases, collector_.WaitingForValue());
  }
}

template <typename Observer>
void BasicReportConverter<Observer>::AddHeader(const ReportLine& line, const LinePhrases& phrases) {
  // A parse error is recorded in parsed_, not thrown, so the observer sees the failed header too.
  ParseHeaderInto(line.text, phrases, parsed_);
  observer_.HeaderRead(line, phrases, parsed_);
  Collect([&] { collector_.AddHeader(line, parsed_); });
}

template <typename Observer>
void BasicReportConverter<Observer>::EndPreamble(const ReportLine& line) {
  // Everything so far was preamble, a failure in it included.
  observer_.PreambleEnds(line, collector_.Entries());
  // Restarting comes after the observer has been given the entries about to be discarded.
  collector_.Restart();
  failure_.reset();
}

template <typename Observer>
void BasicReportConverter<Observer>::Finish() {
  if (!failure_) collector_.Finish();
  // Reported before the throw, so a failed conversion still gives the observer its totals.
  observer_.ReportEnds(collector_.Totals(), collector_.Tables());
  if (failure_) throw *failure_;
}

template class BasicReportConverter<ConversionObserver>;
template class BasicReportConverter<IgnoringObserver>;

}  // namespace zqv
