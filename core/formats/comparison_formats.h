#pragma once

#include <string_view>

#include "core/files/byte_sink.h"
#include "core/formats/result_formats.h"
#include "core/result/comparison.h"

namespace zqv {

// What stands between a differing cell's two sides: an arrow, or with asciiArrow its ASCII form.
inline constexpr std::string_view kArrow = "\u2192";
inline constexpr std::string_view kAsciiArrow = "->";

// How a comparison is written: the reports' names (UTF-8; a name in other bytes is read as
// Windows-1252) and the arrow between a differing cell's two sides.
struct ComparisonNames {
  std::string_view left;
  std::string_view right;
  bool asciiArrow = false;  // "->" rather than U+2192
};

// Writes a comparison in `format`:
//   text  the result text of the right-hand report, a differing cell as "LEFT"→"RIGHT", and a
//         last line "N cells differ"
//   tsv, csv  their layout, a differing cell as LEFT → RIGHT
//   json  {"left": NAME, "right": NAME, "differences": N, "insurance": C, "tables": [...]}, a
//         cell C the common value when both agree, {"left": V, "right": V} when they differ
//   html  the right-hand report's chart, differing cells outlined with both values (the left
//         struck through, the right bold), and a count of differences under each title
// Throws std::invalid_argument for a format that cannot show one (xlsx).
void WriteComparisonAs(ResultFormat format, const Comparison& comparison,
                       const ComparisonNames& names, ByteSink& sink);

// Whether a format can show a comparison.
[[nodiscard]] bool ShowsComparisons(ResultFormat format);

}  // namespace zqv
