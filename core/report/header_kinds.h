#pragma once

#include <array>

#include "core/report/report_wording.h"
#include "core/report/value_rules.h"
#include "core/tables/table_set.h"

namespace zqv {

// Where and how the value below a header of each kind is stored; how the header is written is
// in report_wording.h.
struct HeaderKindInfo {
  HeaderKind kind;
  IndexTable TableSet::*table;  // the grid that takes the value; a single cell for the insurance
  ValueRule rule;
};

inline constexpr std::array<HeaderKindInfo, 7> kHeaderKinds = {{
    {HeaderKind::kHardStanding, &TableSet::HardStanding, ValueRule::kStanding},
    {HeaderKind::kSoftStanding, &TableSet::SoftStanding, ValueRule::kStanding},
    {HeaderKind::kHardDoubling, &TableSet::HardDoubling, ValueRule::kDoubling},
    {HeaderKind::kSoftDoubling, &TableSet::SoftDoubling, ValueRule::kDoubling},
    {HeaderKind::kSplittingDas, &TableSet::SplittingDas, ValueRule::kSplitting},
    {HeaderKind::kSplittingNoDas, &TableSet::SplittingNoDas, ValueRule::kSplitting},
    {HeaderKind::kInsurance, &TableSet::InsuranceIndex, ValueRule::kInsurance},
}};

// The entry of a header kind; HeaderKind::kValueLine has none (std::out_of_range).
[[nodiscard]] constexpr const HeaderKindInfo& InfoOf(HeaderKind kind) {
  return kHeaderKinds.at(static_cast<std::size_t>(kind) - 1);
}

static_assert(
    [] {
      for (std::size_t i = 0; i < kHeaderKinds.size(); ++i) {
        if (kHeaderKinds[i].kind != kSections[i].kind) return false;
      }
      return true;
    }(),
    "the kinds are in the order of their codes, so that InfoOf can index them");

}  // namespace zqv
