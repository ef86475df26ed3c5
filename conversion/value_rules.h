#pragma once

#include <string>
#include <string_view>

namespace zqv {

// How a value line is rewritten into a cell text, by the table it goes to.
enum class ValueRule { kStanding, kSurrender, kDoubling, kSplitting, kInsurance };

// The value line with the rule's replacements applied in order (letter case ignored), then
// quoted: a double quote at each end and every inner double quote doubled. Nothing is trimmed.
[[nodiscard]] std::string MakeCell(std::string_view valueLine, ValueRule rule);

[[nodiscard]] std::string QuoteCell(std::string_view text);

}  // namespace zqv
