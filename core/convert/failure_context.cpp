/*
 * Finds a report line among the cleaned lines by its source number and clips the window around it
 * to the lines there are.
 */
#include "core/convert/failure_context.h"

#include <algorithm>

namespace zqv {

std::optional<FailureContext> ContextOfLine(const WorkingLines& lines, std::size_t sourceLine,
                                            std::size_t around) {
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (lines.SourceLineNumber(i) != sourceLine) continue;
    // With 10 lines, `around` 3 and i 1, this gives first 0, failing 1, end 5.
    return FailureContext{i > around ? i - around : 0, i, std::min(lines.Count(), i + around + 1)};
  }
  return std::nullopt;
}

}  // namespace zqv
