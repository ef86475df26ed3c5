#include "core/report/header_parser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "core/report/line_phrases.h"
#include "core/text/conversion_error.h"
#include "expect_error.h"

namespace zqv {
namespace {

struct ParsedCase {
  std::string_view line;
  struct {
    int kind, row, col;  // the kind by its code
  } expected;
};

void PrintTo(const ParsedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ParseHeaderTest : public testing::TestWithParam<ParsedCase> {};

TEST_P(ParseHeaderTest, GivesKindRowAndColumn) {
  const HeaderInfo header = ParseHeader(GetParam().line);
  EXPECT_EQ(static_cast<int>(header.kind), GetParam().expected.kind);
  EXPECT_EQ(header.row, GetParam().expected.row);
  EXPECT_EQ(header.col, GetParam().expected.col);
}

INSTANTIATE_TEST_SUITE_P(WorkedReductions, ParseHeaderTest,
                         testing::Values(ParsedCase{"HARD STANDING 16 versus T up", {1, 5, 9}},
                                         ParsedCase{"HARD STANDING 12 versus 2 up", {1, 1, 1}},
                                         ParsedCase{"HARD DOUBLING 9 versus 2 up", {3, 3, 1}},
                                         ParsedCase{"HARD DOUBLING 11 versus A up", {3, 5, 10}},
                                         ParsedCase{"SOFT DOUBLING A,7 versus 6 up", {4, 6, 5}},
                                         ParsedCase{"SPLITTING (DAS) 8,8 versus T up", {5, 7, 9}},
                                         ParsedCase{"SPLITTING (no DAS) A,A versus 2 up",
                                                    {6, 10, 1}},
                                         ParsedCase{"INSURANCE INDEX", {7, 0, 0}}));

INSTANTIATE_TEST_SUITE_P(
    Variants, ParseHeaderTest,
    testing::Values(
        // No keyword: value lines, noise, empty lines.
        ParsedCase{"", {0, 0, 0}}, ParsedCase{"Determined index(es): Always Hit", {0, 0, 0}},
        ParsedCase{"HARD STANDIN 16 versus T up", {0, 0, 0}},
        // Keywords and removals ignore case; card letters do not need to.
        ParsedCase{"hard standing 13 versus 4 up", {1, 2, 3}},
        ParsedCase{"HARD STANDING 16 VERSUS T UP", {1, 5, 9}},
        ParsedCase{"soft doubling a,7 versus 6 up", {4, 6, 5}},
        // "up" and "versus" go wherever they stand, also inside other words.
        ParsedCase{"HARD STANDING 1up6 versus T up", {1, 5, 9}},
        ParsedCase{"HARD STANDING 16versusA", {1, 5, 10}},
        // Soft standing is one row whatever the hand; the card is character 3.
        ParsedCase{"SOFT STANDING 18 versus 9 up", {2, 1, 8}},
        ParsedCase{"SOFT STANDING 19 versus A up", {2, 1, 10}},
        // A two-character hard total, a two-character soft card, and longer texts.
        ParsedCase{"HARD DOUBLING 10 versus T up", {3, 4, 9}},
        ParsedCase{"HARD DOUBLING 7 versus 8 up", {3, 1, 7}},
        ParsedCase{"HARD DOUBLING 9 versus 2 up extra", {3, 3, 1}},
        ParsedCase{"SOFT DOUBLING A,10 versus 2 up", {4, 9, 1}},
        ParsedCase{"SOFT DOUBLING A,2 versus 8 up", {4, 1, 7}},
        ParsedCase{"SPLITTING (DAS) 2,2 versus 7 up", {5, 1, 6}},
        ParsedCase{"SPLITTING (no DAS) T,T versus 5 up", {6, 9, 4}},
        // The first keyword in the fixed order decides.
        ParsedCase{"HARD STANDING 16 versus T up (not SOFT DOUBLING)", {1, 5, 9}},
        ParsedCase{"SOFT STANDING 18 versus 9 up, INSURANCE INDEX", {2, 1, 8}},
        // Out-of-table values are the store's concern, not the parser's.
        ParsedCase{"HARD STANDING 16 versus 10 up", {1, 5, 0}},
        ParsedCase{"HARD STANDING 19 versus 2 up", {1, 8, 1}}));

struct FailingCase {
  std::string_view line;
  std::string_view message;
};

void PrintTo(const FailingCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ParseHeaderErrorTest : public testing::TestWithParam<FailingCase> {};

TEST_P(ParseHeaderErrorTest, StopsWithTheMessage) {
  EXPECT_EQ(test::MessageOf<ConversionError>([] { (void)ParseHeader(GetParam().line); }),
            GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ParseHeaderErrorTest,
    testing::Values(
        FailingCase{"HARD STANDING", "'HA' is not a valid integer value"},
        FailingCase{"HARD STANDING 16 versus t up", "'t' is not a valid integer value"},
        FailingCase{"HARD STANDING 16 versus up", "Range check error"},
        FailingCase{"HARD STANDING 1", "Range check error"},
        FailingCase{"SOFT STANDING 18", "Range check error"},
        FailingCase{"SOFT STANDING 18 versus t up", "'t' is not a valid integer value"},
        FailingCase{"HARD DOUBLING 9", "Range check error"},
        FailingCase{"HARD DOUBLING", "'H' is not a valid integer value"},
        FailingCase{"HARD DOUBLING  versus  up", "Range check error"},
        // Hard and soft doubling cut the text by its length before converting anything: one
        // character has no dealer card, whatever it is.
        FailingCase{"HARD DOUBLING  versus A up", "Range check error"},
        FailingCase{"SOFT DOUBLING A,x versus up", "Range check error"},
        // "versus" goes before "up": here removing "up" first would leave a valid "92".
        FailingCase{"HARD DOUBLING 9 verupsus 2 up", "'v' is not a valid integer value"},
        FailingCase{"SOFT DOUBLING A,7 versus T up", "'T' is not a valid integer value"},
        FailingCase{"SOFT DOUBLING A,7 versus A up", "'A' is not a valid integer value"},
        FailingCase{"SOFT DOUBLING A,A versus 2 up", "'A' is not a valid integer value"},
        FailingCase{"SPLITTING (DAS) 8,8", "Range check error"},
        FailingCase{"SPLITTING (DAS) 8", "Range check error"},
        FailingCase{"SPLITTING (no DAS) 8,8 versus O up", "'O' is not a valid integer value"},
        FailingCase{"SPLITTING (DAS) a,a versus 2 up", "'a' is not a valid integer value"},
        // The pair's card is converted before the dealer's.
        FailingCase{"SPLITTING (DAS) 8,x versus y up", "'x' is not a valid integer value"}));

void ExpectSameParse(const ParsedHeader& parsed, const ParsedHeader& expected) {
  EXPECT_EQ(parsed.info.kind, expected.info.kind);
  EXPECT_EQ(parsed.info.row, expected.info.row);
  EXPECT_EQ(parsed.info.col, expected.info.col);
  EXPECT_EQ(parsed.ignored, expected.ignored);
  ASSERT_EQ(parsed.failure.has_value(), expected.failure.has_value());
  if (parsed.failure) {
    EXPECT_STREQ(parsed.failure->what(), expected.failure->what());
  }
}

// A header written as reports write it is reduced without searching it again, whether its
// hand and card come from the phrase search or not; the outcome must be what reducing it piece
// by piece gives, which a lead-in in other letter case forces.
TEST(ParseHeaderInto, AHeaderWrittenAsUsualParsesAsThePieceByPieceReduction) {
  const auto lowered = [](std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
  };
  const std::string_view hands[] = {"14", "9", "A,7", "8,8", "T,T", "A,A",         "",
                                    ",",  "1", "A",   "T",   "123", "99999999999", "7,"};
  const std::string_view cards[] = {"7", "T", "A", "2", "1", "", "10", "AT", ",", "0"};
  for (const SectionWording& section : kSections) {
    if (section.leadIn.empty()) continue;
    for (const std::string_view hand : hands) {
      for (const std::string_view card : cards) {
        std::string usual(section.leadIn);
        usual.append(hand).append(" versus ").append(card).append(" up");
        std::string other = lowered(section.leadIn);
        other.append(usual.substr(section.leadIn.size()));
        const LinePhrases phrases = FindLinePhrases(usual);
        const LinePhrases otherPhrases = FindLinePhrases(other);
        SCOPED_TRACE(usual);
        ASSERT_EQ(phrases.kind, section.kind);
        ASSERT_TRUE(phrases.usual.has_value());
        ASSERT_EQ(otherPhrases.kind, section.kind);
        ASSERT_FALSE(otherPhrases.usual.has_value());
        ParsedHeader found;
        ParsedHeader piecewise;
        ParseHeaderInto(usual, phrases, found);
        ParseHeaderInto(other, otherPhrases, piecewise);
        ExpectSameParse(found, piecewise);
        if (found.failure) {
          EXPECT_THROW((void)ParseHeader(usual), ConversionError);
        } else {
          const HeaderInfo parsed = ParseHeader(usual);
          EXPECT_EQ(parsed.row, found.info.row);
          EXPECT_EQ(parsed.col, found.info.col);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zqv
