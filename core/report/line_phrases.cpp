#include "core/report/line_phrases.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/report/header_kinds.h"
#include "core/report/usual_header.h"
#include "core/report/value_rules.h"
#include "core/text/phrase_set.h"
#include "core/text/text_ops.h"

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
std::vector<std::string_view> LinePhraseTexts() {
  std::vector<std::string_view> texts(kNoisePhrases.begin(), kNoisePhrases.end());
  for (const HeaderKindInfo& info : kHeaderKinds) texts.push_back(info.keyword);
  return texts;
}

const PhraseSet& LinePhraseSet() {
  static const PhraseSet phrases(LinePhraseTexts(), kCommonText);
  return phrases;
}

constexpr PhraseSet::PhraseMask kNoisePhraseMask =
    (PhraseSet::PhraseMask{1} << kNoisePhrases.size()) - 1;
constexpr PhraseSet::PhraseMask kKeywordPhrases =
    ((PhraseSet::PhraseMask{1} << kHeaderKinds.size()) - 1) << kNoisePhrases.size();

HeaderKind KindOfPhrase(std::size_t phrase) {
  return kHeaderKinds[phrase - kNoisePhrases.size()].kind;
}

constexpr std::array<std::string_view, 2> kValuePrefixes = {kIndexPrefix, kSurrenderPrefix};

// Whether some phrase could begin at the end of `text` and go on in what follows it, where
// only characters that `canFollow` accepts may follow (letter case ignored); a phrase made of
// such characters alone could lie in what follows whole.
bool PhraseCouldGoOnAfter(std::string_view text, bool (*canFollow)(char)) {
  for (const std::string_view phrase : LinePhraseTexts()) {
    for (std::size_t split = 0; split < phrase.size(); ++split) {
      const std::string_view end = phrase.substr(split);
      if (!std::all_of(end.begin(), end.end(), canFollow)) continue;
      if (split == 0 ||
          (split <= text.size() &&
           EqualIgnoringCase(text.data() + text.size() - split, phrase.substr(0, split)))) {
        return true;
      }
    }
  }
  return false;
}

bool IsNoLetter(char c) { return !IsAsciiLetter(c); }

// Whether no phrase can occur in a line made of a value prefix and a verdict, or a prefix and
// a text without letters: neither the prefix nor any prefix and verdict holds one, and none
// can go on from the prefix into a text without letters. Worked out once, from the phrases
// themselves.
bool PlainValueLinesHoldNoPhrase() {
  for (const std::string_view prefix : kValuePrefixes) {
    if (LinePhraseSet().FirstContained(prefix) || PhraseCouldGoOnAfter(prefix, IsNoLetter)) {
      return false;
    }
    for (const std::string_view verdict : kVerdictTexts) {
      if (LinePhraseSet().FirstContained(std::string(prefix).append(verdict))) return false;
    }
  }
  return true;
}

// A value line as reports write them: a prefix, then a figure or a verdict
// ("Determined index(es): +3", "Determined surrender index: Never Surrender").
bool IsPlainValueLine(std::string_view line) {
  // Both prefixes begin with "Determined": most other lines are told by their first byte.
  if (line.empty() || line.front() != 'D') return false;
  static const bool holdsNoPhrase = PlainValueLinesHoldNoPhrase();
  for (const std::string_view prefix : kValuePrefixes) {
    if (!line.starts_with(prefix)) continue;
    const std::string_view rest = line.substr(prefix.size());
    return holdsNoPhrase &&
           (std::none_of(rest.begin(), rest.end(), IsAsciiLetter) ||
            std::find(kVerdictTexts.begin(), kVerdictTexts.end(), rest) != kVerdictTexts.end());
  }
  return false;
}

// Whether a phrase's character could match one in the part of a usual header after its
// lead-in (a hand, a card, " versus ", " up"), letter case ignored.
bool CanFollowLeadIn(char c) {
  return (c >= '0' && c <= '9') || c == ',' ||
         std::string_view(" versupat").find(LowerAscii(c)) != std::string_view::npos;
}

// For each kind, whether its headers written as usual hold its keyword and no other phrase
// before it: the lead-in alone holds that, and no phrase can begin at the lead-in's end or
// after it and go on in what may follow it. Worked out once, from the phrases themselves.
std::array<bool, kHeaderKinds.size()> UsualHeadersHoldTheirKeyword() {
  std::array<bool, kHeaderKinds.size()> holds{};
  for (std::size_t kind = 0; kind < kHeaderKinds.size(); ++kind) {
    const std::string_view leadIn = kHeaderKinds[kind].leadIn;
    if (leadIn.empty()) continue;
    const PhraseSet::StopAndFirst alone =
        LinePhraseSet().FirstBeforeStop(leadIn, kNoisePhraseMask, kKeywordPhrases);
    holds[kind] = !alone.stop && alone.first &&
                  KindOfPhrase(*alone.first) == kHeaderKinds[kind].kind &&
                  !PhraseCouldGoOnAfter(leadIn, CanFollowLeadIn);
  }
  return holds;
}

// Whether the line is a header written as usual; its kind and its hand and card then go into
// `phrases`.
bool FoundAsUsualHeader(std::string_view line, LinePhrases& phrases) {
  if (!line.ends_with(kUsualUp)) return false;
  static const std::array<bool, kHeaderKinds.size()> holds = UsualHeadersHoldTheirKeyword();
  for (std::size_t kind = 0; kind < kHeaderKinds.size(); ++kind) {
    // Two bytes tell most lead-ins apart ("HARD S", "SOFT D", "SPLITTING") before the whole
    // lead-in is compared.
    const std::string_view leadIn = kHeaderKinds[kind].leadIn;
    if (holds[kind] && line.size() > leadIn.size() && leadIn[0] == line[0] &&
        leadIn[5] == line[5]) {
      if (const std::optional<UsualHeader> usual = AsUsual(line, leadIn)) {
        phrases.kind = kHeaderKinds[kind].kind;
        phrases.usual.emplace(*usual);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

LinePhrases FindLinePhrases(std::string_view line) {
  // One object, returned from every path, so that it is built in the caller's place.
  LinePhrases phrases;
  if (IsPlainValueLine(line)) return phrases;  // no phrase, searched or not
  if (FoundAsUsualHeader(line, phrases)) return phrases;
  const PhraseSet::StopAndFirst found =
      LinePhraseSet().FirstBeforeStop(line, kNoisePhraseMask, kKeywordPhrases);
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
