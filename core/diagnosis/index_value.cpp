#include "core/diagnosis/index_value.h"

#include <algorithm>
#include <array>

#include "core/report/report_wording.h"
#include "core/text/ascii_case.h"

namespace zqv {
namespace {

constexpr std::array<std::string_view, 4> kWords = {"n/a", "none", "?", "--"};
constexpr std::array<std::string_view, 5> kJoints = {",", ";", "/", "..", "to"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

// Takes the digits off the front of `text`; how many there were.
std::size_t TakeDigits(std::string_view& text) {
  const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
  text.remove_prefix(digits);
  return digits;
}

// Takes a number off the front of `text`; whether there was one.
bool TakeNumber(std::string_view& text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
  std::size_t digits = TakeDigits(rest);
  if (rest.size() >= 2 && rest.front() == '.' && IsDigit(rest[1])) {
    rest.remove_prefix(1);
    digits += TakeDigits(rest);
  }
  if (digits == 0) return false;
  text = rest;
  return true;
}

// Takes a joint between two numbers, with the spaces around it, off the front of `text`.
bool TakeJoint(std::string_view& text) {
  std::string_view rest = text;
  SkipBlanks(rest);
  for (const std::string_view joint : kJoints) {
    if (!StartsWithFolded(rest, joint)) continue;
    // "to" is a word: spaces stand around it.
    if (joint == "to" && (rest.size() == text.size() || rest.size() == 2 || !IsBlank(rest[2]))) {
      continue;
    }
    rest.remove_prefix(joint.size());
    SkipBlanks(rest);
    text = rest;
    return true;
  }
  return false;
}

// Words a person adds after a value: letters, a question mark, a full stop, quotes.
bool IsNote(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return IsBlank(c) || IsAsciiLetter(c) || c == '?' || c == '.' || c == '"' || c == '\'';
  });
}

bool IsNumbers(std::string_view text) {
  if (!TakeNumber(text)) return false;
  while (!text.empty()) {
    std::string_view joined = text;
    if (TakeJoint(joined) && TakeNumber(joined)) {
      text = joined;
      continue;
    }
    // A note of words after the numbers, and nothing else.
    return IsBlank(text.front()) && IsNote(text);
  }
  return true;
}

// Numbers in double quotes, with a note after them or none.
bool IsQuotedNumbers(std::string_view text) {
  if (text.size() < 2 || text.front() != '"') return false;
  const std::size_t close = text.find('"', 1);
  if (close == std::string_view::npos || !IsNumbers(text.substr(1, close - 1))) return false;
  const std::string_view after = text.substr(close + 1);
  return after.empty() || (IsBlank(after.front()) && IsNote(after));
}

bool EqualsFoldedAny(std::string_view text, auto texts) {
  return std::any_of(texts.begin(), texts.end(), [text](std::string_view one) {
    return one.size() == text.size() && StartsWithFolded(text, one);
  });
}

}  // namespace

bool IsIndexValue(std::string_view text) {
  if (text.empty()) return true;  // an empty cell, as plain to see as a missing one
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // A comment in parentheses after the value.
  if (text.ends_with(')')) {
    const std::size_t open = text.rfind(" (");
    if (open == std::string_view::npos) return false;
    text = text.substr(0, open);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  }
  return IsNumbers(text) || IsQuotedNumbers(text) || EqualsFoldedAny(text, kVerdictTexts) ||
         EqualsFoldedAny(text, kVerdicts) || EqualsFoldedAny(text, kWords);
}

}  // namespace zqv
