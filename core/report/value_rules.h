#pragma once

#include <string>
#include <string_view>

namespace zqv {

// How a value line is rewritten into a cell text, by the table it goes to.
enum class ValueRule { kStanding, kSurrender, kDoubling, kSplitting, kInsurance };

// Rewrites a value line, in place, into its cell text: the rule's replacements applied in
// order (letter case ignored), then quoted: a double quote at each end and every inner double
// quote doubled. Nothing is trimmed. Working in place, a long line is never held twice, and a
// cell that is written again reuses its storage.
void RewriteAsCell(std::string& valueLine, ValueRule rule);

// Quotes `text` in place: a double quote at each end, every inner double quote doubled.
void QuoteCell(std::string& text);

}  // namespace zqv
