#include "core/formats/spreadsheet_text.h"

#include "core/formats/comparison_formats.h"

namespace zqv {

namespace {

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Whether a formula's operand can begin with `c`, other than as a number: a function's or a
// name's letter, a reference's "$", a bracket, a string, an error value, or another sign.
bool BeginsAnOperand(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         std::string_view("_\\$([{\"'#!+-=@").find(c) != std::string_view::npos;
}

}  // namespace

bool RunsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '=' || text.front() == '@') return true;
  if (text.front() != '+' && text.front() != '-') return false;
  const std::string_view rest = text.substr(1);
  const std::size_t first = rest.find_first_not_of(' ');
  // The comparison's arrow between two sides is no operator.
  if (first == std::string_view::npos || rest.substr(first).starts_with(kAsciiArrow)) return false;
  if (!IsDigitOrPoint(rest[first])) return BeginsAnOperand(rest[first]);
  char operand = ' ';  // the last character before this one that is no space
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const char c = rest[at];
    if (rest.substr(at).starts_with(kAsciiArrow)) {
      operand = ' ';
      ++at;
      continue;
    }
    if (std::string_view("*/^&=<>").find(c) != std::string_view::npos) return true;
    const bool afterOperand =
        (operand >= '0' && operand <= '9') || operand == ')' || operand == '%';
    if ((c == '+' || c == '-') && afterOperand) return true;
    if (c != ' ') operand = c;
  }
  return false;
}

std::string AsSpreadsheetText(std::string_view field) {
  if (!RunsAsFormula(field)) return std::string(field);
  return std::string("'").append(field);
}

}  // namespace zqv
