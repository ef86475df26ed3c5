/*
 * Builds the messages of the conversion's errors and throws them, so that callers pass only the
 * parts that vary.
 */
#include "conversion_error.h"

namespace zqv {

ConversionError::ConversionError(const std::string& message, std::size_t sourceLine)
    : std::runtime_error(message), sourceLine_(sourceLine) {}

void ThrowCannotOpenFile(std::string_view name, std::string_view reason) {
  throw ReportFileError("Cannot open file \"" + std::string(name) + "\". " + std::string(reason));
}

// No line is known here, so SourceLine() is 0 on this error.
void ThrowRangeCheckError() { throw ConversionError("Range check error"); }

void ThrowInvalidInteger(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace zqv
