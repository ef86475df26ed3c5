/*
 * Converts text between Windows-1252 and UTF-8, one character at a time through its code point.
 * One table serves both directions: decoding indexes it by byte, encoding searches it for the
 * character. Since every byte has a character, decoding cannot fail, while encoding puts '?' for
 * what has no byte.
 */
#include "core/text/windows1252.h"

#include <algorithm>
#include <array>

#include "core/text/text_encoding.h"

namespace zqv {
namespace {

// Windows-1252 bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& text, char16_t c) {
  if (c < 0x80) {
    text.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    text.push_back(static_cast<char>(0xC0 | c >> 6));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // U+20AC takes this branch and becomes E2 82 AC.
    text.push_back(static_cast<char>(0xE0 | c >> 12));
    text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

char16_t CharacterOfByte(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : char16_t{byte};
}

char ByteOfCharacter(char16_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  // The unassigned bytes stand in the table as themselves, so U+0081 is found at index 1 and gives
  // 0x81 back.
  const auto* found = std::find(kHighControls.begin(), kHighControls.end(), character);
  return found != kHighControls.end() ? static_cast<char>(0x80 + (found - kHighControls.begin()))
                                      : '?';
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) AppendUtf8(text, CharacterOfByte(static_cast<unsigned char>(byte)));
  return text;
}

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    // Tested before the cast, which would turn U+10041 into 'A'.
    bytes.push_back(code > 0xFFFF ? '?' : ByteOfCharacter(static_cast<char16_t>(code)));
    i += length;
  }
  return bytes;
}

// A name of ASCII alone counts as UTF-8 and comes back unchanged.
std::string NameAsUtf8(std::string_view name) {
  return IsUtf8(name) ? std::string(name) : Windows1252ToUtf8(name);
}

}  // namespace zqv
