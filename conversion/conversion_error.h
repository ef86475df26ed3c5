#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zqv {

// An error in a report's content. The message is the one the user sees; the source line
// (1-based, 0 when not known) tells a command-line user where in the report it arose.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& message, std::size_t sourceLine = 0);

  [[nodiscard]] std::size_t SourceLine() const { return sourceLine_; }

 private:
  std::size_t sourceLine_;
};

// A report that cannot be read at all: the file does not open, or it is not plain text.
class ReportFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot open file "<name>". <reason>", the reason as the system gives it.
[[noreturn]] void ThrowCannotOpenFile(std::string_view name, std::string_view reason);

[[noreturn]] void ThrowRangeCheckError();
[[noreturn]] void ThrowInvalidInteger(std::string_view text);

}  // namespace zqv
