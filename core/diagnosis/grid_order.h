#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/report/header_parser.h"
#include "core/tables/table_set.h"

namespace zqv {

// Cells of a table that the report's entries go past: between the entry on `fromLine` and the
// one on `toLine`, which follow each other in the report and in the table's order.
struct SkippedCells {
  std::size_t fromLine;
  std::size_t toLine;
  std::string title;  // the table's, as the chart heads it
  std::string first;  // the first cell without an entry, as the chart names it
  std::string last;   // the last one (the same where one is)
  std::size_t cells;  // how many have none
  HeaderInfo firstCell;
};

// Where the entries of a table the report fills (at least half of its cells), taken in the
// report's order, go on in the table's order but skip cells that the entries around them show
// to belong (a page lost from a copy, a block deleted). A table left out whole, a few entries
// of a table, a report of some sections only, or sections in another order skip nothing. Read
// from the tables once the conversion has ended, by the lines that stored their cells.
[[nodiscard]] std::vector<SkippedCells> SkippedEntries(const TableSet& tables);

}  // namespace zqv
