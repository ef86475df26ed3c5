#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/text/ascii_case.h"

// How strategy-index reports write their lines: every word the conversion and its diagnosis
// look for, in one place. The header parser, the phrase search, the value rules and the
// diagnosis all read them from here; letter case is ignored wherever they are looked for.
namespace zqv {

// The section a header line opens; the value line below it goes to that section's table.
enum class HeaderKind : std::int32_t {
  kValueLine = 0,  // no header: a value line, or anything else
  kHardStanding = 1,
  kSoftStanding = 2,
  kHardDoubling = 3,
  kSoftDoubling = 4,
  kSplittingDas = 5,
  kSplittingNoDas = 6,
  kInsurance = 7,
};

// A header's keyword, searched anywhere in a line, and the lead-in removed first when the
// header is reduced to its hand and card.
struct SectionWording {
  HeaderKind kind;
  std::string_view keyword;
  std::string_view leadIn;
};

// In the order the keywords are tested: the first keyword a line contains decides its kind.
inline constexpr std::array<SectionWording, 7> kSections = {{
    {HeaderKind::kHardStanding, "HARD STANDING", "HARD STANDING "},
    {HeaderKind::kSoftStanding, "SOFT STANDING", "SOFT STANDING "},
    {HeaderKind::kHardDoubling, "HARD DOUBLING", "HARD DOUBLING "},
    {HeaderKind::kSoftDoubling, "SOFT DOUBLING", "SOFT DOUBLING A,"},
    {HeaderKind::kSplittingDas, "SPLITTING (DAS)", "SPLITTING (DAS) "},
    {HeaderKind::kSplittingNoDas, "SPLITTING (no DAS)", "SPLITTING (no DAS) "},
    {HeaderKind::kInsurance, "INSURANCE INDEX", ""},  // not reduced
}};

// The wording of a section; not for HeaderKind::kValueLine, which opens none.
[[nodiscard]] constexpr const SectionWording& SectionOf(HeaderKind kind) {
  return kSections.at(static_cast<std::size_t>(kind) - 1);
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kSections.size(); ++i) {
        if (static_cast<std::size_t>(kSections[i].kind) != i + 1) return false;
      }
      return true;
    }(),
    "the sections are in the order of their kinds' codes, so that SectionOf can index them");

// What a header's reduction removes after the lead-in, wherever it stands in the line.
inline constexpr std::string_view kVersus = "versus";
inline constexpr std::string_view kUp = "up";

// A header as reports write it: "<lead-in><hand> versus <card> up".
inline constexpr std::string_view kUsualVersus = " versus ";
inline constexpr std::string_view kUsualUp = " up";

// What hands and cards are written with: digits, the comma between two cards, "A" and "T".
inline constexpr std::string_view kHandAndCardCharacters = "0123456789,AT";

// Every header is tested: a table, not a search of the characters.
inline constexpr std::array<bool, 256> kIsHandOrCardCharacter = [] {
  std::array<bool, 256> characters{};
  for (const char c : kHandAndCardCharacters) characters[static_cast<unsigned char>(c)] = true;
  return characters;
}();

[[nodiscard]] constexpr bool IsHandOrCard(std::string_view text) {
  for (const char c : text) {
    if (!kIsHandOrCardCharacter[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// How value lines begin: an entry's index, and a hard-standing entry's surrender index.
inline constexpr std::string_view kIndexPrefix = "Determined index(es): ";
inline constexpr std::string_view kSurrenderPrefix = "Determined surrender index: ";

// What every value line and every surrender line begins with, as the pairing tells them from
// other lines: the prefixes' first word, and their words up to "surrender".
inline constexpr std::string_view kValueLineStart = "Determined";
inline constexpr std::string_view kSurrenderLineStart = "Determined surrender";
inline constexpr FoldedPrefix<kValueLineStart.size()> kValueLineBeginning{kValueLineStart};
inline constexpr FoldedPrefix<kSurrenderLineStart.size()> kSurrenderLineBeginning{
    kSurrenderLineStart};
// Advantage lines, which are noise, begin with a true count ("TC +2", "TC -1", "TC 0") and
// stand under a column titled "Adv.:".
inline constexpr std::string_view kTrueCountLead = "TC ";
inline constexpr std::string_view kPositiveTrueCountLead = "TC +";
inline constexpr std::string_view kAdvantageTitle = " Adv";

// What people write in a header for what reports write: "vs" for "versus", "10" for the ten
// "T"; a soft hand's lead-in ends in its ace and comma ("A,").
inline constexpr std::string_view kVersusShortened = "vs";
inline constexpr std::string_view kTenWritten = "10";
inline constexpr std::string_view kTenCard = "T";
inline constexpr std::string_view kAceAndComma = "A,";

// The word a surrender line holds somewhere, however it begins.
inline constexpr std::string_view kSurrenderWord = "surrender";

static_assert(kIndexPrefix.starts_with(kValueLineStart) &&
              kSurrenderPrefix.starts_with(kSurrenderLineStart) &&
              kSurrenderLineStart.starts_with(kValueLineStart) &&
              ContainsFolded(kSurrenderLineStart, kSurrenderWord));

// The verdicts a value line gives instead of a figure, and the short forms a cell gives them.
inline constexpr std::string_view kAlwaysStand = "Always Stand";
inline constexpr std::string_view kAlwaysHit = "Always Hit";
inline constexpr std::string_view kNeverSurrender = "Never Surrender";
inline constexpr std::string_view kAlwaysSurrender = "Always Surrender";
inline constexpr std::string_view kAlwaysDouble = "Always Double";
inline constexpr std::string_view kNeverDouble = "Never Double";
inline constexpr std::string_view kAlwaysSplit = "Always Split";
inline constexpr std::string_view kNeverSplit = "Never Split";
inline constexpr std::array<std::string_view, 8> kVerdictTexts = {
    kAlwaysStand,  kAlwaysHit,   kNeverSurrender, kAlwaysSurrender,
    kAlwaysDouble, kNeverDouble, kAlwaysSplit,    kNeverSplit};

inline constexpr std::string_view kStand = "S";
inline constexpr std::string_view kHit = "H";
inline constexpr std::string_view kDouble = "D";
inline constexpr std::string_view kSplit = "P";
inline constexpr std::string_view kSurrender = "Sur";
inline constexpr std::string_view kNever = "-";
inline constexpr std::array<std::string_view, 6> kVerdicts = {kStand, kHit,       kDouble,
                                                              kSplit, kSurrender, kNever};

// Lines that hold one of these anywhere are noise, dropped before anything else: column titles,
// advantage lines and hand counts.
inline constexpr std::array<std::string_view, 8> kNoisePhrases = {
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
// and long runs of spaces (column titles, aligned figures).
inline constexpr std::string_view kCommonReportText =
    "Determined index(es): +3 Determined surrender index: Always Stand Always Hit Always "
    "Double Never Double Always Split Never Split Always Surrender Never Surrender HARD STANDING "
    "16 versus T up SOFT DOUBLING A,7 versus 6 up SPLITTING (no DAS) 8,8 versus T up TC +1 Stand "
    "Hit -0.51%                                                            ";

// The line that ends a report's preamble begins with this: everything up to the last such line
// is dropped.
inline constexpr char kPreambleMark = '*';

}  // namespace zqv
