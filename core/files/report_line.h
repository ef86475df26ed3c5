#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zqv {

// One line of a report as it is read, with its 1-based number in the report.
struct ReportLine {
  std::string_view text;
  std::size_t number = 0;
  // Not null when `text` is the whole of this string, which a receiver may take instead of
  // copying it: a very long line is handed over this way, so that it is never held twice.
  std::string* owner = nullptr;
  // True for a last line that no line break ends: the report may have been cut short there.
  bool unterminated = false;

  // The line as a string of the caller's own: taken over where it can be, copied otherwise.
  [[nodiscard]] std::string Take() const { return owner ? std::move(*owner) : std::string(text); }
};

// Receives a report's lines in order, and says whether it wants more: once it says no, the
// reader hands on no more lines and reads no further.
using LineSink = std::function<bool(const ReportLine& line)>;

}  // namespace zqv
