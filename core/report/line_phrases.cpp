#include "core/report/line_phrases.h"

#include <algorithm>
#include <array>

#include "core/text/phrase_set.h"

namespace zqv {
namespace {

// The noise phrases first, then the section keywords in their order: the first phrase a line
// contains is a noise phrase if it has one, else its first keyword.
constexpr auto kLinePhrases = [] {
  std::array<std::string_view, kNoisePhrases.size() + kSections.size()> phrases{};
  const auto keywordsAt = std::copy(kNoisePhrases.begin(), kNoisePhrases.end(), phrases.begin());
  std::transform(kSections.begin(), kSections.end(), keywordsAt,
                 [](const SectionWording& section) { return section.keyword; });
  return phrases;
}();

constexpr PhraseSet::PhraseMask kNoisePhraseMask =
    (PhraseSet::PhraseMask{1} << kNoisePhrases.size()) - 1;
constexpr PhraseSet::PhraseMask kKeywordPhrases =
    ((PhraseSet::PhraseMask{1} << kSections.size()) - 1) << kNoisePhrases.size();

const PhraseSet& LinePhraseSet() {
  // The phrases are recognised by stretches of them unlike what most lines are made of.
  static const PhraseSet phrases(kLinePhrases, kCommonReportText);
  return phrases;
}

HeaderKind KindOfPhrase(std::size_t phrase) {
  return kSections[phrase - kNoisePhrases.size()].kind;
}

constexpr std::array<std::string_view, 2> kValuePrefixes = {kIndexPrefix, kSurrenderPrefix};

// Which bytes may stand where: for each byte value, whether it may.
using ByteSet = std::array<bool, 256>;

template <typename May>
constexpr ByteSet BytesThat(May may) {
  ByteSet set{};
  for (std::size_t byte = 0; byte < set.size(); ++byte) set[byte] = may(static_cast<char>(byte));
  return set;
}

// What a plain value line's figure may hold.
constexpr bool CanBeInAFigure(char c) { return !IsAsciiLetter(c) && c != '"'; }

// What may follow a usual header's lead-in: its hand and card, " versus " and " up".
constexpr ByteSet kCanFollowALeadIn = BytesThat([](char c) {
  const std::string_view one(&c, 1);
  return IsHandOrCard(one) || ContainsFolded(kUsualVersus, one) || ContainsFolded(kUsualUp, one);
});
constexpr ByteSet kCanBeInAFigure = BytesThat(CanBeInAFigure);

// ---- What the shortcuts below rest on, proved from the phrases themselves when this compiles.

// Whether `phrase` occurs in `first` followed directly by `second`, letter case ignored.
constexpr bool ContainsAcross(std::string_view first, std::string_view second,
                              std::string_view phrase) {
  if (ContainsFolded(first, phrase) || ContainsFolded(second, phrase)) return true;
  for (std::size_t split = 1; split < phrase.size(); ++split) {
    if (split <= first.size() && phrase.size() - split <= second.size() &&
        StartsWithFolded(first.substr(first.size() - split), phrase.substr(0, split)) &&
        StartsWithFolded(second, phrase.substr(split))) {
      return true;
    }
  }
  return false;
}

// Whether some phrase could begin at the end of `text`, or after it, and go on in what follows
// it, where only the bytes of `canFollow` may follow (in either letter case).
constexpr bool PhraseCouldGoOnAfter(std::string_view text, const ByteSet& canFollow) {
  for (const std::string_view phrase : kLinePhrases) {
    for (std::size_t split = 0; split < phrase.size(); ++split) {
      const std::string_view end = phrase.substr(split);
      if (!std::all_of(end.begin(), end.end(), [&canFollow](char c) {
            return canFollow[static_cast<unsigned char>(c)] ||
                   canFollow[static_cast<unsigned char>(OtherCase(c))];
          })) {
        continue;
      }
      if (split == 0 || (split <= text.size() && StartsWithFolded(text.substr(text.size() - split),
                                                                  phrase.substr(0, split)))) {
        return true;
      }
    }
  }
  return false;
}

// A plain value line holds no phrase: neither its prefix nor any prefix and verdict holds one,
// and none can go on from the prefix into a figure.
constexpr bool PlainValueLinesHoldNoPhrase() {
  for (const std::string_view prefix : kValuePrefixes) {
    if (PhraseCouldGoOnAfter(prefix, kCanBeInAFigure)) return false;
    for (const std::string_view phrase : kLinePhrases) {
      if (ContainsFolded(prefix, phrase)) return false;
      for (const std::string_view verdict : kVerdictTexts) {
        if (ContainsAcross(prefix, verdict, phrase)) return false;
      }
    }
  }
  return kIndexPrefix.front() == kSurrenderPrefix.front();  // FoundAsPlainValue's first test
}
static_assert(PlainValueLinesHoldNoPhrase(),
              "a value line as reports write it holds no noise phrase and no keyword");

// A usual header holds its own keyword first and no other phrase before it: its lead-in holds
// no noise phrase, its own keyword is the first keyword it holds, and no phrase can begin at
// the lead-in's end or after it and go on in what may follow it.
constexpr bool UsualHeadersHoldTheirKeyword() {
  for (const SectionWording& section : kSections) {
    if (section.leadIn.empty()) continue;  // no header of this kind is written as usual
    if (std::any_of(kNoisePhrases.begin(), kNoisePhrases.end(), [&](std::string_view phrase) {
          return ContainsFolded(section.leadIn, phrase);
        })) {
      return false;
    }
    const auto first = std::find_if(kSections.begin(), kSections.end(), [&](const auto& other) {
      return ContainsFolded(section.leadIn, other.keyword);
    });
    if (first == kSections.end() || first->kind != section.kind ||
        PhraseCouldGoOnAfter(section.leadIn, kCanFollowALeadIn)) {
      return false;
    }
  }
  return true;
}
static_assert(UsualHeadersHoldTheirKeyword(),
              "a header as reports write it holds its own keyword first, and no noise phrase");

// ---- The shortcuts.

// Whether the line is a value line as reports write it, told by its first byte and prefix
// alone; what it is then goes into `phrases`. Written there in place, not returned: a small
// object copied just after its bytes were written stalls the processor's store forwarding on
// every value line (a quarter of a dense report's time, on this project's machine).
bool FoundAsPlainValue(std::string_view line, LinePhrases& phrases) {
  if (line.empty() || line.front() != kIndexPrefix.front()) return false;
  for (const std::string_view prefix : kValuePrefixes) {
    if (!line.starts_with(prefix)) continue;
    const std::string_view rest = line.substr(prefix.size());
    std::optional<std::size_t> verdict;
    if (!std::all_of(rest.begin(), rest.end(), CanBeInAFigure)) {
      const auto found = std::find(kVerdictTexts.begin(), kVerdictTexts.end(), rest);
      if (found == kVerdictTexts.end()) return false;
      verdict = static_cast<std::size_t>(found - kVerdictTexts.begin());
    }
    PlainValue& plain = phrases.plainValue.emplace();
    plain.surrender = prefix == kSurrenderPrefix;
    plain.rest = rest;
    plain.verdict = verdict;
    return true;
  }
  return false;
}

// Whether the line is a header written as usual; its kind and its hand and card then go into
// `phrases`.
bool FoundAsUsualHeader(std::string_view line, LinePhrases& phrases) {
  if (!line.ends_with(kUsualUp)) return false;
  for (const SectionWording& section : kSections) {
    // Two bytes tell most lead-ins apart ("HARD S", "SOFT D", "SPLITTING") before the whole
    // lead-in is compared.
    const std::string_view leadIn = section.leadIn;
    if (line.size() > leadIn.size() && leadIn.size() > 5 && leadIn[0] == line[0] &&
        leadIn[5] == line[5]) {
      if (AsUsualInto(line, leadIn, phrases.usual.emplace())) {
        phrases.kind = section.kind;
        return true;
      }
      phrases.usual.reset();
    }
  }
  return false;
}

}  // namespace

void FindLinePhrasesInto(std::string_view line, LinePhrases& phrases) {
  // Only what tells the parts apart is reset: a whole new object would be zeroed, line by line.
  phrases.noise = false;
  phrases.noisePhrase = 0;
  phrases.kind = HeaderKind::kValueLine;
  phrases.usual.reset();
  phrases.plainValue.reset();
  if (FoundAsPlainValue(line, phrases)) return;  // no phrase, searched or not
  if (FoundAsUsualHeader(line, phrases)) return;
  const PhraseSet::StopAndFirst found =
      LinePhraseSet().FirstBeforeStop(line, kNoisePhraseMask, kKeywordPhrases);
  if (found.stop) {
    phrases.noise = true;
    phrases.noisePhrase = static_cast<std::uint8_t>(*found.stop);
  }
  if (found.first) phrases.kind = KindOfPhrase(*found.first);
}

LinePhrases FindLinePhrases(std::string_view line) {
  LinePhrases phrases;
  FindLinePhrasesInto(line, phrases);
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
