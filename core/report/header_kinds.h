#pragma once

#include <array>
#include <string_view>

#include "core/report/header_parser.h"
#include "core/report/value_rules.h"
#include "core/tables/table_set.h"

namespace zqv {

// Everything that belongs to one kind of header: how it is recognised and reduced, and where
// and how the value below it is stored.
struct HeaderKindInfo {
  HeaderKind kind;
  std::string_view keyword;     // searched anywhere in a line, letter case ignored
  std::string_view leadIn;      // removed first when the header is reduced
  IndexTable TableSet::*table;  // the grid that takes the value; none for the insurance index
  ValueRule rule;
};

// In the order the keywords are tested: the first keyword a line contains decides its kind.
inline constexpr std::array<HeaderKindInfo, 7> kHeaderKinds = {{
    {HeaderKind::kHardStanding, "HARD STANDING", "HARD STANDING ", &TableSet::HardStanding,
     ValueRule::kStanding},
    {HeaderKind::kSoftStanding, "SOFT STANDING", "SOFT STANDING ", &TableSet::SoftStanding,
     ValueRule::kStanding},
    {HeaderKind::kHardDoubling, "HARD DOUBLING", "HARD DOUBLING ", &TableSet::HardDoubling,
     ValueRule::kDoubling},
    {HeaderKind::kSoftDoubling, "SOFT DOUBLING", "SOFT DOUBLING A,", &TableSet::SoftDoubling,
     ValueRule::kDoubling},
    {HeaderKind::kSplittingDas, "SPLITTING (DAS)", "SPLITTING (DAS) ", &TableSet::SplittingDas,
     ValueRule::kSplitting},
    {HeaderKind::kSplittingNoDas, "SPLITTING (no DAS)", "SPLITTING (no DAS) ",
     &TableSet::SplittingNoDas, ValueRule::kSplitting},
    {HeaderKind::kInsurance, "INSURANCE INDEX", "", &TableSet::InsuranceIndex,
     ValueRule::kInsurance},
}};

// The entry of a header kind; not for HeaderKind::kValueLine.
[[nodiscard]] constexpr const HeaderKindInfo& InfoOf(HeaderKind kind) {
  return kHeaderKinds[static_cast<std::size_t>(kind) - 1];
}

// The table is in the order of the kinds' codes, so InfoOf can index it.
static_assert([] {
  for (std::size_t i = 0; i < kHeaderKinds.size(); ++i) {
    if (static_cast<std::size_t>(kHeaderKinds[i].kind) != i + 1) return false;
  }
  return true;
}());

}  // namespace zqv
