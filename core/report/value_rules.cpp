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

constexpr std::string_view kIndexPrefix = "Determined index(es): ";

constexpr Replacement kStanding[] = {
    {kIndexPrefix, ""}, {"Always Stand", kStand}, {"Always Hit", kHit}};
constexpr Replacement kSurrenderRule[] = {{"Determined surrender index: ", ""},
                                          {"Never Surrender", kNever},
                                          {"Always Surrender", kSurrender}};
constexpr Replacement kDoubling[] = {
    {kIndexPrefix, ""}, {"Always Double", kDouble}, {"Never Double", kNever}};
constexpr Replacement kSplitting[] = {
    {kIndexPrefix, ""}, {"Always Split", kSplit}, {"Never Split", kNever}};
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
  std::span<char> text(valueLine);
  for (const Replacement& replacement : ReplacementsOf(rule)) {
    text = text.first(ReplaceText(text, replacement.piece, replacement.by));
  }
  valueLine.resize(text.size());
  QuoteCell(valueLine);
}

}  // namespace zqv
