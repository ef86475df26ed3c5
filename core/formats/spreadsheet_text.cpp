#include "core/formats/spreadsheet_text.h"

#include "core/formats/comparison_formats.h"

namespace zqv {

namespace {

constexpr std::string_view kBlanks = " \t";

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Whether a formula's operand can begin with `c`, other than as a number: a function's or a
// name's letter (ASCII, or any letter beyond it: a byte of 0x80 or more), a reference's "$", a
// bracket, a string, an error value, or another sign.
bool BeginsAnOperand(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         static_cast<unsigned char>(c) >= 0x80 ||
         std::string_view("_\\$([{\"'#!+-=@").find(c) != std::string_view::npos;
}

// The length of the comparison's arrow that `text` begins with (no operator: it stands between
// a cell's two sides), 0 for none.
std::size_t ArrowAt(std::string_view text) {
  for (const std::string_view arrow : {kArrow, kAsciiArrow}) {
    if (text.starts_with(arrow)) return arrow.size();
  }
  return 0;
}

}  // namespace

bool RunsAsFormula(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '=' || text.front() == '@') return true;
  if (text.front() != '+' && text.front() != '-') return false;
  const std::string_view rest = text.substr(1);
  const std::size_t first = rest.find_first_not_of(kBlanks);
  if (first == std::string_view::npos || ArrowAt(rest.substr(first)) > 0) return false;
  if (!IsDigitOrPoint(rest[first])) return BeginsAnOperand(rest[first]);
  char operand = ' ';  // the last character before this one that is no blank
  for (std::size_t at = 0; at < rest.size(); ++at) {
    if (const std::size_t arrow = ArrowAt(rest.substr(at))) {
      operand = ' ';
      at += arrow - 1;
      continue;
    }
    const char c = rest[at];
    if (std::string_view("*/^&=<>").find(c) != std::string_view::npos) return true;
    const bool afterOperand =
        (operand >= '0' && operand <= '9') || operand == ')' || operand == '%';
    if ((c == '+' || c == '-') && afterOperand) return true;
    if (kBlanks.find(c) == std::string_view::npos) operand = c;
  }
  return false;
}

std::string AsSpreadsheetText(std::string_view field) {
  if (!RunsAsFormula(field)) return std::string(field);
  return std::string("'").append(field);
}

}  // namespace zqv
