#include "core/text/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zqv {
namespace {

// UTF-8 as its definition has it, decoded plainly: a lead byte gives the length, each
// continuation byte six bits, and the code point must need that length, be no surrogate and at
// most U+10FFFF.
bool PlainlyUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80       ? 1
                               : lead >> 5 == 6  ? 2
                               : lead >> 4 == 14 ? 3
                               : lead >> 3 == 30 ? 4
                                                 : 0;
    if (length == 0 || bytes.size() - at < length) return false;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<unsigned char>(bytes[at + next]);
      if (byte >> 6 != 2) return false;
      point = point << 6 | (byte & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
      return false;
    }
    at += length;
  }
  return true;
}

// Random byte strings, most of them near UTF-8 (lead and continuation bytes mixed, the edges
// of each range likely), judged as the plain decoder judges them.
TEST(TextEncodingTest, TellsUtf8AsItsDefinitionDoes) {
  std::mt19937 random(20261218);
  constexpr unsigned char kEdges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                      0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  int utf8 = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string bytes(1 + random() % 6, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(random() % 2 ? kEdges[random() % std::size(kEdges)] : random() % 256);
    }
    ASSERT_EQ(IsUtf8(bytes), PlainlyUtf8(bytes)) << testing::PrintToString(bytes);
    utf8 += IsUtf8(bytes) ? 1 : 0;
  }
  EXPECT_GT(utf8, 10000) << "too few well-formed strings to tell anything";
}

// Bytes near UTF-8 between runs of ASCII of any length, so that the sniffer's blocks of ASCII
// begin and end anywhere around them, fed in pieces cut anywhere: well-formed as the plain
// decoder says, and UTF-8 where they are and hold more than ASCII.
TEST(TextEncodingTest, TellsTheEncodingOfTextFedInAnyPieces) {
  std::mt19937 random(20261219);
  constexpr unsigned char kEdges[] = {0x7F, 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xE2, 0xED, 0xF0, 0xF4};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    bool beyondAscii = false;
    for (int run = 0; run < 3; ++run) {
      text.append(random() % 400, "a\n\t~"[random() % 4]);
      for (int k = random() % 4; k > 0; --k) {
        const unsigned char byte = kEdges[random() % std::size(kEdges)];
        text.push_back(static_cast<char>(byte));
        beyondAscii = beyondAscii || byte >= 0x80;
      }
    }
    EncodingSniffer sniffer;
    for (std::string_view rest = text; !rest.empty();) {
      const std::size_t piece = std::min<std::size_t>(rest.size(), 1 + random() % 700);
      sniffer.Add(rest.substr(0, piece));
      rest.remove_prefix(piece);
    }
    const bool utf8 = PlainlyUtf8(text);
    ASSERT_EQ(sniffer.WellFormed(), utf8) << testing::PrintToString(text);
    ASSERT_EQ(sniffer.Encoding() == TextEncoding::kUtf8, utf8 && beyondAscii)
        << testing::PrintToString(text);
  }
}

// A byte order mark counts at the start only; a character is read across the pieces it is cut
// into, however much ASCII follows.
TEST(TextEncodingTest, ReadsAByteOrderMarkAndCharactersAcrossPieces) {
  const std::string longAscii(256, 'a');
  struct Case {
    std::vector<std::string> pieces;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {{"plain ASCII\n"}, TextEncoding::kWindows1252},
      {{"+3 \xBD\n"}, TextEncoding::kWindows1252},
      {{"\xE2\x88\x92"
        "3\n"},
       TextEncoding::kUtf8},
      {{"\xEF\xBB\xBF"
        "+3 \xBD\n"},
       TextEncoding::kUtf8},
      {{"\xEF", "\xBB", "\xBF+3 \xBD\n"}, TextEncoding::kUtf8},
      {{"a\xEF\xBB\xBF"
        "+3 \xBD\n"},
       TextEncoding::kWindows1252},
      {{"\xEF\xBB"}, TextEncoding::kWindows1252},
      {{"+3 \xE2", "\x80", "\x93\n"}, TextEncoding::kUtf8},
      {{"+3 \xE2", longAscii + "\x80\x80"}, TextEncoding::kWindows1252},
  };
  for (const Case& c : cases) {
    EncodingSniffer sniffer;
    for (const std::string& piece : c.pieces) sniffer.Add(piece);
    EXPECT_EQ(sniffer.Encoding(), c.encoding) << testing::PrintToString(c.pieces);
  }
}

TEST(TextEncodingTest, ShowsReportTextAsUtf8) {
  struct Case {
    std::string_view bytes;
    TextEncoding encoding;
    std::string_view utf8;
  };
  const Case cases[] = {
      {"\x96"
       "1 \xBD",
       TextEncoding::kWindows1252,
       "\u2013"
       "1 \u00BD"},
      {"\xE2\x80\x93"
       "1",
       TextEncoding::kUtf8,
       "\u2013"
       "1"},
      {"\xE2\x80", TextEncoding::kUtf8, "\uFFFD\uFFFD"},
      {"a\xFF"
       "b",
       TextEncoding::kUtf8,
       "a\uFFFD"
       "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportTextAsUtf8(c.bytes, c.encoding), c.utf8) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace zqv
