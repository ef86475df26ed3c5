/*
 * Copies a name byte by byte, writing control characters as visible escapes.
 */
#include "cli/printable_name.h"

namespace zqv {

std::string PrintableName(std::string_view name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string printable;
  printable.reserve(name.size());
  for (const char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be escaped as if below
    // 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      printable.push_back(c);
    } else if (c == '\n') {
      printable.append("\\n");
    } else if (c == '\t') {
      printable.append("\\t");
    } else if (c == '\r') {
      printable.append("\\r");
    } else {
      // High half first: 0x1B becomes \x1B.
      printable.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]});
    }
  }
  return printable;
}

}  // namespace zqv
