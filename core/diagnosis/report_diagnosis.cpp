// The diagnosis of a report's headers, its preamble, its repeated entries and its end; what it
// finds of value lines is in value_findings.cpp.
#include "core/diagnosis/report_diagnosis.h"

#include <algorithm>
#include <utility>

#include "core/diagnosis/finding_sentences.h"
#include "core/diagnosis/grid_order.h"
#include "core/diagnosis/header_likeness.h"
#include "core/diagnosis/header_variants.h"
#include "core/report/report_wording.h"
#include "core/tables/table_set.h"

namespace zqv {
namespace {

constexpr std::size_t kMostSoftHands = 256;
constexpr std::size_t kMostDescriptionLength = 200;

// The key of a soft-standing entry, into `key`, whose storage is reused: its header reduced
// as the conversion reads it, case folded. A header written as usual reduces to its hand and
// card side by side, which the phrase search found.
void SoftHandInto(std::string& key, std::string_view header, const LinePhrases& phrases) {
  if (phrases.usual) {
    key.assign(phrases.usual->hand).append(phrases.usual->card);
  } else {
    key = ReducedHeader(header, phrases.kind);
  }
  for (char& c : key) c = FoldCase(c);
}

// A line beginning with "*" as the report's description has it: without the stars and the
// spaces after them, nor spaces at its end.
std::string DescriptionOf(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of('*'), line.size()));
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return std::string(line.substr(0, kMostDescriptionLength));
}

}  // namespace

void ReportDiagnosis::HeaderDroppedAsNoise(const ReportLine& line, const LinePhrases& phrases) {
  Add(line.number, FindingKind::kHeaderDroppedAsNoise,
      [&] { return sentences::HeaderDroppedAsNoise(NoisePhrase(phrases), line.text); });
  LostEntry(line.number);
}

void ReportDiagnosis::ReadUnusualHeader(const ReportLine& line, const LinePhrases& phrases,
                                        const ParsedHeader& header) {
  // A value line dropped as noise before the header before this one: that header took a line
  // after it without a word, or the pairing tells right after this how it fared.
  if (below_.droppedValue && std::exchange(below_.droppedValue->headerRead, true)) {
    TellDroppedValue(sentences::ReadsTheNextLine());
  }
  if (header.failure) {
    if (line.unterminated && lastLine_) {
      lastLine_->headerFailed = true;  // the report's end tells of it
    } else if (const auto differs = HowHeaderDiffers(line.text, phrases.kind)) {
      Add(
          line.number, FindingKind::kHeaderWrittenOtherwise,
          [&] { return sentences::WrittenOtherwise(differs->says, line.text); },
          Concerns(line.number));
    }
  } else if (!header.ignored.empty()) {
    IgnoredEnd(line, header);
  }
  if (phrases.kind == HeaderKind::kSoftStanding) NoteSoftHand(line, phrases);
  SawHeader();
}

void ReportDiagnosis::IgnoredEnd(const ReportLine& line, const ParsedHeader& header) {
  const auto& upCards = kSoftStandingLayout.columnLabels;
  const int col = header.info.col;
  if (header.info.kind == HeaderKind::kSoftStanding && col >= 1 &&
      static_cast<std::size_t>(col) <= upCards.size()) {
    // Soft standing reads its up-card from the third character: a hand written with its ace
    // ("A,7 versus 9") puts the hand's own card there.
    const std::string upCard(upCards[static_cast<std::size_t>(col) - 1]);
    Add(line.number, FindingKind::kIgnoredCharacters, [&] {
      return sentences::UpCardFromThirdCharacter(upCard, header.reduced, header.ignored);
    });
    return;
  }
  // Where the header is read as another cell than it names, written as reports write it, say
  // what makes the difference.
  std::optional<std::string> differs;
  if (const auto difference = HowHeaderDiffers(line.text, header.info.kind)) {
    try {
      const HeaderInfo meant = ParseHeader(difference->usual);
      if (meant.row != header.info.row || meant.col != header.info.col) {
        differs = difference->says;
      }
    } catch (const ConversionError&) {
      // Written as usual, it reads no cell either: the difference says nothing of this one.
    }
  }
  Add(line.number, FindingKind::kIgnoredCharacters,
      [&] { return sentences::IgnoredEnd(header.ignored, line.text, differs); });
}

void ReportDiagnosis::NoteSoftHand(const ReportLine& line, const LinePhrases& phrases) {
  below_.softHeaderLine = line.number;
  SoftHandInto(below_.softHand, line.text, phrases);
}

void ReportDiagnosis::LostEntry(std::size_t line) {
  below_.lostEntry = line;
  below_.lostEntryLines = 0;
}

void ReportDiagnosis::HeaderWithoutValue(std::size_t headerLine, bool atEnd) {
  if (below_.droppedValue && below_.droppedValue->headerLine == headerLine) {
    below_.explainedHeader = headerLine;
    return TellDroppedValue(sentences::StoresNothing());
  }
  if (atEnd && lastLine_) {
    waitingAtEnd_ = headerLine;  // the report's end tells of it
    return;
  }
  Add(headerLine, FindingKind::kHeaderWithoutValue,
      [atEnd] { return sentences::HeaderWithoutValue(atEnd); });
}

void ReportDiagnosis::Repeated(std::size_t headerLine, std::size_t earlierLine,
                               const HeaderInfo& cell) {
  Add(
      headerLine, FindingKind::kRepeatedEntry,
      [earlierLine] { return sentences::GivenAgain(earlierLine); }, Concerns(0, cell));
}

void ReportDiagnosis::SoftStandingStored(std::size_t headerLine, const HeaderInfo& cell) {
  if (headerLine != below_.softHeaderLine) return;
  const auto [at, added] = below_.storedSoftHands.try_emplace(below_.softHand, headerLine);
  if (added) {
    if (below_.storedSoftHands.size() > kMostSoftHands) below_.storedSoftHands.erase(at);
    return;
  }
  Repeated(headerLine, std::exchange(at->second, headerLine), cell);
}

// Everything above was preamble: what was found there no longer matters, but the entries it
// dropped do.
void ReportDiagnosis::PreambleEnds(const ReportLine& line, std::size_t entries) {
  if (description_.size() < kMostDescriptionLines) {
    if (std::string text = DescriptionOf(line.text); !text.empty()) {
      description_.push_back(std::move(text));
    }
  }
  droppedEntries_ += entries;
  below_ = {};
  if (droppedEntries_ > 0) {
    Add(line.number, FindingKind::kDroppedWithPreamble,
        [&] { return sentences::DroppedWithPreamble(droppedEntries_); });
  }
}

void ReportDiagnosis::ReportEnds(const PairingTotals& totals, const TableSet& tables) {
  if (below_.droppedValue) TellDroppedValue(sentences::ReadsTheNextLine());
  TellReportEnd(totals);
  TellMissingSurrenderLines(totals);
  TellSkippedEntries(tables);
  if (!below_.sawHeader && droppedEntries_ == 0) {
    Add(0, FindingKind::kNoEntry, [] { return sentences::NoEntry(); });
  }
  std::stable_sort(below_.findings.begin(), below_.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

void ReportDiagnosis::TellSkippedEntries(const TableSet& tables) {
  for (const SkippedCells& gap : SkippedEntries(tables)) {
    // Where a finding stands between the two entries, it tells already how the cells lost
    // theirs (a header without its value, one misspelled or dropped as noise).
    const bool told =
        std::any_of(below_.findings.begin(), below_.findings.end(), [&](const Finding& finding) {
          return finding.line > gap.fromLine && finding.line < gap.toLine;
        });
    if (told) continue;
    Add(
        gap.toLine, FindingKind::kEntriesSkipped,
        [&] {
          return sentences::EntriesSkipped(gap.title, gap.fromLine, gap.first, gap.last, gap.cells);
        },
        Concerns(0, gap.firstCell));
  }
}

const Finding* ReportDiagnosis::NoteOn(std::size_t line) const {
  // A line read on behalf of that header (a misspelled header taken as its surrender line,
  // say), how that header is written, or else the header's ignored end ("10" read as "1"):
  // what else is found at a header does not explain why it fails.
  auto found = std::find_if(below_.findings.begin(), below_.findings.end(),
                            [line](const Finding& finding) { return finding.headerLine == line; });
  if (found == below_.findings.end()) {
    found = std::find_if(
        below_.findings.begin(), below_.findings.end(), [line](const Finding& finding) {
          return finding.line == line && finding.kind == FindingKind::kIgnoredCharacters;
        });
  }
  return found == below_.findings.end() ? nullptr : &*found;
}

}  // namespace zqv
