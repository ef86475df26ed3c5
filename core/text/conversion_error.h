#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zqv {

// An error in a report's content, as the text helpers and the conversion raise it. The message
// is the one the user sees; the source line (1-based, 0 when not known) tells the user where in
// the report it arose.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message, std::size_t sourceLine = 0);

  [[nodiscard]] std::size_t SourceLine() const { return sourceLine_; }

 private:
  std::size_t sourceLine_;
};

// What every front end says where memory runs out, during a conversion or after it.
inline constexpr std::string_view kOutOfMemory = "Out of memory";

// "Range check error": a character position or a cell outside its text or table.
[[noreturn]] void ThrowRangeCheckError();
// "'<text>' is not a valid integer value".
[[noreturn]] void ThrowInvalidInteger(std::string_view text);

}  // namespace zqv
