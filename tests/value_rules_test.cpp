#include "core/report/value_rules.h"

#include <gtest/gtest.h>

namespace zqv {
namespace {

TEST(RewriteAsCellTest, AppliesTheRuleThenQuotesInPlaceOrWrittenFromTheLine) {
  struct Case {
    ValueRule rule;
    std::string_view line, cell;
  };
  const Case cases[] = {
      {ValueRule::kStanding, "Determined index(es): 0", R"("0")"},
      {ValueRule::kStanding, "determined index(es): always stand", R"("S")"},
      {ValueRule::kStanding, "Determined index(es): Always Hit", R"("H")"},
      {ValueRule::kStanding, "Determined index(es):  +3 ", R"(" +3 ")"},  // spaces stay
      {ValueRule::kStanding, "Determined index(es): Never Double", R"("Never Double")"},
      {ValueRule::kSurrender, "Determined surrender index: Always Surrender", R"("Sur")"},
      {ValueRule::kSurrender, "Determined surrender index: never surrender", R"("-")"},
      {ValueRule::kSurrender, "Determined surrender index: +4", R"("+4")"},
      {ValueRule::kSurrender, "Determined index(es): 0", R"("Determined index(es): 0")"},
      {ValueRule::kDoubling, "Determined index(es): Always Double", R"("D")"},
      {ValueRule::kDoubling, "Never Double", R"("-")"},  // no prefix needed
      {ValueRule::kSplitting, "Determined index(es): Always Split", R"("P")"},
      {ValueRule::kSplitting, "Determined index(es): NEVER SPLIT", R"("-")"},
      {ValueRule::kInsurance, "Determined index(es): +3", R"("+3")"},
      {ValueRule::kInsurance, "Determined index(es): Always Hit", R"("Always Hit")"},
      {ValueRule::kInsurance, R"(Determined index(es): 5 "approx")", R"("5 ""approx""")"},
      {ValueRule::kStanding, "", R"("")"},
      {ValueRule::kStanding, "Always Stand, Always Hit", R"("S, H")"},
      {ValueRule::kStanding, "Determined index(es): Always Hit Always Stand", R"("H S")"},
      {ValueRule::kSplitting, "Determined index(es): Never Split ", R"("- ")"},
      {ValueRule::kSplitting, R"(Determined index(es): 5")", R"("5""")"},
      {ValueRule::kDoubling, "Determined index(es): ", R"("")"},
      // The prefix again after the prefix: every occurrence goes.
      {ValueRule::kStanding, "Determined index(es): determined INDEX(ES): -1", R"("-1")"},
      {ValueRule::kSurrender, "Determined surrender index: Determined surrender index: ", R"("")"},
  };
  for (const Case& c : cases) {
    std::string cell(c.line);
    RewriteAsCell(cell, c.rule);
    EXPECT_EQ(cell, c.cell) << c.line;
    std::string written = R"("an earlier value, longer than any of these")";
    WriteValueCell(written, c.line, c.rule);
    EXPECT_EQ(written, c.cell) << c.line << ", written from the line";
  }
}

TEST(QuoteCellTest, DoublesInnerQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {R"(")", R"("""")"},
      {"a\xE9 b", "\"a\xE9 b\""},
      {R"(a"b""c)", R"("a""b""""c")"},
  };
  for (auto [text, quoted] : cases) {
    const std::string original = text;
    QuoteCell(text);
    EXPECT_EQ(text, quoted) << original;
  }
}

TEST(IsDeterminedLineTest, TellsTheValueAndSurrenderLinesBeginningsLetterCaseIgnored) {
  const std::pair<std::string_view, bool> cases[] = {
      {"Determined index(es): +3", true},
      {"DETERMINED", true},
      {"determinED surrender index: -", true},
      {"Determine", false},  // too short
      {"Determinex index(es): +3", false},
      {"Determ1ned", false},
      {"\xC4"
       "etermined",
       false},  // no byte above 127 folds into a letter
      {"Determined\x8A", true},
      {" Determined", false},
  };
  for (const auto& [line, determined] : cases) {
    EXPECT_EQ(IsDeterminedLine(line), determined) << line;
  }

  const std::pair<std::string_view, bool> surrenderCases[] = {
      {"Determined surrender index: -", true}, {"DETERMINED SURRENDER", true},
      {"Determined surrendex", false},  // the last of the twenty bytes
      {"Determined_surrender", false},  // 0x5F folds into no space
      {"Determined surrende", false},          {"Determined index(es): +3", false},
  };
  for (const auto& [line, surrender] : surrenderCases) {
    EXPECT_EQ(IsDeterminedSurrenderLine(line), surrender) << line;
  }
}

}  // namespace
}  // namespace zqv
