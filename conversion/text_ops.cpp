/*
 * Replaces a piece of text regardless of ASCII case, parses signed 32-bit integers and reads a
 * character by its 1-based position. ReplaceText works inside the string it is given, moving the
 * kept stretches towards the front as FindText locates the matches. StrToInt strips spaces, sign
 * and radix prefix, then leaves the digits and the range check to AccumulateDigits.
 */
#include "text_ops.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "conversion_error.h"

namespace zqv {
namespace {

// `text` must be at least as long as `upperPiece`; the loop bound in FindText sees to that.
bool EqualIgnoringCase(std::string_view text, std::string_view upperPiece) {
  for (std::size_t i = 0; i < upperPiece.size(); ++i) {
    if (UpperAscii(text[i]) != upperPiece[i]) return false;
  }
  return true;
}

// Where `piece` (upper-cased, not empty) first occurs in `text` at or after `from`.
std::size_t FindText(std::string_view text, std::string_view upperPiece, std::size_t from) {
  const char first = upperPiece.front();
  const char firstLower = LowerAscii(first);
  // Adding on the left avoids the unsigned wraparound of text.size() - upperPiece.size() when the
  // piece is longer than the text.
  for (std::size_t start = from; start + upperPiece.size() <= text.size(); ++start) {
    const char c = text[start];
    if ((c == first || c == firstLower) && EqualIgnoringCase(text.substr(start), upperPiece)) {
      return start;
    }
  }
  return std::string_view::npos;
}

int DigitValue(char c) {
  const char upper = UpperAscii(c);
  if (upper >= '0' && upper <= '9') return upper - '0';
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  // Larger than either radix, so the caller's one comparison refuses this just as it refuses 'A'
  // (10) in a decimal number.
  return std::numeric_limits<int>::max();
}

// The digits after the sign and radix prefix; false when empty, not digits of the radix, or
// beyond what a signed 32-bit integer can hold.
bool AccumulateDigits(std::string_view digits, int radix, bool negative, std::int64_t& value) {
  if (digits.empty()) return false;
  // The limit is 2147483647, or one more after a minus sign: "$80000000" is refused, while
  // "-$80000000" gives the lowest int.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= radix) return false;
    value = value * radix + digit;
    // Testing after each digit keeps the next multiplication within 64 bits, however many digits
    // follow.
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

// Text already written is not searched again: replacing "aa" by "a" turns "aaa" into "aa", not
// "a".
void ReplaceText(std::string& text, std::string_view piece, std::string_view replacement) {
  if (replacement.size() > piece.size()) {
    throw std::logic_error("ReplaceText only shortens: the replacement is longer than the piece");
  }
  if (piece.empty()) return;
  std::string upperPiece(piece);
  for (char& c : upperPiece) c = UpperAscii(c);

  // What is written never overtakes what is still to be searched, since no replacement is
  // longer than its piece.
  std::size_t written = 0;
  std::size_t read = 0;
  const auto keep = [&](std::string_view bytes) {
    // The two ranges may overlap, hence memmove. While nothing has been shortened yet, the bytes
    // already stand where they belong.
    if (written != read) std::memmove(text.data() + written, bytes.data(), bytes.size());
    written += bytes.size();
  };
  for (std::size_t found = FindText(text, upperPiece, 0); found != std::string_view::npos;
       found = FindText(text, upperPiece, read)) {
    keep(std::string_view(text).substr(read, found - read));
    if (!replacement.empty()) {
      std::memcpy(text.data() + written, replacement.data(), replacement.size());
    }
    written += replacement.size();
    read = found + piece.size();
  }
  if (read == 0) return;
  keep(std::string_view(text).substr(read));
  text.resize(written);
}

// The sign comes before the radix prefix, so "-$10" is -16. Only leading spaces are skipped; "5 "
// and "- 5" are refused.
int StrToInt(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);

  int radix = 10;
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    radix = 16;
    rest.remove_prefix(1);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    radix = 16;
    rest.remove_prefix(2);
  }

  std::int64_t value = 0;
  if (!AccumulateDigits(rest, radix, negative, value)) ThrowInvalidInteger(text);
  return static_cast<int>(negative ? -value : value);
}

char CharAt(std::string_view text, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) ThrowRangeCheckError();
  return text[static_cast<std::size_t>(position) - 1];
}

}  // namespace zqv
