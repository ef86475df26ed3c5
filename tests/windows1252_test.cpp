#include "core/text/windows1252.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/text_encoding.h"

namespace zqv {
namespace {

// Windows-1252 as its code chart has it: 0x80-0x9F, with the five bytes it leaves unassigned
// kept as the C1 controls of the same value. Every other byte is its own code point.
constexpr char16_t kChart80To9F[32] = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

char16_t Expected(int byte) {
  return byte >= 0x80 && byte <= 0x9F ? kChart80To9F[byte - 0x80] : static_cast<char16_t>(byte);
}

std::string Utf8(char16_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) {
    return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

TEST(Windows1252Test, EveryByteIsTheCharacterOfTheCodeChart) {
  for (int byte = 0; byte < 256; ++byte) {
    const char16_t expected = Expected(byte);
    EXPECT_EQ(CharacterOfByte(static_cast<unsigned char>(byte)), expected) << byte;
    EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))), Utf8(expected)) << byte;
    EXPECT_EQ(static_cast<unsigned char>(ByteOfCharacter(expected)), byte) << byte;
  }
  EXPECT_EQ(CharacterOfByte(0x80), u'\u20AC') << "the euro sign";
  EXPECT_EQ(CharacterOfByte(0x9F), u'\u0178') << "Y with diaeresis";
  EXPECT_EQ(ByteOfCharacter(u'\u4E00'), '?') << "a character Windows-1252 lacks";
}

TEST(Windows1252Test, UnicodeTextBecomesItsBytes) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  EXPECT_EQ(Windows1252FromUtf8(Windows1252ToUtf8(every)), every);
  EXPECT_EQ(Windows1252FromUtf8("a\u4E00b\U0001F600c"), "a?b?c") << "characters it lacks";
}

// At the edges of each length of UTF-8 sequence, and of the code chart.
TEST(Windows1252Test, CharactersAtTheEdgesBecomeTheirByteOrAQuestionMark) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\x7F", "\x7F"},     // the last one-byte character
      {"\u0080", "?"},      // C1 control 0x80: the code page puts the euro there
      {"\u0081", "\x81"},   // one of its five unassigned bytes: kept as itself
      {"\u00A0", "\xA0"},   // the first of the Latin-1 half
      {"\u00FF", "\xFF"},   // the last two-byte character it has
      {"\u0100", "?"},      // the first two-byte character it lacks
      {"\u07FF", "?"},      // the last two-byte character
      {"\u0800", "?"},      // the first three-byte character (lead byte 0xE0)
      {"\u20AC", "\x80"},   // the euro sign, three bytes
      {"\u2122", "\x99"},   // trade mark sign
      {"\uFFFD", "?"},      // the last three-byte range
      {"\U00010000", "?"},  // the first four-byte character
      {"a\u0800b\u20ACc",
       "a?b\x80"
       "c"},  // a sequence never swallows what follows it
  };
  for (const auto& [utf8, bytes] : cases) {
    EXPECT_EQ(Windows1252FromUtf8(utf8), bytes) << utf8;
  }
}

// A file name in UTF-8 stays as it is; one in other bytes is read as Windows-1252.
TEST(Windows1252Test, ANameBecomesUtf8) {
  EXPECT_EQ(NameAsUtf8("caf\xC3\xA9.txt"), "caf\xC3\xA9.txt");
  EXPECT_EQ(NameAsUtf8("caf\xE9.txt"), "caf\xC3\xA9.txt");
  EXPECT_EQ(NameAsUtf8("\x80\xC3"), "\xE2\x82\xAC\xC3\x83");
}

}  // namespace
}  // namespace zqv
