/*
 * Turns a report's value line into the quoted text of a table cell. MakeCell picks the replacement
 * list for the rule, applies it in order to its own copy of the line and passes the result to
 * QuoteCell. Text that no replacement matches stays in the cell as it is.
 */
#include "conversion/value_rules.h"

#include <span>

#include "conversion/text_ops.h"

namespace zqv {
namespace {

// `by` must not be longer than `piece`, since ReplaceText throws a logic_error for a replacement
// that would lengthen the text.
struct Replacement {
  std::string_view piece;
  std::string_view by;
};

constexpr std::string_view kIndexPrefix = "Determined index(es): ";

constexpr Replacement kStanding[] = {
    {kIndexPrefix, ""}, {"Always Stand", "S"}, {"Always Hit", "H"}};
constexpr Replacement kSurrender[] = {
    {"Determined surrender index: ", ""}, {"Never Surrender", "-"}, {"Always Surrender", "Sur"}};
constexpr Replacement kDoubling[] = {
    {kIndexPrefix, ""}, {"Always Double", "D"}, {"Never Double", "-"}};
constexpr Replacement kSplitting[] = {
    {kIndexPrefix, ""}, {"Always Split", "P"}, {"Never Split", "-"}};
constexpr Replacement kInsurance[] = {{kIndexPrefix, ""}};

std::span<const Replacement> ReplacementsOf(ValueRule rule) {
  switch (rule) {
    case ValueRule::kStanding:
      return kStanding;
    case ValueRule::kSurrender:
      return kSurrender;
    case ValueRule::kDoubling:
      return kDoubling;
    case ValueRule::kSplitting:
      return kSplitting;
    case ValueRule::kInsurance:
      return kInsurance;
  }
  return {};
}

}  // namespace

std::string QuoteCell(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

// Under kStanding, a line reading Determined index(es): 3 gives "3" and Always Hit gives "H", with
// the quotes as part of the cell.
std::string MakeCell(std::string_view valueLine, ValueRule rule) {
  std::string text(valueLine);
  for (const Replacement& replacement : ReplacementsOf(rule)) {
    text = ReplaceText(text, replacement.piece, replacement.by);
  }
  return QuoteCell(text);
}

}  // namespace zqv
