#pragma once

#include <string_view>

#include "core/report/header_parser.h"

namespace zqv {

// What a report line holds of the texts the conversion looks for in every line: a noise
// phrase, which drops the line, and the section keywords, the first of which (in the
// keywords' order) makes the line a header of its kind. Both are found in one pass.
struct LinePhrases {
  bool noise = false;
  HeaderKind kind = HeaderKind::kValueLine;  // not looked for in a noise line
};

[[nodiscard]] LinePhrases FindLinePhrases(std::string_view line);

// The kind of the first section keyword the line contains, noise or not.
[[nodiscard]] HeaderKind FindSectionKeyword(std::string_view line);

}  // namespace zqv
