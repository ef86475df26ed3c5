#include "core/text/text_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "core/text/conversion_error.h"
#include "expect_error.h"

namespace zqv {
namespace {

TEST(ReplaceTextTest, ReplacesEveryOccurrenceLeftToRight) {
  struct Case {
    std::string_view text, piece, by, expected;
  };
  const Case cases[] = {
      {"determined index(es): always stand", "Always Stand", "S", "determined index(es): S"},
      {"xUPyupzUp", "up", "", "xyz"},  // removal; the rest keeps its case
      {"aaa", "aa", "b", "ba"},        // matches do not overlap
      {"uupp", "up", "", "up"},        // what is left is not searched again
      {"versusversus", "VERSUS", "", ""},
      {"Always Hit", "Always Stand", "S", "Always Hit"},
      {"", "versus", "", ""},
      // Pieces that start with a non-letter, found up to the text's very end.
      {"a+1", "+1", "", "a"},
      {"+1", "+1", "", ""},
      {"x-1-1", "-1", "", "x"},
      {"(es)(ES)", "(ES)", "", ""},
      {"1 2 ", " ", "", "12"},
  };
  for (const Case& c : cases) {
    std::string text(c.text);
    text.resize(ReplaceText(text, c.piece, c.by));
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// The plain definition, byte by byte, against the search for the piece's first byte: texts of
// every length up to 40, the piece anywhere in them, in any case, beside bytes that differ
// from its letters only above bit 5.
TEST(ReplaceTextTest, AgreesWithThePlainDefinitionAtEveryPlace) {
  const auto plain = [](std::string text, std::string_view piece) {
    // The "C" locale's upper case: the ASCII letters alone.
    const auto same = [](char a, char b) {
      return std::toupper(static_cast<unsigned char>(a)) ==
             std::toupper(static_cast<unsigned char>(b));
    };
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
      if (text.size() - at >= piece.size() &&
          std::equal(piece.begin(), piece.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                     same)) {
        at += piece.size();
      } else {
        result.push_back(text[at++]);
      }
    }
    return result;
  };
  std::mt19937 random(7);
  const std::string_view alphabet = "uUpPvVx \xD5\xF5";  // 0xD5 and 0xF5 differ from U, u by bit 7
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const std::string_view piece : {"up", "UP", "versus", "u"}) {
      std::string replaced = text;
      replaced.resize(ReplaceText(replaced, piece, {}));
      ASSERT_EQ(replaced, plain(text, piece)) << text << " less " << piece;
    }
  }
}

TEST(ReplaceTextTest, RefusesAReplacementLongerThanItsPiece) {
  std::string text = "up";
  EXPECT_THROW((void)ReplaceText(text, "up", "upup"), std::logic_error);
}

TEST(StrToIntTest, AcceptsDecimalAndHexWithSignAndLeadingSpaces) {
  struct Case {
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"0", 0},
      {"16", 16},
      {"  7", 7},
      {"-5", -5},
      {"+5", 5},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0X10", 16},
      {"-$A", -10},
      {"007", 7},
      {"999999999", 999999999},  // the most plain digits taken without an overflow check
      {"0000000012", 12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToIntTest, RejectsAnythingElseNamingTheText) {
  const std::string_view rejected[] = {"",           " ",    "HA",          "t",   "T",  "A",
                                       "1 ",         "5x",   "-",           "$",   "0x", "1.5",
                                       "2147483648", "\xB2", "-2147483649", "- 1", "$G"};
  for (const std::string_view text : rejected) {
    std::string expected = "'";
    expected.append(text).append("' is not a valid integer value");
    EXPECT_EQ(test::MessageOf<ConversionError>([text] { (void)StrToInt(text); }), expected);
  }
}

TEST(CharAtTest, CountsFromOneAndChecksTheEnd) {
  EXPECT_EQ(CharAt("abc", 1), 'a');
  EXPECT_EQ(CharAt("abc", 3), 'c');
  for (const int position : {0, -1, 4}) {
    EXPECT_EQ(test::MessageOf<ConversionError>([position] { (void)CharAt("abc", position); }),
              "Range check error")
        << "read position " << position;
  }
  EXPECT_THROW((void)CharAt("", 1), ConversionError);
}

}  // namespace
}  // namespace zqv
