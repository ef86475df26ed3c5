#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/files/byte_sink.h"
#include "core/result/result_formats.h"
#include "core/result/result_model.h"

namespace zqv {

// Two results compared cell by cell, over the insurance index and every table. A cell is the
// same in both when neither has an entry, or both have one with the same text, exactly (letter
// case and spaces count); a cell with no entry on one side differs from a value on the other.
// Each report is converted alone, as it would be on its own, and the models compared. The
// comparison refers to both models, which must outlive it.
class Comparison {
 public:
  Comparison(const ResultModel& left, const ResultModel& right);

  [[nodiscard]] const ResultModel& Left() const { return left_; }
  [[nodiscard]] const ResultModel& Right() const { return right_; }

  // For a cell of the right-hand model: its left-hand counterpart, and whether the two differ.
  [[nodiscard]] const ResultCell& LeftOf(const ResultCell& right) const;
  [[nodiscard]] bool Differs(const ResultCell& right) const;

  [[nodiscard]] std::size_t Differences() const { return differences_; }
  // Of a table of the right-hand model.
  [[nodiscard]] std::size_t DifferencesIn(const ResultTable& right) const;

 private:
  void Pair(const ResultCell& left, const ResultCell& right);

  const ResultModel& left_;
  const ResultModel& right_;
  std::unordered_map<const ResultCell*, const ResultCell*> leftOf_;
  std::size_t differences_ = 0;
};

// How a comparison is written: the reports' names (UTF-8) and the arrow between a differing
// cell's two sides.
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
