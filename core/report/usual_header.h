#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/report/report_wording.h"

// Headers as reports write them, "<lead-in><hand> versus <card> up": the lead-in as its section
// has it, the hand and the card of digits, commas, "A" and "T". Most headers are written so,
// and both the phrase search and the header's reduction take them without searching them; any
// other line goes the long way.
namespace zqv {

// A header written as usual, after a given lead-in: its hand and its card. Removing the lead-in,
// "versus", "up" and the spaces in turn leaves the two side by side, since none of them can
// occur anywhere else in such a line (a hand or card has none of their letters).
struct UsualHeader {
  std::string_view hand;
  std::string_view card;
};

// Whether `usual` is `word` with spaces around it, and nothing else.
constexpr bool IsSpacedWord(std::string_view usual, std::string_view word) {
  const std::size_t first = usual.find_first_not_of(' ');
  const std::size_t last = usual.find_last_not_of(' ');
  return first != std::string_view::npos && usual.substr(first, last + 1 - first) == word;
}

static_assert(IsSpacedWord(kUsualVersus, kVersus) && IsSpacedWord(kUsualUp, kUp) &&
                  std::none_of(kHandAndCardCharacters.begin(), kHandAndCardCharacters.end(),
                               [](char c) {
                                 const std::string_view one(&c, 1);
                                 return c == ' ' || ContainsFolded(kVersus, one) ||
                                        ContainsFolded(kUp, one);
                               }),
              "a usual header's hand and card hold nothing its reduction removes");

// Whether `line` is a header written as usual after `leadIn`; its hand and card then go into
// `parts`, field by field (the phrase search's hot path: a copy of the parts just written would
// stall the processor's store forwarding).
[[nodiscard]] inline bool AsUsualInto(std::string_view line, std::string_view leadIn,
                                      UsualHeader& parts) {
  if (leadIn.empty() || line.size() < leadIn.size() + kUsualUp.size() ||
      !line.starts_with(leadIn) || !line.ends_with(kUsualUp)) {
    return false;
  }
  // Cut without substr's checks, which the sizes above make needless: every header passes here.
  const std::string_view rest(line.data() + leadIn.size(),
                              line.size() - leadIn.size() - kUsualUp.size());
  const std::size_t versus = rest.find(kUsualVersus);
  if (versus == std::string_view::npos) return false;
  const std::size_t card = versus + kUsualVersus.size();
  const std::string_view hand(rest.data(), versus);
  const std::string_view cardText(rest.data() + card, rest.size() - card);
  if (!IsHandOrCard(hand) || !IsHandOrCard(cardText)) return false;
  parts.hand = hand;
  parts.card = cardText;
  return true;
}

[[nodiscard]] inline std::optional<UsualHeader> AsUsual(std::string_view line,
                                                        std::string_view leadIn) {
  UsualHeader parts;
  if (!AsUsualInto(line, leadIn, parts)) return std::nullopt;
  return parts;
}

}  // namespace zqv
