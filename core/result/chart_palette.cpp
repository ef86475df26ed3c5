/*
 * Sorts a cell into one of the chart's kinds, testing for a missing entry before reading its
 * value.
 */
#include "core/result/chart_palette.h"

#include <string>

#include "core/text/text_ops.h"

namespace zqv {

const CellKind& KindOf(const ResultCell& cell) {
  // These follow the verdicts in kCellKinds, so another verdict there shifts all three.
  constexpr const CellKind& kIndex = kCellKinds[6];
  constexpr const CellKind& kOther = kCellKinds[7];
  constexpr const CellKind& kNoEntry = kCellKinds[8];
  if (!cell.HasEntry()) return kNoEntry;
  const std::string value = cell.Value();
  for (std::size_t i = 0; i < kVerdicts.size(); ++i) {
    if (value == kVerdicts[i]) return kCellKinds[i];
  }
  return IsIndexNumber(value) ? kIndex : kOther;
}

}  // namespace zqv
