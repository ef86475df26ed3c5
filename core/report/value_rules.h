#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/report/line_phrases.h"

namespace zqv {

// How a value line is rewritten into a cell text, by the table it goes to.
enum class ValueRule { kStanding, kSurrender, kDoubling, kSplitting, kInsurance };

// Rewrites a value line, in place, into its cell text: the rule's replacements applied in
// order (letter case ignored), then quoted: a double quote at each end and every inner double
// quote doubled. Nothing is trimmed. Working in place, a long line is never held twice, and a
// cell that is written again reuses its storage.
void RewriteAsCell(std::string& valueLine, ValueRule rule);

// The same into `cell`, from a line it does not own: what copying the line into the cell and
// rewriting it there gives. A value line written as reports write them (`plain`, as
// FindLinePhrases found it) is written at once, without the replacements.
void WriteValueCell(std::string& cell, std::string_view valueLine,
                    const std::optional<PlainValue>& plain, ValueRule rule);

// Quotes `text` in place: a double quote at each end, every inner double quote doubled.
void QuoteCell(std::string& text);

}  // namespace zqv
