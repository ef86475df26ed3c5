#pragma once

#include <cstddef>
#include <optional>

#include "core/text/working_lines.h"

namespace zqv {

// Where a conversion failed among the cleaned report's lines, and the lines shown around it:
// [first, end), the failing line among them.
struct FailureContext {
  std::size_t first = 0;
  std::size_t failing = 0;
  std::size_t end = 0;
};

// The line numbered `sourceLine` in the report, among the cleaned `lines`, with up to `around`
// lines on either side; none when no line has that number (it was dropped as noise, say).
[[nodiscard]] std::optional<FailureContext> ContextOfLine(const WorkingLines& lines,
                                                          std::size_t sourceLine,
                                                          std::size_t around);

}  // namespace zqv
