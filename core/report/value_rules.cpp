#include "core/report/value_rules.h"

#include <algorithm>
#include <span>

#include "core/report/verdicts.h"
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

std::span<const Replacement> ReplacementsOf(ValueRule rule) {
  switch (rule) {
    case ValueRule::kStanding:
      return kStanding;
    case ValueRule::kSurrender:
      return kSurrenderRule;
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

void QuoteCell(std::string& text) {
  const auto quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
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

}  // namespace zqv
