#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// Helpers for the report's 8-bit text. Bytes are never decoded. Letter case is folded for the
// ASCII letters only: every piece the conversion looks for is ASCII, and in Windows-1252 (the
// code page reports are written in) no byte above 127 upper-cases to an ASCII letter, so this
// gives exactly what upper-casing both texts in that code page would.
namespace zqv {

[[nodiscard]] constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

[[nodiscard]] constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `c` is an ASCII letter: setting bit 5 lower-cases a letter, and takes no other byte
// into 'a'..'z'.
[[nodiscard]] constexpr bool IsAsciiLetter(char c) {
  return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}

// Whether `text` begins with `piece`, letter case ignored (`text` holds at least as many bytes).
[[nodiscard]] inline bool EqualIgnoringCase(const char* text, std::string_view piece) {
  if (std::memcmp(text, piece.data(), piece.size()) == 0) return true;  // the usual case
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (UpperAscii(text[i]) != UpperAscii(piece[i])) return false;
  }
  return true;
}

// Where `piece` (not empty) first occurs in `text` at or after `from`, letter case ignored;
// std::string_view::npos where it does not. Inline: ReplaceText's search, on the hot path.
[[nodiscard]] inline std::size_t FindText(std::string_view text, std::string_view piece,
                                          std::size_t from = 0) {
  if (text.size() < piece.size()) return std::string_view::npos;
  const std::size_t last = text.size() - piece.size();
  if (!IsAsciiLetter(piece.front())) {
    // Its first byte has no other case: memchr finds the candidates.
    for (std::size_t start = from; start <= last; ++start) {
      const void* found = std::memchr(text.data() + start, piece.front(), last + 1 - start);
      if (found == nullptr) break;
      start = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
      if (EqualIgnoringCase(text.data() + start, piece)) return start;
    }
    return std::string_view::npos;
  }
  // Clearing bit 5 upper-cases a letter; for other bytes it only lets a few more through to
  // the exact comparison.
  const auto first = static_cast<unsigned char>(UpperAscii(piece.front()));
  for (std::size_t start = from; start <= last; ++start) {
    if ((static_cast<unsigned char>(text[start]) & 0xDF) == first &&
        EqualIgnoringCase(text.data() + start, piece)) {
      return start;
    }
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
[[nodiscard]] bool IsIndexNumber(std::string_view text);

// The character at 1-based `position`; a position outside the text throws "Range check error".
[[nodiscard]] char CharAt(std::string_view text, int position);

}  // namespace zqv
