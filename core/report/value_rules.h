#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zqv {

// How a value line is rewritten into a cell text, by the table it goes to.
enum class ValueRule { kStanding, kSurrender, kDoubling, kSplitting, kInsurance };

// How value lines begin in reports: the first piece each rule removes.
inline constexpr std::string_view kIndexPrefix = "Determined index(es): ";
inline constexpr std::string_view kSurrenderPrefix = "Determined surrender index: ";

// The verdicts as a value line gives them instead of a figure, which the rules rewrite into
// the shortened ones of verdicts.h.
inline constexpr std::string_view kAlwaysStand = "Always Stand";
inline constexpr std::string_view kAlwaysHit = "Always Hit";
inline constexpr std::string_view kNeverSurrender = "Never Surrender";
inline constexpr std::string_view kAlwaysSurrender = "Always Surrender";
inline constexpr std::string_view kAlwaysDouble = "Always Double";
inline constexpr std::string_view kNeverDouble = "Never Double";
inline constexpr std::string_view kAlwaysSplit = "Always Split";
inline constexpr std::string_view kNeverSplit = "Never Split";
inline constexpr std::array<std::string_view, 8> kVerdictTexts = {
    kAlwaysStand,  kAlwaysHit,   kNeverSurrender, kAlwaysSurrender,
    kAlwaysDouble, kNeverDouble, kAlwaysSplit,    kNeverSplit};

// Rewrites a value line, in place, into its cell text: the rule's replacements applied in
// order (letter case ignored), then quoted: a double quote at each end and every inner double
// quote doubled. Nothing is trimmed. Working in place, a long line is never held twice, and a
// cell that is written again reuses its storage.
void RewriteAsCell(std::string& valueLine, ValueRule rule);

// The same into `cell`, from a line it does not own: what copying the line into the cell and
// rewriting it there gives, written at once, without the replacements, for a line as reports
// write it.
void WriteValueCell(std::string& cell, std::string_view valueLine, ValueRule rule);

// Quotes `text` in place: a double quote at each end, every inner double quote doubled.
void QuoteCell(std::string& text);

// Whether a line begins with `lowerStart` (lower-case letters and spaces), letter case ignored:
// eight bytes at a time, then byte by byte.
[[nodiscard]] inline bool StartsWithFolded(std::string_view line, std::string_view lowerStart) {
  if (line.size() < lowerStart.size()) return false;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= lowerStart.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t bytes = 0;
    std::uint64_t wanted = 0;
    std::memcpy(&bytes, line.data() + i, sizeof bytes);
    std::memcpy(&wanted, lowerStart.data() + i, sizeof wanted);
    // A letter with 0x20 set is its lower case; a space has it set already.
    if ((bytes | 0x2020202020202020u) != wanted) return false;
  }
  for (; i < lowerStart.size(); ++i) {
    if ((line[i] | 0x20) != lowerStart[i]) return false;
  }
  return true;
}

// Whether a line begins as a generator's value lines do, "Determined ...", and as its
// surrender lines do, "Determined surrender ...", letter case ignored.
[[nodiscard]] inline bool IsDeterminedLine(std::string_view line) {
  // Every value line is tested: eight bytes at once, then two, each folded as StartsWithFolded
  // folds them.
  constexpr std::string_view kDetermined = "determined";
  if (line.size() < kDetermined.size()) return false;
  std::uint64_t first = 0;
  std::uint64_t wantedFirst = 0;
  std::uint16_t last = 0;
  std::uint16_t wantedLast = 0;
  std::memcpy(&first, line.data(), sizeof first);
  std::memcpy(&wantedFirst, kDetermined.data(), sizeof wantedFirst);
  std::memcpy(&last, line.data() + sizeof first, sizeof last);
  std::memcpy(&wantedLast, kDetermined.data() + sizeof first, sizeof wantedLast);
  return (first | 0x2020202020202020u) == wantedFirst && (last | 0x2020u) == wantedLast;
}
[[nodiscard]] inline bool IsDeterminedSurrenderLine(std::string_view line) {
  return StartsWithFolded(line, "determined surrender");
}

}  // namespace zqv
