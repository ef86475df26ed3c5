/*
 * Pairs each right-hand cell with the left-hand one at the same place and counts the pairs that
 * differ. Pairs are keyed by the right cell's address, so lookups need the very cells of that
 * model, not copies, and both models must stay in place meanwhile.
 */
#include "core/result/comparison.h"

#include <stdexcept>

namespace zqv {

Comparison::Comparison(const ResultModel& left, const ResultModel& right)
    : left_(left), right_(right) {
  if (left.tables.size() != right.tables.size()) {
    throw std::logic_error("results of different layouts compared");
  }
  Pair(left.insurance, right.insurance);
  for (std::size_t t = 0; t < right.tables.size(); ++t) {
    const ResultTable& rightTable = right.tables[t];
    for (std::size_t row = 0; row < rightTable.Rows(); ++row) {
      for (std::size_t col = 0; col < rightTable.Columns(); ++col) {
        Pair(left.tables[t].At(row, col), rightTable.At(row, col));
      }
    }
  }
}

void Comparison::Pair(const ResultCell& left, const ResultCell& right) {
  // Stored first, since Differs finds the left cell through this map.
  leftOf_.emplace(&right, &left);
  if (Differs(right)) ++differences_;
}

// Throws std::out_of_range for a cell that was never paired.
const ResultCell& Comparison::LeftOf(const ResultCell& right) const { return *leftOf_.at(&right); }

bool Comparison::Differs(const ResultCell& right) const {
  const ResultCell& left = LeftOf(right);
  return left.HasEntry() != right.HasEntry() || left.Quoted() != right.Quoted();
}

std::size_t Comparison::DifferencesIn(const ResultTable& right) const {
  std::size_t count = 0;
  for (std::size_t row = 0; row < right.Rows(); ++row) {
    for (std::size_t col = 0; col < right.Columns(); ++col) count += Differs(right.At(row, col));
  }
  return count;
}

}  // namespace zqv
