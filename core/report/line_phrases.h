#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/report/report_wording.h"
#include "core/report/usual_header.h"

namespace zqv {

// A value line as reports write it: a prefix, then a figure (no letters, no double quote) or a
// verdict alone ("Determined index(es): +3", "Determined surrender index: Never Surrender").
// Such a line holds no phrase, and its cell is written without the value rules' replacements.
struct PlainValue {
  bool surrender;                      // its prefix is kSurrenderPrefix, not kIndexPrefix
  std::string_view rest;               // what follows the prefix
  std::optional<std::size_t> verdict;  // the rest's place in kVerdictTexts; none for a figure
};

// What a report line holds of the texts the conversion looks for in every line: a noise
// phrase, which drops the line, and the section keywords, the first of which (in the keywords'
// order) makes the line a header of its kind. Both are found in one pass, which ends at the
// first noise phrase. A line written as reports write value lines and headers is told without
// that search, and what it was found to be travels with it.
struct LinePhrases {
  bool noise = false;
  std::uint8_t noisePhrase = 0;              // which noise phrase was found first (NoisePhrase)
  HeaderKind kind = HeaderKind::kValueLine;  // in a noise line, of the keywords before it
  std::optional<UsualHeader> usual;          // the hand and card of a header written as usual
  std::optional<PlainValue> plainValue;      // a value line written as usual
};

[[nodiscard]] LinePhrases FindLinePhrases(std::string_view line);
// The same into `phrases`, whose storage is reused from one line to the next: the conversion
// finds every line's phrases so.
void FindLinePhrasesInto(std::string_view line, LinePhrases& phrases);

// The noise phrase a noise line holds, as FindLinePhrases found it first.
[[nodiscard]] std::string_view NoisePhrase(const LinePhrases& phrases);

// The kind of the first section keyword the line contains, noise or not.
[[nodiscard]] HeaderKind FindSectionKeyword(std::string_view line);

}  // namespace zqv
