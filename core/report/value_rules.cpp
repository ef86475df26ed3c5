#include "core/report/value_rules.h"

#include <algorithm>
#include <span>

#include "core/text/text_ops.h"

namespace zqv {
namespace {

struct Replacement {
  std::string_view piece;
  std::string_view by;
};

constexpr Replacement kStanding[] = {
    {kIndexPrefix, ""}, {kAlwaysStand, kStand}, {kAlwaysHit, kHit}};
constexpr Replacement kSurrenderRule[] = {
    {kSurrenderPrefix, ""}, {kNeverSurrender, kNever}, {kAlwaysSurrender, kSurrender}};
constexpr Replacement kDoubling[] = {
    {kIndexPrefix, ""}, {kAlwaysDouble, kDouble}, {kNeverDouble, kNever}};
constexpr Replacement kSplitting[] = {
    {kIndexPrefix, ""}, {kAlwaysSplit, kSplit}, {kNeverSplit, kNever}};
constexpr Replacement kInsurance[] = {{kIndexPrefix, ""}};

constexpr std::span<const Replacement> kRules[] = {kStanding, kSurrenderRule, kDoubling, kSplitting,
                                                   kInsurance};

constexpr std::span<const Replacement> ReplacementsOf(ValueRule rule) {
  return kRules[static_cast<std::size_t>(rule)];
}
static_assert(ReplacementsOf(ValueRule::kStanding).data() == kStanding &&
              ReplacementsOf(ValueRule::kSurrender).data() == kSurrenderRule &&
              ReplacementsOf(ValueRule::kDoubling).data() == kDoubling &&
              ReplacementsOf(ValueRule::kSplitting).data() == kSplitting &&
              ReplacementsOf(ValueRule::kInsurance).data() == kInsurance);

// What the cell of a plain value line relies on to be what the replacements in order give:
// every rule removes a prefix first and then replaces verdicts; a figure (no letters) holds no
// piece; a verdict holds no piece but, for the rule's own verdicts, itself; and what replaces a
// verdict holds no piece.
constexpr bool PlainCellsHold() {
  for (std::size_t index = 0; index < std::size(kRules); ++index) {
    const std::span<const Replacement> rule = kRules[index];
    const bool surrender = index == static_cast<std::size_t>(ValueRule::kSurrender);
    if (rule.front().piece != (surrender ? kSurrenderPrefix : kIndexPrefix)) return false;
    for (const Replacement& replacement : rule) {
      if (std::none_of(replacement.piece.begin(), replacement.piece.end(), IsAsciiLetter)) {
        return false;
      }
      for (const std::string_view verdict : kVerdictTexts) {
        if (ContainsFolded(verdict, replacement.piece) && verdict != replacement.piece) {
          return false;
        }
      }
      for (const Replacement& other : rule) {
        if (ContainsFolded(replacement.by, other.piece)) return false;
      }
    }
  }
  return true;
}
static_assert(PlainCellsHold(), "a plain value line's cell is what the value rules give");

// The cell text, before quoting, of a plain value line; none where the line's prefix is not
// the one the rule removes.
std::optional<std::string_view> PlainCellText(const PlainValue& plain, ValueRule rule) {
  if (plain.surrender != (rule == ValueRule::kSurrender)) return std::nullopt;
  const std::span<const Replacement> replacements = ReplacementsOf(rule);
  if (!plain.verdict) return plain.rest;
  const std::string_view verdict = kVerdictTexts[*plain.verdict];
  for (const Replacement& replacement : replacements.subspan(1)) {
    if (replacement.piece == verdict) return replacement.by;
  }
  return verdict;
}

}  // namespace

void QuoteCell(std::string& text) {
  const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
  if (quotes == 0) {  // the usual case
    text.reserve(text.size() + 2);
    text.insert(text.begin(), '"');
    text.push_back('"');
    return;
  }
  std::size_t from = text.size();
  text.resize(text.size() + quotes + 2);
  // From the end backwards, so that every byte moves once and none is overwritten unread.
  std::size_t to = text.size();
  text[--to] = '"';
  while (from > 0) {
    const char c = text[--from];
    text[--to] = c;
    if (c == '"') text[--to] = '"';
  }
  text[--to] = '"';
}

void RewriteAsCell(std::string& valueLine, ValueRule rule) {
  std::span<const Replacement> replacements = ReplacementsOf(rule);
  // As reports write value lines, the prefix stands once, at the start: then it goes, and the
  // other pieces are looked for in what follows it alone.
  const std::string_view prefix = replacements.front().piece;
  if (valueLine.starts_with(prefix) && FindText(std::string_view(valueLine).substr(prefix.size()),
                                                prefix) == std::string_view::npos) {
    valueLine.erase(0, prefix.size());
    replacements = replacements.subspan(1);
  }
  std::span<char> text(valueLine);
  for (const Replacement& replacement : replacements) {
    text = text.first(ReplaceText(text, replacement.piece, replacement.by));
  }
  valueLine.resize(text.size());
  QuoteCell(valueLine);
}

void WriteValueCell(std::string& cell, std::string_view valueLine,
                    const std::optional<PlainValue>& plain, ValueRule rule) {
  const std::optional<std::string_view> text = plain ? PlainCellText(*plain, rule) : std::nullopt;
  if (!text) {
    cell.assign(valueLine);
    return RewriteAsCell(cell, rule);
  }
  cell.resize(text->size() + 2);
  cell.front() = '"';
  std::copy(text->begin(), text->end(), cell.begin() + 1);
  cell.back() = '"';
}

}  // namespace zqv
