#include "core/text/phrase_set.h"

#include <gtest/gtest.h>

#include <random>

namespace zqv {
namespace {

const PhraseSet kKeywords{"HARD STANDING",  "SOFT STANDING",   "HARD DOUBLING",
                          "SOFT DOUBLING",  "SPLITTING (DAS)", "SPLITTING (no DAS)",
                          "INSURANCE INDEX"};

TEST(PhraseSetTest, FindsTheFirstPhraseOfTheListWhereverItStands) {
  struct Case {
    std::string_view text;
    std::optional<std::size_t> first;
  };
  const Case cases[] = {
      {"hard standing 13 versus 4 up", 0},
      {"x SPLITTING (no DAS) A,A", 5},  // not SPLITTING (DAS)
      {"INSURANCE INDEX, SOFT DOUBLING and HARD STANDING", 0},
      {"soft doubling A,7 ... Soft Standing", 1},
      {"ends in SOFT STANDIN", std::nullopt},
      {"", std::nullopt},
      {"H\xC1RD STANDING", std::nullopt},  // bytes above 127 never fold to ASCII letters
      {"HARD STANDING", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kKeywords.FirstContained(c.text), c.first) << c.text;
  }
}

// 32 phrases, one for each bit of a PhraseMask: the last is found as well as the first, each
// alone by its own bit; a 33rd is refused.
TEST(PhraseSetTest, HoldsThirtyTwoPhrasesAndNoMore) {
  std::vector<std::string> texts;
  for (int i = 0; i < 33; ++i) texts.push_back("phrase " + std::to_string(100 + i));
  std::vector<std::string_view> phrases(texts.begin(), texts.end());
  const PhraseSet full(std::span<const std::string_view>(phrases.data(), 32));
  EXPECT_EQ(full.FirstContained("a PHRASE 131 here"), 31u);
  EXPECT_EQ(full.FirstContained("phrase 100"), 0u);
  EXPECT_EQ(full.FirstContained("phrase 131", PhraseSet::PhraseMask{1} << 31), 31u);
  EXPECT_EQ(full.FirstContained("phrase 131", ~(PhraseSet::PhraseMask{1} << 31)), std::nullopt);
  EXPECT_EQ(full.FirstContained("phrase 132"), std::nullopt);
  EXPECT_THROW(PhraseSet(std::span<const std::string_view>(phrases)), std::logic_error);
}

TEST(PhraseSetTest, LooksOnlyForThePhrasesAskedFor) {
  const PhraseSet::PhraseMask splittingOnly = 0b110000;
  EXPECT_EQ(kKeywords.FirstContained("HARD STANDING, SPLITTING (no DAS)", splittingOnly), 5u);
  EXPECT_EQ(kKeywords.FirstContained("HARD STANDING", splittingOnly), std::nullopt);
}

// The plain definition: upper-case both, then look for each phrase asked for in list order.
std::optional<std::size_t> Reference(const std::vector<std::string>& phrases, std::string_view text,
                                     PhraseSet::PhraseMask among) {
  auto upper = [](std::string_view s) {
    std::string u(s);
    for (char& c : u) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return u;
  };
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    if ((among >> i & 1) != 0 && upper(text).find(upper(phrases[i])) != std::string::npos) {
      return i;
    }
  }
  return std::nullopt;
}

// Random texts made of pieces that form the phrases, or almost do, searched for all phrases
// and for every other one.
void ExpectAgreementOnRandomText(const std::vector<std::string>& phrases, const PhraseSet& set,
                                 const std::vector<std::string>& pieces) {
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t n = random() % 14; n > 0; --n) text += pieces[random() % pieces.size()];
    for (const PhraseSet::PhraseMask among : {~0u, 0b01010101u}) {
      ASSERT_EQ(set.FirstContained(text, among), Reference(phrases, text, among))
          << '"' << text << '"' << among;
    }
  }
}

TEST(PhraseSetTest, AgreesWithThePlainDefinitionOnRandomText) {
  // "  ab  " is recognised by a stretch inside it, away from its double spaces.
  ExpectAgreementOnRandomText({"aab", "Ab", " a:", "bba b", "bB", "  ab  "},
                              PhraseSet({"aab", "Ab", " a:", "bba b", "bB", "  ab  "}, "    "),
                              {"a", "A", "b", "B", " ", ":", "\xE1"});
  ExpectAgreementOnRandomText(
      {"Number of", " Adv.:", "STAND HIT", "          STAND                     HIT",
       "HARD STANDING", "SPLITTING (DAS)", "SPLITTING (no DAS)"},
      PhraseSet({"Number of", " Adv.:", "STAND HIT", "          STAND                     HIT",
                 "HARD STANDING", "SPLITTING (DAS)", "SPLITTING (no DAS)"},
                "Determined index(es):     "),
      {"number", " of", "Adv.:", " ", "     ", "STAND", " HIT", "hard", " standing", "SPLITTING",
       " (DAS)", " (no DAS)", "x", "A", "S"});
}

}  // namespace
}  // namespace zqv
