#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/report/header_parser.h"
#include "core/report/usual_header.h"

namespace zqv {

// What a report line holds of the texts the conversion looks for in every line: a noise
// phrase, which drops the line, and the section keywords, the first of which (in the
// keywords' order) makes the line a header of its kind. Both are found in one pass, which ends
// at the first noise phrase.
struct LinePhrases {
  bool noise = false;
  std::uint8_t noisePhrase = 0;              // which noise phrase was found first (NoisePhrase)
  HeaderKind kind = HeaderKind::kValueLine;  // in a noise line, of the keywords before it
  std::optional<UsualHeader> usual;          // the hand and card of a header written as usual
};

[[nodiscard]] LinePhrases FindLinePhrases(std::string_view line);

// The noise phrase a noise line holds, as FindLinePhrases found it first.
[[nodiscard]] std::string_view NoisePhrase(const LinePhrases& phrases);

// The kind of the first section keyword the line contains, noise or not.
[[nodiscard]] HeaderKind FindSectionKeyword(std::string_view line);

}  // namespace zqv
