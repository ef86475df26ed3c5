#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/conversion_error.h"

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

struct HeaderInfo {
  HeaderKind kind = HeaderKind::kValueLine;
  std::int32_t row = 0;  // 1-based row of the kind's table; not checked against its bounds
  std::int32_t col = 0;  // 1-based column likewise
};

// Which table and cell a report line names. Throws ConversionError with "Range check error"
// when the header is too short for the positions its kind reads, or "'<text>' is not a valid
// integer value" when a total or card is not a number.
[[nodiscard]] HeaderInfo ParseHeader(std::string_view line);

// The same for a line whose first section keyword is known already (FindSectionKeyword's
// answer), so that a line searched once for everything is not searched again.
[[nodiscard]] HeaderInfo ParseHeader(std::string_view line, HeaderKind keywordKind);

// The same for a line whose phrases are found already: a header written as usual is not looked
// at again.
struct LinePhrases;
[[nodiscard]] HeaderInfo ParseHeader(std::string_view line, const LinePhrases& phrases);

// A header parsed once for all who read it: what ParseHeader gives, or the error it throws, and
// what it leaves unread of a header of kinds 1 to 6: the reduced text after the last character
// its kind's rule reads ("(rerun)" of "HARD STANDING 16 versus T up (rerun)"), empty when it
// reads them all.
struct ParsedHeader {
  HeaderInfo info;
  std::optional<ConversionError> failure;
  std::string ignored;
};
// Parses into `parsed`, whose storage is reused from one header to the next.
void ParseHeaderInto(std::string_view line, HeaderKind keywordKind, ParsedHeader& parsed);

// The same for a line whose phrases are found already.
void ParseHeaderInto(std::string_view line, const LinePhrases& phrases, ParsedHeader& parsed);

}  // namespace zqv
