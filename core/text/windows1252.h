#pragma once

#include <string>
#include <string_view>

// Windows-1252, the code page reports are written in. Every byte is one character: ASCII as
// is, 0x80-0x9F as Windows-1252 assigns them (its five unassigned bytes as the C1 controls of
// the same value), 0xA0-0xFF as in Latin-1.
namespace zqv {

[[nodiscard]] char16_t CharacterOfByte(unsigned char byte);

// The byte of a character; '?' for one that Windows-1252 lacks.
[[nodiscard]] char ByteOfCharacter(char16_t character);

[[nodiscard]] std::string Windows1252ToUtf8(std::string_view bytes);
// The reverse: each character's byte, '?' for one that Windows-1252 lacks.
[[nodiscard]] std::string Windows1252FromUtf8(std::string_view utf8);

// A file name as UTF-8, for a format that must be: as it is where it is UTF-8 already, else
// read as Windows-1252, as a report's own bytes are.
[[nodiscard]] std::string NameAsUtf8(std::string_view name);

}  // namespace zqv
