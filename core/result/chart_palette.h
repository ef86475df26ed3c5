#pragma once

#include <array>
#include <string_view>

#include "core/report/report_wording.h"
#include "core/result/result_model.h"

namespace zqv {

// What a cell of the chart says, and how it is shown: every format that colours cells takes
// its colours from here. The colours follow Okabe and Ito's palette for colour-blind readers,
// lightened or darkened so that their grey levels (Rec. 709 luma) lie at least 15 apart, and
// black text on each keeps a contrast of at least 4.5:1 (WCAG AA).
struct CellKind {
  std::string_view className;
  std::string_view colour;   // #rrggbb
  std::string_view term;     // what the cell says, for the legend; the verdict itself for one
  std::string_view meaning;  // for the legend
};

// The verdicts first, in the order of kVerdicts.
inline constexpr std::array<CellKind, 9> kCellKinds = {{
    {"stand", "#f2e758", kStand, "stand"},
    {"hit", "#a6d8f3", kHit, "hit"},
    {"double", "#29ae8a", kDouble, "double"},
    {"split", "#dba0c1", kSplit, "split"},
    {"surrender", "#d96e1a", kSurrender, "surrender"},
    {"never", "#9f9f9f", kNever, "never"},
    {"index", "#ffffff", "index", "play by the count"},
    {"other", "#eebc4e", "", "other text"},
    {"none", "#efefef", "", "no entry in the report"},
}};

// What a result's cell says.
[[nodiscard]] const CellKind& KindOf(const ResultCell& cell);

}  // namespace zqv
