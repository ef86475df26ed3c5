#include "core/diagnosis/header_likeness.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "core/report/report_wording.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

constexpr std::size_t kMostEdits = 2;

// Whether one of the keyword's kMostEdits + 1 pieces stands unchanged in `start`. A keyword
// within kMostEdits edits of a prefix of `start` has one (no edit touches two pieces), so
// every other line is ruled out without measuring the distance.
bool HasAnUnchangedPiece(std::string_view start, std::string_view keyword) {
  constexpr std::size_t kPieces = kMostEdits + 1;
  for (std::size_t piece = 0; piece < kPieces; ++piece) {
    const std::size_t from = keyword.size() * piece / kPieces;
    const std::size_t to = keyword.size() * (piece + 1) / kPieces;
    if (FindText(start, keyword.substr(from, to - from)) != std::string_view::npos) return true;
  }
  return false;
}

// Whether the line begins with `keyword` give or take kMostEdits letters inserted, deleted or
// changed (letter case ignored): the edit distance of the keyword to the line's best prefix.
bool BeginsAlmostWith(std::string_view line, std::string_view keyword) {
  if (!HasAnUnchangedPiece(line.substr(0, keyword.size() + kMostEdits), keyword)) return false;
  const std::size_t longest = std::min(line.size(), keyword.size() + kMostEdits);
  // distances[j]: of the keyword's first i letters to the line's first j; row by row over i.
  std::array<std::size_t, 32> distances{};
  std::iota(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(longest) + 1, 0);
  for (std::size_t i = 1; i <= keyword.size(); ++i) {
    std::size_t diagonal = distances[0];
    distances[0] = i;
    for (std::size_t j = 1; j <= longest; ++j) {
      const std::size_t above = distances[j];
      const bool same = FoldCase(keyword[i - 1]) == FoldCase(line[j - 1]);
      distances[j] = std::min({above + 1, distances[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  const std::size_t shortest = keyword.size() > kMostEdits ? keyword.size() - kMostEdits : 0;
  for (std::size_t j = std::min(shortest, longest); j <= longest; ++j) {
    if (distances[j] <= kMostEdits) return true;
  }
  return false;
}

// Whether the line holds the first letter of "versus" in either case: two of the C library's
// fast scans rule out most lines before a search that folds letter case byte by byte.
bool HoldsVersusFirstLetter(std::string_view line) {
  constexpr char kFirst = kVersus.front();
  return std::memchr(line.data(), kFirst, line.size()) != nullptr ||
         std::memchr(line.data(), OtherCase(kFirst), line.size()) != nullptr;
}

}  // namespace

bool LooksLikeHeader(std::string_view line) {
  if (line.empty() || kValueLineBeginning.Begins(line)) return false;
  const std::size_t versus =
      HoldsVersusFirstLetter(line) ? FindText(line, kVersus) : std::string_view::npos;
  if (versus != std::string_view::npos &&
      FindText(line, kUp, versus + kVersus.size()) != std::string_view::npos) {
    return true;
  }
  // Every keyword begins with a letter; a line that does not is no misspelled one.
  return IsAsciiLetter(line.front()) &&
         std::any_of(kSections.begin(), kSections.end(), [line](const SectionWording& section) {
           return BeginsAlmostWith(line, section.keyword);
         });
}

}  // namespace zqv
