/*
 * Raises the errors in a report's content; both helpers leave the source line at 0, not known,
 * since they are not given one.
 */
#include "core/text/conversion_error.h"

namespace zqv {

ConversionError::ConversionError(const std::string& message, std::size_t sourceLine)
    : std::runtime_error(message), sourceLine_(sourceLine) {}

void ThrowRangeCheckError() { throw ConversionError("Range check error"); }

void ThrowInvalidInteger(std::string_view text) {
  throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace zqv
