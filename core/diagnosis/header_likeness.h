#pragma once

#include <cstddef>
#include <string_view>

namespace zqv {

// How much of a line the diagnosis reads when it asks whether the line is, or looks like, a
// header: far more than any header written as reports write it, with the changes a person
// makes, and yet a line of any length costs no more than this to look at.
inline constexpr std::size_t kMostHeaderBytes = 256;

// The part of `line` that could be a header.
[[nodiscard]] constexpr std::string_view HeaderPart(std::string_view line) {
  return line.substr(0, kMostHeaderBytes);
}

// Whether a line that is no header looks like one: it begins with a section keyword misspelled
// by a letter or two ("HARD STANDNG 14 versus 7 up"), or holds "versus" and then "up", as every
// header of a hand against an up-card does (within its HeaderPart). Value lines never look so.
[[nodiscard]] bool LooksLikeHeader(std::string_view line);

}  // namespace zqv
