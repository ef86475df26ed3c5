#include "core/diagnosis/edit_distance.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>

#include "core/text/text_ops.h"

namespace zqv {
namespace {

// Whether one of `word`'s `most` + 1 pieces stands unchanged in `start`. A word within `most`
// edits of a beginning of `start` has one (no edit touches two pieces), so most lines are ruled
// out without measuring the distance.
bool HasAnUnchangedPiece(std::string_view start, std::string_view word, std::size_t most) {
  const std::size_t pieces = most + 1;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    const std::size_t from = word.size() * piece / pieces;
    const std::size_t to = word.size() * (piece + 1) / pieces;
    if (to > from && FindText(start, word.substr(from, to - from)) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t BeginningEditDistance(std::string_view line, std::string_view word, std::size_t most) {
  if (word.size() > kLongestWord || most > kLongestWord) {
    throw std::logic_error("BeginningEditDistance: a word or distance longer than it measures");
  }
  const std::size_t longest = std::min(line.size(), word.size() + most);
  if (word.size() > most && !HasAnUnchangedPiece(line.substr(0, longest), word, most)) {
    return most + 1;
  }
  // distances[j]: of the word's first i letters to the line's first j; row by row over i.
  std::array<std::size_t, 2 * kLongestWord + 1> distances{};
  std::iota(distances.begin(), distances.begin() + static_cast<std::ptrdiff_t>(longest) + 1, 0);
  for (std::size_t i = 1; i <= word.size(); ++i) {
    std::size_t diagonal = distances[0];
    distances[0] = i;
    for (std::size_t j = 1; j <= longest; ++j) {
      const std::size_t above = distances[j];
      const bool same = FoldCase(word[i - 1]) == FoldCase(line[j - 1]);
      distances[j] = std::min({above + 1, distances[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  const std::size_t shortest = word.size() > most ? word.size() - most : 0;
  std::size_t best = most + 1;
  for (std::size_t j = std::min(shortest, longest); j <= longest; ++j) {
    best = std::min(best, distances[j]);
  }
  return best;
}

}  // namespace zqv
