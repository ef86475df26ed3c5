/*
 * Converts between Windows-1252 bytes and QString, one byte to one UTF-16 unit, so the length is
 * the same on both sides. Both directions share kHighControls, read by index one way and searched
 * the other.
 */
#include "ansi_text.h"

#include <algorithm>
#include <array>

namespace Vcl {
namespace {

// Windows-1252 bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x85 takes entry 5, U+2026; bytes outside 0x80 to 0x9F equal their code points.
char16_t CharOf(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t{byte};
}

char ByteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // U+20AC is found at index 0 and gives 0x80. A character stored as a surrogate pair becomes two
  // question marks.
  const auto* found = std::ranges::find(kHighControls, c);
  return found != kHighControls.end() ? static_cast<char>(0x80 + (found - kHighControls.begin()))
                                      : '?';
}

}  // namespace

QString FromAnsi(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) *out++ = QChar(CharOf(static_cast<unsigned char>(byte)));
  return text;
}

std::string ToAnsi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) bytes.push_back(ByteOf(c.unicode()));
  return bytes;
}

}  // namespace Vcl
