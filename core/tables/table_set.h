#pragma once

#include <array>

#include "core/tables/index_table.h"
#include "core/text/text_encoding.h"

namespace zqv {

// The layouts of the eight tables; their labels are given in the result order of rows and
// columns. The single soft-standing row is labelled "soft"; the insurance index is one cell.
extern const GridLayout kHardStandingLayout;    // hard 12-17 against 2-9, T, A
extern const GridLayout kSurrenderLayout;       // hard 12-17 against 7, 8, 9, T, A
extern const GridLayout kSoftStandingLayout;    // one row against 2-9, T, A
extern const GridLayout kHardDoublingLayout;    // hard 7-11 against 2-9, T, A
extern const GridLayout kSoftDoublingLayout;    // A,2 to A,10 against 2-8
extern const GridLayout kSplittingDasLayout;    // pairs 2-9, T, A against 2-9, T, A
extern const GridLayout kSplittingNoDasLayout;  // likewise
extern const GridLayout kInsuranceLayout;       // one cell

// Surrender columns start at up-card 7, the sixth column of the hard-standing grid: a
// hard-standing column less this is the surrender column of the same up-card.
inline constexpr int kSurrenderColumnOffset = 5;

// The index values one conversion collects, table by table, and how their text is read.
struct TableSet {
  IndexTable HardStanding{kHardStandingLayout};
  IndexTable Surrender{kSurrenderLayout};
  IndexTable SoftStanding{kSoftStandingLayout};
  IndexTable HardDoubling{kHardDoublingLayout};
  IndexTable SoftDoubling{kSoftDoublingLayout};
  IndexTable SplittingDas{kSplittingDasLayout};
  IndexTable SplittingNoDas{kSplittingNoDasLayout};
  IndexTable InsuranceIndex{kInsuranceLayout};  // one cell, (1, 1)
  // The report's, told once it is read; the cells keep the report's bytes.
  TextEncoding textEncoding = TextEncoding::kWindows1252;

  // The grids in the order the result writes them, after the insurance index; everything that
  // visits the grids goes through this list.
  static constexpr std::array kGrids = {&TableSet::HardStanding,  &TableSet::Surrender,
                                        &TableSet::SoftStanding,  &TableSet::HardDoubling,
                                        &TableSet::SoftDoubling,  &TableSet::SplittingDas,
                                        &TableSet::SplittingNoDas};

  // Every cell back to EmptyCell, and none stored. The encoding stays the report's.
  void Reset() {
    InsuranceIndex.Clear();
    for (const auto grid : kGrids) (this->*grid).Clear();
  }
};

// A grid declared above but missing from kGrids would never be written: the grids and the
// insurance table take all the room but the encoding's.
static_assert(sizeof(TableSet) <=
                  (TableSet::kGrids.size() + 1) * sizeof(IndexTable) + alignof(IndexTable),
              "every grid of TableSet is in TableSet::kGrids");

}  // namespace zqv
