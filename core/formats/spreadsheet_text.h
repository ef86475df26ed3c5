#pragma once

#include <string>
#include <string_view>

// What a spreadsheet does with a field of a tsv or csv file it opens: it runs one that looks
// like a formula. A report's text is no formula, and must not become one.
namespace zqv {

// Whether a spreadsheet would take `text` for a formula and run it: it begins with "=" or "@",
// or with a sign that begins an expression rather than a number (a function, a reference, an
// operator after an operand: "+A1", "-SUM(1)", "+1+1", "+2 / +4"). Index values and verdicts
// ("+3", "-0", "-", "+3 to +5", "-1, +4", "+2 (est.)", "-6..+0") are numbers, and run nothing;
// so is a comparison's cell, its two sides with an arrow between them ("- -> +2").
[[nodiscard]] bool RunsAsFormula(std::string_view text);

// The field as spreadsheets keep it as text: where it would run as a formula, after an
// apostrophe, as a spreadsheet's own cell takes text that looks like one; else as it is.
[[nodiscard]] std::string AsSpreadsheetText(std::string_view field);

}  // namespace zqv
