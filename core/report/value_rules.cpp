#include "core/report/value_rules.h"

#include <algorithm>
#include <optional>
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

constexpr std::span<const Replacement> kRules[] = {kStanding, kSurrenderRule, kDoubling, kSplitting,
                                                   kInsurance};

// Whether `piece` occurs in `text`, letter case ignored.
constexpr bool ContainsFolded(std::string_view text, std::string_view piece) {
  for (std::size_t at = 0; at + piece.size() <= text.size(); ++at) {
    if (std::equal(piece.begin(), piece.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char a, char b) { return UpperAscii(a) == UpperAscii(b); })) {
      return true;
    }
  }
  return false;
}

// What UsualCellText relies on to give what the replacements in order give: a text without
// letters holds no piece, and neither a verdict nor what replaces it holds another piece.
constexpr bool ShortcutsHold() {
  for (const std::span<const Replacement> rule : kRules) {
    for (const Replacement& replacement : rule) {
      if (std::none_of(replacement.piece.begin(), replacement.piece.end(), IsAsciiLetter)) {
        return false;
      }
    }
    for (const Replacement& verdict : rule.subspan(1)) {
      for (const Replacement& other : rule) {
        if (&other != &verdict && (ContainsFolded(verdict.piece, other.piece) ||
                                   ContainsFolded(verdict.by, other.piece))) {
          return false;
        }
      }
    }
  }
  return true;
}
static_assert(ShortcutsHold());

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

namespace {

// The cell text, before quoting, of a value line as reports write it: the prefix, then a figure
// (no letters, no double quote to double), which stays, or a verdict alone, which its short form
// replaces. None for any other line.
std::optional<std::string_view> UsualCellText(std::string_view line,
                                              std::span<const Replacement> replacements) {
  const std::string_view prefix = replacements.front().piece;
  if (!line.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = line.substr(prefix.size());
  for (const Replacement& verdict : replacements.subspan(1)) {
    if (rest == verdict.piece) return verdict.by;
  }
  if (std::any_of(rest.begin(), rest.end(), [](char c) { return c == '"' || IsAsciiLetter(c); })) {
    return std::nullopt;
  }
  return rest;
}

}  // namespace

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

void WriteValueCell(std::string& cell, std::string_view valueLine, ValueRule rule) {
  if (const std::optional<std::string_view> text = UsualCellText(valueLine, ReplacementsOf(rule))) {
    cell.resize(text->size() + 2);
    cell.front() = '"';
    std::copy(text->begin(), text->end(), cell.begin() + 1);
    cell.back() = '"';
    return;
  }
  cell.assign(valueLine);
  RewriteAsCell(cell, rule);
}

}  // namespace zqv
