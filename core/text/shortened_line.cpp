/*
 * Cuts by byte count: an 80-byte line stays whole, an 81-byte one becomes 83 bytes.
 */
#include "core/text/shortened_line.h"

namespace zqv {

std::string ShortenedLine(std::string_view line) {
  if (line.size() <= kMostQuotedBytes) return std::string(line);
  return std::string(line.substr(0, kMostQuotedBytes)).append("...");
}

std::string QuotedLine(std::string_view line) { return '"' + ShortenedLine(line) + '"'; }

}  // namespace zqv
