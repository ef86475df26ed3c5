#pragma once

#include <optional>
#include <string_view>

// Headers as reports write them, "<lead-in><hand> versus <card> up": the lead-in as its kind
// has it (header_kinds.h), the hand and the card of digits, commas, "A" and "T". Most headers
// are written so, and both the phrase search and the header's reduction take them without
// searching them; any other line goes the long way.
namespace zqv {

// Whether every character of `text` is a digit, a comma, "A" or "T": what hands and cards are
// written with, and none of which is in "versus" or "up".
[[nodiscard]] inline bool IsHandOrCard(std::string_view text) {
  for (const char c : text) {
    if ((c < '0' || c > '9') && c != ',' && c != 'A' && c != 'T') return false;
  }
  return true;
}

inline constexpr std::string_view kUsualVersus = " versus ";
inline constexpr std::string_view kUsualUp = " up";

// A header written as usual, after a given lead-in: its hand and its card. Removing the lead-in,
// "versus", "up" and the spaces in turn leaves the two side by side, since none of them can
// occur anywhere else in such a line.
struct UsualHeader {
  std::string_view hand;
  std::string_view card;
};
[[nodiscard]] inline std::optional<UsualHeader> AsUsual(std::string_view line,
                                                        std::string_view leadIn) {
  if (leadIn.empty() || line.size() < leadIn.size() + kUsualUp.size() ||
      !line.starts_with(leadIn) || !line.ends_with(kUsualUp)) {
    return std::nullopt;
  }
  // Cut without substr's checks, which the sizes above make needless: every header passes here.
  const std::string_view rest(line.data() + leadIn.size(),
                              line.size() - leadIn.size() - kUsualUp.size());
  const std::size_t versus = rest.find(kUsualVersus);
  if (versus == std::string_view::npos) return std::nullopt;
  const std::size_t card = versus + kUsualVersus.size();
  const UsualHeader parts{std::string_view(rest.data(), versus),
                          std::string_view(rest.data() + card, rest.size() - card)};
  if (!IsHandOrCard(parts.hand) || !IsHandOrCard(parts.card)) return std::nullopt;
  return parts;
}

}  // namespace zqv
