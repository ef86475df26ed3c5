/*
 * Checks how a value line of a report becomes a quoted cell and how such lines are told by their
 * beginning. The two ways of making a cell, RewriteAsCell in the line itself and WriteValueCell
 * into another string, are held to the same results, first on chosen lines and then on thousands
 * of combined ones. For the latter, ByTheRule works out the expected cell by plain search and
 * replacement.
 */
#include "core/report/value_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/report/line_phrases.h"
#include "core/report/report_wording.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

TEST(RewriteAsCellTest, AppliesTheRuleThenQuotesInPlaceOrWrittenFromTheLine) {
  struct Case {
    ValueRule rule;
    std::string_view line, cell;
  };
  // A rule replaces only its own phrases: the surrender rule leaves the index prefix standing, and
  // the insurance rule keeps "Always Hit" in full. The prefix includes one space after its colon,
  // so of the two spaces before +3 one is left in the cell.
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
    // The target starts out longer than the cells expected here, so a write that failed to cut off
    // the old text would show.
    std::string written = R"("an earlier value, longer than any of these")";
    WriteValueCell(written, c.line, FindLinePhrases(c.line).plainValue, c.rule);
    EXPECT_EQ(written, c.cell) << c.line << ", written from the line";
  }
}

// What a value line becomes by the rule as it stands, written plainly: every piece replaced in
// turn wherever it occurs (letter case ignored), then the whole quoted.
std::string ByTheRule(std::string line, ValueRule rule) {
  using Pieces = std::vector<std::pair<std::string_view, std::string_view>>;
  // The order of the pieces counts, since each is looked for in what the ones before it left.
  // Under the standing rule, "Always Determined index(es): Hit" first loses the prefix and becomes
  // "Always Hit", which then becomes "H".
  const Pieces pieces = [rule]() -> Pieces {
    switch (rule) {
      case ValueRule::kStanding:
        return {{kIndexPrefix, ""}, {kAlwaysStand, kStand}, {kAlwaysHit, kHit}};
      case ValueRule::kSurrender:
        return {{kSurrenderPrefix, ""}, {kNeverSurrender, kNever}, {kAlwaysSurrender, kSurrender}};
      case ValueRule::kDoubling:
        return {{kIndexPrefix, ""}, {kAlwaysDouble, kDouble}, {kNeverDouble, kNever}};
      case ValueRule::kSplitting:
        return {{kIndexPrefix, ""}, {kAlwaysSplit, kSplit}, {kNeverSplit, kNever}};
      case ValueRule::kInsurance:
        return {{kIndexPrefix, ""}};
    }
    // Reached only by a rule value outside the five above; the line is then quoted with nothing
    // replaced.
    return {};
  }();
  for (const auto& [piece, by] : pieces) {
    std::string replaced;
    std::size_t at = 0;
    // The search goes on behind the match in the old line, and the result is built apart from it,
    // so a replacement is not searched again for the same piece.
    for (std::size_t found; (found = FindText(line, piece, at)) != std::string::npos;
         at = found + piece.size()) {
      replaced.append(line, at, found - at).append(by);
    }
    // Adds what follows the last match; with no match at is still 0 and the line is copied whole.
    line = replaced.append(line, at);
  }
  std::string quoted = "\"";
  // An inner quote goes in twice, so 5" becomes "5""" with the outer quotes.
  for (const char c : line) quoted.append(c == '"' ? 2 : 1, c);
  return quoted + '"';
}

// Lines of up to three pieces of value lines, as reports write them and otherwise: every way
// of writing a cell gives what the rule gives.
TEST(RewriteAsCellTest, EveryLineOfValueLinePiecesGivesWhatTheRuleGives) {
  // Besides whole phrases the list holds odd letter case, a lone quote and the bare word "Always",
  // so the combinations include phrases that only begin like a known one and phrases that follow
  // each other with nothing between.
  const std::string_view pieces[] = {kIndexPrefix,
                                     kSurrenderPrefix,
                                     "determined INDEX(ES): ",
                                     kAlwaysStand,
                                     "always hit",
                                     kNeverSurrender,
                                     kAlwaysSurrender,
                                     kAlwaysDouble,
                                     kNeverDouble,
                                     kAlwaysSplit,
                                     kNeverSplit,
                                     "+3",
                                     "-0.5",
                                     " ",
                                     "\"",
                                     "x",
                                     "Always"};
  const ValueRule rules[] = {ValueRule::kStanding, ValueRule::kSurrender, ValueRule::kDoubling,
                             ValueRule::kSplitting, ValueRule::kInsurance};
  // The empty line is put in here because the loop below makes lines of at least one piece. With
  // 17 pieces the total is 1 + 17 + 289 + 4913 = 5220 lines, each tried under five rules.
  std::vector<std::string> lines = {""};
  // Holds the lines of exactly one piece fewer than the current length; each round extends these
  // alone, so no sequence of pieces is built twice.
  std::vector<std::string> shorter = {""};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::string> longer;
    for (const std::string& start : shorter) {
      for (const std::string_view piece : pieces) longer.push_back(start + std::string(piece));
    }
    lines.insert(lines.end(), longer.begin(), longer.end());
    // Moving leaves longer without its lines, so they must have been copied into lines before
    // this.
    shorter = std::move(longer);
  }
  for (const ValueRule rule : rules) {
    for (const std::string& line : lines) {
      const std::string expected = ByTheRule(line, rule);
      std::string inPlace = line;
      RewriteAsCell(inPlace, rule);
      ASSERT_EQ(inPlace, expected) << line;
      // Nine bytes of old text are longer than some results, such as the two quotes of an empty
      // cell, and shorter than others, so the target has to both shrink and grow.
      std::string written = "\"earlier\"";
      WriteValueCell(written, line, FindLinePhrases(line).plainValue, rule);
      ASSERT_EQ(written, expected) << line << ", written from the line";
    }
  }
}

TEST(QuoteCellTest, DoublesInnerQuotes) {
  // A lone quote gives four: the opening one, the doubled inner one and the closing one. In the
  // last case three inner quotes become six, and a byte above 127 passes through unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {R"(")", R"("""")"},
      {"a\xE9 b", "\"a\xE9 b\""},
      {R"(a"b""c)", R"("a""b""""c")"},
  };
  // The pair is copied, not bound by reference, because QuoteCell changes text in place and the
  // cases are const.
  for (auto [text, quoted] : cases) {
    const std::string original = text;
    QuoteCell(text);
    EXPECT_EQ(text, quoted) << original;
  }
}

TEST(ValueLineBeginningTest, TellsTheValueAndSurrenderLinesBeginningsLetterCaseIgnored) {
  // Ten bytes decide, so what follows them may be anything, even a byte above 127. 0xC4 is "D"
  // with the top bit set and must not match it. Its literal is split because the "e" after it
  // would otherwise be read as another hex digit.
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
    EXPECT_EQ(kValueLineBeginning.Begins(line), determined) << line;
  }

  // All twenty bytes of "Determined surrender" count here, the space included. Setting bit 5 to
  // ignore letter case would turn a NUL into a space, hence the NUL case; its length is given
  // because a string view made from the bare literal would end at the NUL, after ten bytes.
  const std::pair<std::string_view, bool> surrenderCases[] = {
      {"Determined surrender index: -", true},
      {"DETERMINED SURRENDER", true},
      {"Determined surrendex", false},                         // the last of the twenty bytes
      {"Determined_surrender", false},                         // 0x5F folds into no space
      {std::string_view("Determined\0surrender", 20), false},  // nor does NUL
      {"Determined surrende", false},
      {"Determined index(es): +3", false},
  };
  for (const auto& [line, surrender] : surrenderCases) {
    EXPECT_EQ(kSurrenderLineBeginning.Begins(line), surrender) << line;
  }
}

}  // namespace
}  // namespace zqv
