#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zqv {

// A report that cannot be read at all: the file does not open, or it is not plain text.
class ReportFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A report larger than a reader takes (ReadLimit); its message is the limit's.
class ReportTooLargeError : public ReportFileError {
 public:
  using ReportFileError::ReportFileError;
};

// "Cannot open file "<name>". <reason>", the reason as the system gives it.
[[noreturn]] void ThrowCannotOpenFile(std::string_view name, std::string_view reason);

// "Cannot read file "<name>". <reason>".
[[noreturn]] void ThrowCannotReadFile(std::string_view name, std::string_view reason);

// "Cannot write file "<name>". <reason>": a result that cannot be written, as the command line
// and the window both say it.
[[nodiscard]] std::string CannotWriteFileMessage(std::string_view name, std::string_view reason);

// Refuses a report with a NUL byte, which is no plain text: ThrowCannotReadFile, saying so.
void RefuseNulBytes(std::string_view bytes, std::string_view name);

}  // namespace zqv
