#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

// Letter case of the report's 8-bit text. Only the 52 ASCII letters have a case: each folds to
// its lower-case form, and every other byte, NUL and the bytes above 127 included, folds to
// itself and matches nothing but itself. Every piece the conversion looks for is ASCII, and in
// Windows-1252 (the code page reports are written in) no byte above 127 changes case into an
// ASCII letter, so this gives exactly what upper-casing both texts in that code page would.
// Nothing here depends on the locale.
namespace zqv {

// Worked out, not looked up: a table's address would be one more register in the phrase
// search's tight loop, which then spilled another to memory (10 % slower on lines of spaces).
[[nodiscard]] constexpr char FoldCase(char c) {
  const bool upper = static_cast<unsigned char>(c - 'A') < 26;
  return static_cast<char>(upper ? c + ('a' - 'A') : c);
}

[[nodiscard]] constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A letter's other case; any other byte itself.
[[nodiscard]] constexpr char OtherCase(char c) {
  return IsAsciiLetter(c) ? static_cast<char>(c ^ 0x20) : c;
}

// Whether `text` begins with `piece`, letter case ignored.
[[nodiscard]] constexpr bool StartsWithFolded(std::string_view text, std::string_view piece) {
  if (text.size() < piece.size()) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (FoldCase(text[i]) != FoldCase(piece[i])) return false;
  }
  return true;
}

// Whether `piece` occurs in `text`, letter case ignored; for what is worked out at compile time
// (FindText in text_ops.h searches at run time).
[[nodiscard]] constexpr bool ContainsFolded(std::string_view text, std::string_view piece) {
  for (std::size_t at = 0; at + piece.size() <= text.size(); ++at) {
    if (StartsWithFolded(text.substr(at), piece)) return true;
  }
  return piece.empty();
}

// A fixed beginning of lines, such as "Determined index(es): ", compared eight bytes at a time:
// every value line is tested against some, so the comparison is worked out beforehand (at
// compile time for a constant) into words to load and masks that fold the letters' bytes only.
// Texts of eight bytes or more are compared as whole words, the last one overlapping the one before
// it where the length is no multiple of eight; a shorter one byte by byte.
template <std::size_t N>
class FoldedPrefix {
 public:
  explicit constexpr FoldedPrefix(std::string_view text) {
    if (text.size() != N) throw std::length_error("FoldedPrefix: the text has another length");
    for (std::size_t i = 0; i < N; ++i) folded_[i] = FoldCase(text[i]);
    if constexpr (N >= kWord) {
      for (std::size_t word = 0; word < kWords; ++word) {
        for (std::size_t byte = 0; byte < kWord; ++byte) {
          const char c = folded_[StartOf(word) + byte];
          // Bytes in memory order, as a load of the line reads them on a little-endian machine;
          // memcpy into the words below reads them in the machine's own order.
          const std::size_t shift = kLittleEndian ? 8 * byte : 8 * (kWord - 1 - byte);
          wanted_[word] |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
          if (IsAsciiLetter(c)) letters_[word] |= std::uint64_t{0x20} << shift;
        }
      }
    }
  }

  [[nodiscard]] constexpr std::size_t size() const { return N; }
  [[nodiscard]] constexpr std::string_view Folded() const { return {folded_.data(), N}; }

  // Whether `line` begins with the text, letter case ignored.
  [[nodiscard]] bool Begins(std::string_view line) const {
    if (line.size() < N) return false;
    if constexpr (N >= kWord) {
      for (std::size_t word = 0; word < kWords; ++word) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, line.data() + StartOf(word), kWord);
        // Setting bit 5 lower-cases a letter; it is set only where the text has a letter.
        if ((bytes | letters_[word]) != wanted_[word]) return false;
      }
      return true;
    } else {
      return StartsWithFolded(line, Folded());
    }
  }

 private:
  static constexpr std::size_t kWord = sizeof(std::uint64_t);
  static constexpr std::size_t kWords = (N + kWord - 1) / kWord;
  static constexpr bool kLittleEndian = std::endian::native == std::endian::little;
  // Where a word starts: every eighth byte, and the last word ends with the text.
  static constexpr std::size_t StartOf(std::size_t word) {
    return word + 1 < kWords ? word * kWord : N - kWord;
  }

  std::array<char, N> folded_{};
  std::array<std::uint64_t, kWords> wanted_{};
  std::array<std::uint64_t, kWords> letters_{};
};

}  // namespace zqv
