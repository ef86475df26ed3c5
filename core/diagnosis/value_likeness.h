#pragma once

#include <optional>
#include <string_view>

namespace zqv {

// What a line read as a value holds of the report's own text, where it holds some: it is then
// no value a person wrote but a piece of the report in a value's place, and its cell reads
// wrong. A value as a person writes it ("+3", "-0", "+3.5", "+3 to +5", "+1, +4", "+2 (est.)",
// "n/a", "none", "?", a verdict, short or whole) holds none.
enum class ReportText {
  kSpaces,         // nothing but spaces, tabs or non-breaking spaces
  kOtherPrefix,    // the value line's prefix spelled otherwise, or cut short
  kSurrenderLine,  // a surrender line, where an entry's index belongs
  kIndexLine,      // an entry's index line, where a surrender line belongs
  kNoiseLine,      // a noise line written otherwise: a hand count, column titles, advantages
  kCutVerdict,     // the beginning of a verdict alone ("Alw")
  kWords,          // words and no figure, three words or more ("End of report")
};

// `prefix`: the prefix the line's rule removes, kIndexPrefix or kSurrenderPrefix. Lines that
// look like headers are told by LooksLikeHeader (header_likeness.h).
[[nodiscard]] std::optional<ReportText> ReportTextIn(std::string_view line,
                                                     std::string_view prefix);

// Whether the line, short of what it begins, reads as the beginning of a line reports write, cut
// off: of a noise line ("Number of hands pl", "TC +1  Stand Ad", "         DOUBLING    NO DOUB"),
// a header ("HARD STAN"), a value line or a verdict ("Determined surrender in", "Alw"), however
// short. Only a last line may be cut so.
[[nodiscard]] bool ReadsAsCutOff(std::string_view line);

}  // namespace zqv
