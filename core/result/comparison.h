#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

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

}  // namespace zqv
