#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zqv {

// How much of a report line a message quotes: a longer line is cut there and ends in "...".
inline constexpr std::size_t kMostQuotedBytes = 80;

// The line as messages quote it: whole up to kMostQuotedBytes bytes, else its first
// kMostQuotedBytes bytes and "...". Bytes as they are (Windows-1252, one byte a character).
[[nodiscard]] std::string ShortenedLine(std::string_view line);
// The same in double quotes, as messages quote a report's line.
[[nodiscard]] std::string QuotedLine(std::string_view line);

}  // namespace zqv
