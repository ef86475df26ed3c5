/*
 * Checks the conversion between bytes and QString in both directions: a round trip over all 256
 * byte values, then chosen Windows-1252 characters.
 */
#include "textview/ansi_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiTextTest, EveryByteIsOneCharacterAndComesBack) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
  const QString text = Vcl::FromAnsi(everyByte);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(Vcl::ToAnsi(text), everyByte);
}

TEST(AnsiTextTest, UsesWindows1252) {
  const std::pair<unsigned char, char16_t> bytes[] = {
      {'A', u'A'},       {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'},
      {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}};
  for (const auto& [byte, character] : bytes) {
    EXPECT_EQ(Vcl::FromAnsi(std::string(1, static_cast<char>(byte))), QString(QChar(character)))
        << int{byte};
  }
  // U+65E5 has no byte in Windows-1252 and becomes a question mark, so text, unlike bytes, may not
  // survive the round trip.
  EXPECT_EQ(Vcl::ToAnsi(QString::fromUtf8("caf\u00E9 \u20AC \u65E5")), "caf\xE9 \x80 ?");
}

}  // namespace
