#pragma once

#include <string>
#include <string_view>

namespace zqv {

// How a value line is rewritten into a cell text, by the table it goes to.
enum class ValueRule { kStanding, kSurrender, kDoubling, kSplitting, kInsurance };

// The value line with the rule's replacements applied in order (letter case ignored), then
// quoted: a double quote at each end and every inner double quote doubled. Nothing is trimmed.
// The line is rewritten in its own string, so a caller that moves a long line in never holds
// it twice.
[[nodiscard]] std::string MakeCell(std::string valueLine, ValueRule rule);

// Quotes `text` in place: a double quote at each end, every inner double quote doubled.
void QuoteCell(std::string& text);

}  // namespace zqv
