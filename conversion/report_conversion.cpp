#include "conversion/report_conversion.h"

#include <array>
#include <limits>
#include <optional>

#include "conversion/header_parser.h"
#include "conversion/phrase_set.h"
#include "conversion/value_rules.h"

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

// Everything up to and including the last line that starts with "*" is preamble.
void CutPreamble(WorkingLines& lines) {
  std::optional<std::size_t> lastStarLine;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (lines.Get(i).starts_with('*')) lastStarLine = i;
  }
  if (lastStarLine) lines.DeleteFirst(*lastStarLine + 1);
}

// Runs one step on report line `index`, so that an error names the line it arose on.
template <typename Step>
auto AtLine(const WorkingLines& lines, std::size_t index, Step step) {
  try {
    return step();
  } catch (const ConversionError& error) {
    throw ConversionError(error.what(), lines.SourceLineNumber(index));
  }
}

// Each line's header, parsed once however often the pass looks at it: a header's value lines
// are read ahead of their own turn.
class ParsedLines {
 public:
  explicit ParsedLines(const WorkingLines& lines) : lines_(lines) {}

  [[nodiscard]] HeaderInfo At(std::size_t index) {
    Parsed& parsed = recent_[index % recent_.size()];
    if (parsed.index != index) {
      parsed = {index, AtLine(lines_, index, [&] { return ParseHeader(lines_.Get(index)); })};
    }
    return parsed.header;
  }

  [[nodiscard]] bool IsValueLine(std::size_t index) {
    return index < lines_.Count() && At(index).kind == kValueLine;
  }

 private:
  struct Parsed {
    std::size_t index = std::numeric_limits<std::size_t>::max();
    HeaderInfo header;
  };
  const WorkingLines& lines_;
  std::array<Parsed, 3> recent_;  // the line in turn and the two below it
};

void StoreValue(TableSet& tables, const HeaderInfo& header, std::string_view valueLine) {
  switch (header.kind) {
    case kHardStanding:
      tables.HardStanding.Store(header.row, header.col, MakeCell(valueLine, ValueRule::kStanding));
      break;
    case kSoftStanding:
      tables.SoftStanding.Store(header.row, header.col, MakeCell(valueLine, ValueRule::kStanding));
      break;
    case kHardDoubling:
      tables.HardDoubling.Store(header.row, header.col, MakeCell(valueLine, ValueRule::kDoubling));
      break;
    case kSoftDoubling:
      tables.SoftDoubling.Store(header.row, header.col, MakeCell(valueLine, ValueRule::kDoubling));
      break;
    case kSplittingDas:
      tables.SplittingDas.Store(header.row, header.col, MakeCell(valueLine, ValueRule::kSplitting));
      break;
    case kSplittingNoDas:
      tables.SplittingNoDas.Store(header.row, header.col,
                                  MakeCell(valueLine, ValueRule::kSplitting));
      break;
    case kInsurance:
      tables.InsuranceIndex = MakeCell(valueLine, ValueRule::kInsurance);
      break;
    case kValueLine:
      break;
  }
}

// Surrender columns start at up-card 7, the sixth hard-standing column.
void StoreSurrender(TableSet& tables, const HeaderInfo& header, std::string_view valueLine) {
  tables.Surrender.Store(header.row, header.col - 5, MakeCell(valueLine, ValueRule::kSurrender));
}

// Each header takes the line below it as its value when that line is not a header itself; a
// hard-standing header with a value also takes the line after that as its surrender index.
void CollectValues(const WorkingLines& lines, TableSet& tables) {
  ParsedLines parsed(lines);
  for (std::size_t k = 0; k < lines.Count(); ++k) {
    const HeaderInfo header = parsed.At(k);
    if (header.kind == kValueLine || !parsed.IsValueLine(k + 1)) continue;
    AtLine(lines, k, [&] { StoreValue(tables, header, lines.Get(k + 1)); });
    if (header.kind == kHardStanding && parsed.IsValueLine(k + 2)) {
      AtLine(lines, k, [&] { StoreSurrender(tables, header, lines.Get(k + 2)); });
    }
  }
}

}  // namespace

bool SurvivesNoiseFilter(std::string_view line) {
  return !line.empty() && !NoisePhrases().AnyContained(line);
}

void ConvertReport(WorkingLines& lines, TableSet& tables) {
  RemoveNoise(lines);
  CutPreamble(lines);
  tables.Reset();
  CollectValues(lines, tables);
  lines.Clear();
  tables.WriteResult(lines);
}

}  // namespace zqv
