#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zqv {

// A fixed list of up to 32 ASCII phrases to look for in a line, letter case ignored.
//
// Every line of a report is tested against such lists, so the test skips through a line as
// Wu and Manber's multi-pattern search does: it looks at the two bytes that end a window as
// long as the shortest phrase, and moves the window on by as much as those two bytes allow
// before any phrase could fit. Only where the two bytes end some phrase's anchor does it
// compare. A phrase's anchor is the stretch of it, one window long, that it is recognised by:
// the one least like the text the lines are mostly made of, since a phrase anchored in common
// pairs of bytes (runs of spaces, "er" of "Determined") would hold the search back at every one.
class PhraseSet {
 public:
  // `commonText`: what the searched lines are mostly made of, for choosing the anchors.
  explicit PhraseSet(std::span<const std::string_view> phrases, std::string_view commonText = {});
  PhraseSet(std::initializer_list<std::string_view> phrases, std::string_view commonText = {})
      : PhraseSet(std::span<const std::string_view>(phrases.begin(), phrases.size()), commonText) {}

  using PhraseMask = std::uint32_t;  // bit i stands for phrase i

  // The position in the list of the first phrase, of those in `among`, that the text contains.
  [[nodiscard]] std::optional<std::size_t> FirstContained(std::string_view text,
                                                          PhraseMask among = ~PhraseMask{0}) const;

  // For two disjoint groups in one pass: a phrase of `stops` the text contains (the search ends
  // at the first one found), and the first phrase of `ordered`, in list order, among those
  // found before it.
  struct StopAndFirst {
    std::optional<std::size_t> stop;
    std::optional<std::size_t> first;
  };
  [[nodiscard]] StopAndFirst FirstBeforeStop(std::string_view text, PhraseMask stops,
                                             PhraseMask ordered) const;

 private:
  // Calls `found(phrase)` for each phrase in `wanted` that occurs, until it returns the phrases
  // still wanted as 0.
  template <typename Found>
  void Search(std::string_view text, PhraseMask wanted, Found found) const;

  // Whether `phrase` occurs in `text` with its anchor at `anchorStart`.
  [[nodiscard]] bool OccursAt(std::string_view text, std::size_t anchorStart,
                              std::size_t phrase) const;

  std::vector<std::string> phrases_;  // folded (ascii_case.h)
  std::size_t window_ = 0;            // the length of the shortest phrase
  std::vector<std::size_t> anchors_;  // where each phrase's anchor starts in it
  // How far a window may move on when it ends with a block: a pair of bytes as they stand.
  std::vector<std::uint8_t> shift_;
  // For each block, the phrases whose anchor it ends.
  std::vector<PhraseMask> anchorEnds_;
};

}  // namespace zqv
