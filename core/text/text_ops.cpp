#include "core/text/text_ops.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "core/text/conversion_error.h"

namespace zqv {
namespace {

int DigitValue(char c) {
  const char folded = FoldCase(c);
  if (folded >= '0' && folded <= '9') return folded - '0';
  if (folded >= 'a' && folded <= 'f') return folded - 'a' + 10;
  return std::numeric_limits<int>::max();
}

// The digits after the sign and radix prefix; false when empty, not digits of the radix, or
// beyond what a signed 32-bit integer can hold.
bool AccumulateDigits(std::string_view digits, int radix, bool negative, std::int64_t& value) {
  if (digits.empty()) return false;
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= radix) return false;
    value = value * radix + digit;
    if (value > limit) return false;
  }
  return true;
}

}  // namespace

std::size_t ReplaceText(std::span<char> text, std::string_view piece,
                        std::string_view replacement) {
  if (replacement.size() > piece.size()) {
    throw std::logic_error("ReplaceText only shortens: the replacement is longer than the piece");
  }
  if (piece.size() == 1 && replacement.empty() && !IsAsciiLetter(piece.front())) {
    // Removing one byte that has no other case: no occurrence can overlap another.
    return static_cast<std::size_t>(std::remove(text.begin(), text.end(), piece.front()) -
                                    text.begin());
  }
  if (piece.empty()) return text.size();
  const std::string_view original(text.data(), text.size());
  // What is written never overtakes what is still to be searched, since no replacement is
  // longer than its piece.
  std::size_t written = 0;
  std::size_t read = 0;
  for (std::size_t found; (found = FindText(original, piece, read)) != std::string_view::npos;) {
    if (written != read) std::memmove(text.data() + written, text.data() + read, found - read);
    written += found - read;
    std::copy(replacement.begin(), replacement.end(), text.begin() + written);
    written += replacement.size();
    read = found + piece.size();
  }
  if (read == 0) return text.size();
  std::memmove(text.data() + written, text.data() + read, text.size() - read);
  return written + text.size() - read;
}

int StrToInt(std::string_view text) {
  // Most texts are a few plain digits: no sign, no radix, no room for an overflow.
  constexpr std::size_t kDigitsThatFit = 9;
  if (!text.empty() && text.size() <= kDigitsThatFit &&
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
  }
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

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string joined;
  for (const std::string_view piece : pieces) joined.append(piece);
  return joined;
}

}  // namespace zqv
