#include "core/diagnosis/value_likeness.h"

#include <algorithm>
#include <string>

#include "core/diagnosis/edit_distance.h"
#include "core/report/report_wording.h"
#include "core/text/ascii_case.h"

namespace zqv {
namespace {

// A prefix spelled otherwise is one this close to the real one.
constexpr std::size_t kMostEdits = 2;
// A piece of a prefix or a verdict is this long at least: shorter ones are a person's letters.
constexpr std::size_t kShortestPiece = 3;
// Report text shows in a line's beginning: only so much of a line is looked at, however long.
constexpr std::size_t kMostLookedAt = 256;

bool IsSpaceLike(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }

// The text as a person sees it: its runs of spaces, tabs and non-breaking spaces one space
// each, and none at either end.
std::string Collapsed(std::string_view text) {
  std::string collapsed;
  for (const char c : text) {
    if (!IsSpaceLike(c)) {
      collapsed.push_back(c);
    } else if (!collapsed.empty() && collapsed.back() != ' ') {
      collapsed.push_back(' ');
    }
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

// Whether `text` is the beginning of `whole`, kShortestPiece long or more, but not all of it.
bool IsPieceOf(std::string_view text, std::string_view whole) {
  return text.size() >= kShortestPiece && text.size() < whole.size() &&
         StartsWithFolded(whole, text);
}

bool IsCutVerdict(std::string_view text) {
  const std::string collapsed = Collapsed(text);
  return std::any_of(kVerdictTexts.begin(), kVerdictTexts.end(),
                     [&](std::string_view verdict) { return IsPieceOf(collapsed, verdict); });
}

// Advantage lines begin with a true count: "TC +2", "TC -1", "TC 0".
bool IsAdvantageLine(std::string_view collapsed) {
  if (!StartsWithFolded(collapsed, kTrueCountLead) || collapsed.size() == kTrueCountLead.size()) {
    return false;
  }
  const char next = collapsed[kTrueCountLead.size()];
  return next == '+' || next == '-' || (next >= '0' && next <= '9');
}

bool IsNoiseWrittenOtherwise(std::string_view line) {
  const std::string collapsed = Collapsed(line);
  if (IsAdvantageLine(collapsed) || ContainsFolded(collapsed, kAdvantageTitle)) return true;
  return std::any_of(kNoisePhrases.begin(), kNoisePhrases.end(), [&](std::string_view phrase) {
    const std::string words = Collapsed(phrase);
    return ContainsFolded(collapsed, words) ||
           BeginningEditDistance(collapsed, words, kMostEdits) <= kMostEdits;
  });
}

// Three words and no figure: text of the report, or a person's sentence, but no value.
bool IsWords(std::string_view text) {
  constexpr std::size_t kFewestWords = 3;
  std::size_t words = 0;
  bool inWord = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') return false;
    if (IsAsciiLetter(c) && !inWord) ++words;
    inWord = IsAsciiLetter(c);
  }
  return words >= kFewestWords;
}

// Whether `text` is the beginning of `whole` and not all of it.
bool IsShortOf(std::string_view text, std::string_view whole) {
  return !text.empty() && text.size() < whole.size() && StartsWithFolded(whole, text);
}

}  // namespace

bool ReadsAsCutOff(std::string_view whole) {
  for (const std::string_view prefix : {kIndexPrefix, kSurrenderPrefix}) {
    if (!StartsWithFolded(whole, prefix)) continue;
    const std::string rest = Collapsed(whole.substr(prefix.size(), kMostLookedAt));
    return std::any_of(kVerdictTexts.begin(), kVerdictTexts.end(),
                       [&rest](std::string_view verdict) { return IsShortOf(rest, verdict); });
  }
  const std::string line = Collapsed(whole.substr(0, kMostLookedAt));
  const auto shortOf = [&line](std::string_view text) { return IsShortOf(line, Collapsed(text)); };
  return IsAdvantageLine(line) || shortOf(kPositiveTrueCountLead) ||
         std::any_of(kNoisePhrases.begin(), kNoisePhrases.end(), shortOf) ||
         std::any_of(kSections.begin(), kSections.end(),
                     [&](const SectionWording& section) { return shortOf(section.keyword); }) ||
         shortOf(kIndexPrefix) || shortOf(kSurrenderPrefix) ||
         std::any_of(kVerdictTexts.begin(), kVerdictTexts.end(), shortOf);
}

std::optional<ReportText> ReportTextIn(std::string_view whole, std::string_view prefix) {
  if (std::all_of(whole.begin(), whole.end(), IsSpaceLike)) return ReportText::kSpaces;
  const std::string_view line = whole.substr(0, kMostLookedAt);
  const bool surrenderRule = prefix == kSurrenderPrefix;
  const std::string_view other = surrenderRule ? kIndexPrefix : kSurrenderPrefix;
  const ReportText otherLine = surrenderRule ? ReportText::kIndexLine : ReportText::kSurrenderLine;
  if (StartsWithFolded(line, prefix)) {
    const bool cut = whole.size() <= kMostLookedAt && IsCutVerdict(line.substr(prefix.size()));
    return cut ? std::optional(ReportText::kCutVerdict) : std::nullopt;
  }
  const std::size_t own = BeginningEditDistance(line, prefix, kMostEdits);
  const std::size_t otherDistance = BeginningEditDistance(line, other, kMostEdits);
  if (otherDistance < own) return otherLine;
  const std::string collapsed = Collapsed(line);
  if (own <= kMostEdits || IsPieceOf(collapsed, prefix) || IsPieceOf(collapsed, other)) {
    return ReportText::kOtherPrefix;
  }
  if (IsNoiseWrittenOtherwise(line)) return ReportText::kNoiseLine;
  if (whole.size() > kMostLookedAt) return std::nullopt;
  if (IsCutVerdict(line)) return ReportText::kCutVerdict;
  if (IsWords(line)) return ReportText::kWords;
  return std::nullopt;
}

}  // namespace zqv
