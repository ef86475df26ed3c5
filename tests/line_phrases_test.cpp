#include "core/report/line_phrases.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zqv {
namespace {

// Value lines and headers as reports write them are told without a search; each of these
// must come out as the search finds it: a figure or a verdict after a value line's prefix, a
// hand and a card around "versus" after a lead-in; anything more is searched.
TEST(FindLinePhrasesTest, ValueLinesAsWrittenAndOtherwise) {
  struct Case {
    std::string_view line;
    bool noise;
    HeaderKind kind;
  };
  const Case cases[] = {
      {"Determined index(es): +3", false, HeaderKind::kValueLine},
      {"Determined index(es): -0.5", false, HeaderKind::kValueLine},
      {"Determined index(es): Always Hit", false, HeaderKind::kValueLine},
      {"Determined surrender index: Never Surrender", false, HeaderKind::kValueLine},
      {"Determined index(es): +3 Number of", true, HeaderKind::kValueLine},
      {"Determined index(es): Always Hit  Adv.:", true, HeaderKind::kValueLine},
      {"Determined index(es): HARD STANDING 12 versus 2 up", false, HeaderKind::kHardStanding},
      {"Determined index(es): insurance index", false, HeaderKind::kInsurance},
      {"determined index(es): +3", false, HeaderKind::kValueLine},
      {"HARD STANDING 12 versus 2 up", false, HeaderKind::kHardStanding},
      {"SOFT STANDING A,7 versus T up", false, HeaderKind::kSoftStanding},
      {"HARD DOUBLING 11 versus A up", false, HeaderKind::kHardDoubling},
      {"SOFT DOUBLING A,7 versus 5 up", false, HeaderKind::kSoftDoubling},
      {"SPLITTING (DAS) 8,8 versus 6 up", false, HeaderKind::kSplittingDas},
      {"SPLITTING (no DAS) 8,8 versus 6 up", false, HeaderKind::kSplittingNoDas},
      {"SOFT DOUBLING A,7 versus 5 up Number of", true, HeaderKind::kSoftDoubling},
      {"HARD STANDING 12 STAND HIT versus 2 up", true, HeaderKind::kHardStanding},
      {"HARD STANDING 12 versus 2 Number of up", true, HeaderKind::kHardStanding},
      {"SOFT STANDING A,7 versus SPLITTING (DAS) up", false, HeaderKind::kSoftStanding},
      {"SPLITTING (no DAS) HARD STANDING versus 6 up", false, HeaderKind::kHardStanding},
  };
  for (const Case& c : cases) {
    const LinePhrases found = FindLinePhrases(c.line);
    EXPECT_EQ(found.noise, c.noise) << c.line;
    EXPECT_EQ(found.kind, c.kind) << c.line;
  }
}

}  // namespace
}  // namespace zqv
