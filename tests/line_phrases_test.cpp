#include "core/report/line_phrases.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "core/text/ascii_case.h"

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

// The search as its rules read, letter case ignored: a line is noise where it holds any noise
// phrase, and a header of the kind of the first keyword (in the keywords' order) it holds.
bool PlainlyNoise(std::string_view line) {
  for (const std::string_view phrase : kNoisePhrases) {
    if (ContainsFolded(line, phrase)) return true;
  }
  return false;
}

HeaderKind PlainKind(std::string_view line) {
  for (const SectionWording& section : kSections) {
    if (ContainsFolded(line, section.keyword)) return section.kind;
  }
  return HeaderKind::kValueLine;
}

// Lines most of which are written as reports write headers and value lines, so that the
// search's shortcut for them is taken, each then changed a little or not: a letter's case, a
// noise phrase or a keyword put in somewhere, a piece cut off or doubled, a space more.
std::string GeneratedLine(std::mt19937& random) {
  const auto pick = [&random](auto& from) { return from[random() % std::size(from)]; };
  constexpr std::string_view kHands[] = {"12", "16", "A,7", "7", "8,8", "T,T", "A", "10", "1,"};
  constexpr std::string_view kCards[] = {"2", "T", "A", "9", "10", "", "X"};
  constexpr std::string_view kFigures[] = {"+3", "-0", "-1.5", "+2 (est.)", "", " ", "\"+1\""};
  std::string line;
  switch (random() % 3) {
    case 0: {
      const SectionWording& section = pick(kSections);
      line.append(section.leadIn.empty() ? section.keyword : section.leadIn)
          .append(pick(kHands))
          .append(random() % 4 ? kUsualVersus : " vs ")
          .append(pick(kCards))
          .append(random() % 4 ? kUsualUp : " up!");
      break;
    }
    case 1:
      line.append(random() % 2 ? kIndexPrefix : kSurrenderPrefix)
          .append(random() % 2 ? pick(kVerdictTexts) : pick(kFigures));
      break;
    default:
      line.append(pick(kFigures));
  }
  const auto at = [&] { return random() % (line.size() + 1); };
  switch (random() % 7) {
    case 0: {
      const std::size_t place = random() % (line.size() + 1);
      if (place < line.size()) line[place] = static_cast<char>(FoldCase(line[place]));
      break;
    }
    case 1:
      line.insert(at(), pick(kNoisePhrases));
      break;
    case 2:
      line.insert(at(), pick(kSections).keyword);
      break;
    case 3:
      line.resize(at());
      break;
    case 4:
      line.insert(at(), 1, ' ');
      break;
    case 5:
      line.append(line);
      break;
    default:
      break;  // as written
  }
  return line;
}

// The search with its shortcuts against the rules read plainly, on lines of every shape near
// the ones the shortcuts take: the same noise and kind, and what a shortcut found (a usual
// header's hand and card, a plain value's prefix and rest) is what the line holds.
TEST(FindLinePhrasesTest, FindsWhatThePlainSearchFindsOnLinesOfEveryShape) {
  std::mt19937 random(20261218);
  int usual = 0;
  int plainValues = 0;
  for (int round = 0; round < 200000; ++round) {
    const std::string line = GeneratedLine(random);
    const LinePhrases found = FindLinePhrases(line);
    ASSERT_EQ(found.noise, PlainlyNoise(line)) << line;
    if (found.noise) {
      ASSERT_TRUE(ContainsFolded(line, NoisePhrase(found))) << line;
      continue;
    }
    ASSERT_EQ(found.kind, PlainKind(line)) << line;
    if (found.usual) {
      ++usual;
      const std::string written = std::string(SectionOf(found.kind).leadIn)
                                      .append(found.usual->hand)
                                      .append(kUsualVersus)
                                      .append(found.usual->card)
                                      .append(kUsualUp);
      ASSERT_EQ(written, line) << "a usual header is its lead-in, hand, card and nothing else";
    }
    if (found.plainValue) {
      ++plainValues;
      const std::string_view prefix = found.plainValue->surrender ? kSurrenderPrefix : kIndexPrefix;
      ASSERT_EQ(std::string(prefix).append(found.plainValue->rest), line);
      if (found.plainValue->verdict) {
        ASSERT_EQ(kVerdictTexts.at(*found.plainValue->verdict), found.plainValue->rest) << line;
      }
    }
  }
  EXPECT_GT(usual, 3000) << "too few lines took the usual header's shortcut";
  EXPECT_GT(plainValues, 10000) << "too few lines took the plain value's shortcut";
}

}  // namespace
}  // namespace zqv
