#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/text/byte_search.h"

namespace zqv {

// Finds the line breaks in report text that arrives piece by piece. What it has searched of
// an unfinished line it does not search again, so a very long line costs one pass.
class LineSplitter {
 public:
  struct Line {
    std::size_t length;  // the line's bytes, from the start of the text
    std::size_t next;    // where the line after it starts
    // Whether a line break ends it; only the report's last line may have none.
    [[nodiscard]] bool Terminated() const { return next > length; }
  };

  // The first complete line of `text`. A line is complete once its break is known: a CR as
  // the last byte may still be followed by an LF. With `atEnd`, `text` is all that is left of
  // the report, and a rest without a break is the last line.
  std::optional<Line> Next(std::string_view text, bool atEnd) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* const from = begin + searched_;
    const char* const lineBreak = FindEitherByte(from, end, '\n', '\r');
    if (lineBreak == nullptr) {
      searched_ = text.size();
      if (!atEnd || text.empty()) return std::nullopt;
      searched_ = 0;
      return Line{text.size(), text.size()};
    }
    const bool cr = *lineBreak == '\r';
    if (cr && lineBreak == end - 1 && !atEnd) {
      searched_ = text.size() - 1;
      return std::nullopt;
    }
    searched_ = 0;
    const auto length = static_cast<std::size_t>(lineBreak - begin);
    const bool crLf = cr && lineBreak + 1 < end && lineBreak[1] == '\n';
    return Line{length, length + (crLf ? 2 : 1)};
  }

 private:
  std::size_t searched_ = 0;
};

}  // namespace zqv
