#include "core/report/line_phrases.h"

#include <array>

#include "core/report/header_kinds.h"
#include "core/text/phrase_set.h"

namespace zqv {
namespace {

// Letter case is ignored for all of them.
constexpr std::array<std::string_view, 8> kNoisePhrases = {
    "Number of",
    " Adv.:",
    "STAND HIT",
    "DOUBLING NO DOUBLING",
    "SPLITTING NO SPLITTING",
    "          STAND                     HIT",
    "         DOUBLING               NO DOUBLING",
    "         SPLITTING              NO SPLITTING",
};

// What most report lines are made of: value lines, the words of headers, advantage lines,
// and long runs of spaces (column titles, aligned figures). The phrases are recognised by stretches
// of them unlike these.
constexpr std::string_view kCommonText =
    "Determined index(es): +3 Determined surrender index: Always Stand Always Hit Always "
    "Double Never Double Always Split Never Split Always Surrender Never Surrender HARD STANDING "
    "16 versus T up SOFT DOUBLING A,7 versus 6 up SPLITTING (no DAS) 8,8 versus T up TC +1 Stand "
    "Hit -0.51%                                                            ";

// The noise phrases first, then the section keywords in their order: the first phrase a line
// contains is a noise phrase if it has one, else its first keyword.
const PhraseSet& LinePhraseSet() {
  static const PhraseSet phrases = [] {
    std::vector<std::string_view> texts(kNoisePhrases.begin(), kNoisePhrases.end());
    for (const HeaderKindInfo& info : kHeaderKinds) texts.push_back(info.keyword);
    return PhraseSet(texts, kCommonText);
  }();
  return phrases;
}

constexpr PhraseSet::PhraseMask kNoisePhraseMask =
    (PhraseSet::PhraseMask{1} << kNoisePhrases.size()) - 1;
constexpr PhraseSet::PhraseMask kKeywordPhrases =
    ((PhraseSet::PhraseMask{1} << kHeaderKinds.size()) - 1) << kNoisePhrases.size();

HeaderKind KindOfPhrase(std::size_t phrase) {
  return kHeaderKinds[phrase - kNoisePhrases.size()].kind;
}

}  // namespace

LinePhrases FindLinePhrases(std::string_view line) {
  const PhraseSet::StopAndFirst found =
      LinePhraseSet().FirstBeforeStop(line, kNoisePhraseMask, kKeywordPhrases);
  LinePhrases phrases;
  if (found.stop) {
    phrases.noise = true;
    phrases.noisePhrase = static_cast<std::uint8_t>(*found.stop);
  }
  if (found.first) phrases.kind = KindOfPhrase(*found.first);
  return phrases;
}

std::string_view NoisePhrase(const LinePhrases& phrases) {
  return kNoisePhrases.at(phrases.noisePhrase);
}

HeaderKind FindSectionKeyword(std::string_view line) {
  const std::optional<std::size_t> first = LinePhraseSet().FirstContained(line, kKeywordPhrases);
  return first ? KindOfPhrase(*first) : HeaderKind::kValueLine;
}

}  // namespace zqv
