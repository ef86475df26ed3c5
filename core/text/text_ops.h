#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/text/ascii_case.h"
#include "core/text/byte_search.h"

// Helpers for the report's 8-bit text. Bytes are never decoded; letter case is folded as
// ascii_case.h folds it.
namespace zqv {

// Where `piece` (not empty) first occurs in `text` at or after `from`, letter case ignored;
// std::string_view::npos where it does not. Inline: ReplaceText's search, on the hot path.
[[nodiscard]] inline std::size_t FindText(std::string_view text, std::string_view piece,
                                          std::size_t from = 0) {
  if (text.size() < piece.size()) return std::string_view::npos;
  const std::size_t last = text.size() - piece.size();
  const auto matches = [&](std::size_t start) {
    return StartsWithFolded(text.substr(start, piece.size()), piece);
  };
  if (!IsAsciiLetter(piece.front())) {
    // Its first byte has no other case: a byte search finds the candidates.
    for (std::size_t start = from; start <= last; ++start) {
      const char* found = FindByte(text.data() + start, text.data() + last + 1, piece.front());
      if (found == nullptr) break;
      start = static_cast<std::size_t>(found - text.data());
      if (matches(start)) return start;
    }
    return std::string_view::npos;
  }
  const char first = FoldCase(piece.front());
  for (std::size_t start = from; start <= last; ++start) {
    if (FoldCase(text[start]) == first && matches(start)) return start;
  }
  return std::string_view::npos;
}

// Every occurrence of `piece` in `text`, found left to right without overlapping and letter
// case ignored, replaced by `replacement`, which is never searched itself. The rest of the text
// keeps its letter case. Every replacement the conversion makes is no longer than its piece, so
// the text is rewritten in place (a very long line is never held twice), and the new length is
// returned. A longer replacement is a fault in the caller (std::logic_error).
[[nodiscard]] std::size_t ReplaceText(std::span<char> text, std::string_view piece,
                                      std::string_view replacement);

// A signed 32-bit integer: leading spaces, an optional sign, then decimal digits or hex digits
// introduced by "$", "x", "X", "0x" or "0X", and nothing after. Anything else throws
// "'<text>' is not a valid integer value".
[[nodiscard]] int StrToInt(std::string_view text);

// Whether the text is a number as indices are written: an optional sign, then digits with at
// most one decimal point among them ("+3", "-0", "-2.5").
[[nodiscard]] constexpr bool IsIndexNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  bool digits = false;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// The character at 1-based `position`; a position outside the text throws "Range check error".
[[nodiscard]] char CharAt(std::string_view text, int position);

// The pieces one after the other, as messages are put together (appended: GCC 12 warns falsely
// about operator+ on a literal and a string).
[[nodiscard]] std::string Joined(std::initializer_list<std::string_view> pieces);

}  // namespace zqv
