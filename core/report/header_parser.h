#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/report/report_wording.h"
#include "core/text/conversion_error.h"

namespace zqv {

struct HeaderInfo {
  HeaderKind kind = HeaderKind::kValueLine;
  std::int32_t row = 0;  // 1-based row of the kind's table; not checked against its bounds
  std::int32_t col = 0;  // 1-based column likewise
};

// A header and the report line it stands on.
struct HeaderOnLine {
  HeaderInfo info;
  std::size_t line = 0;
};

// Which table and cell a report line names. Throws ConversionError with "Range check error"
// when the header is too short for the positions its kind reads, or "'<text>' is not a valid
// integer value" when a total or card is not a number.
[[nodiscard]] HeaderInfo ParseHeader(std::string_view line);

// A header parsed once for all who read it: what ParseHeader gives, or the error it throws, and
// what it leaves unread of a header of kinds 1 to 6: the reduced text after the last character
// its kind's rule reads ("(rerun)" of "HARD STANDING 16 versus T up (rerun)"), empty when it
// reads them all; where it leaves some, the whole reduced text too. Both as messages quote
// them (ShortenedLine), so that a line of any length costs no more to describe.
struct ParsedHeader {
  HeaderInfo info;
  std::optional<ConversionError> failure;
  std::string ignored;
  std::string reduced;  // only where `ignored` is not empty
};

// A header of a kind reduced as its parse reduces it: its lead-in, "versus", "up" and every
// space removed, in that order ("16T" of "HARD STANDING 16 versus T up").
[[nodiscard]] std::string ReducedHeader(std::string_view line, HeaderKind kind);

// Parses a line whose phrases are found already (FindLinePhrases; a header written as usual is
// not looked at again) into `parsed`, whose storage is reused from one header to the next.
struct LinePhrases;
void ParseHeaderInto(std::string_view line, const LinePhrases& phrases, ParsedHeader& parsed);

}  // namespace zqv
