#include "core/formats/spreadsheet_text.h"

namespace zqv {

namespace {

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

bool RunsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '=' || text.front() == '@') return true;
  if (text.front() != '+' && text.front() != '-') return false;
  const std::string_view rest = text.substr(1);
  const std::size_t first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  if (!IsDigitOrPoint(rest[first])) return true;
  char operand = ' ';  // the last character before this one that is no space
  for (const char c : rest) {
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
