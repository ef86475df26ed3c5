/*
 * Checks a table set mainly through the text it is written as: the tests fill cells by row and
 * column, both counted from one, and compare the lines of WriteResult with literals, a fixture or
 * a fresh set. ResultLines is the shared way from tables to lines. The remaining checks cover the
 * header line number a cell remembers from its last store and the error raised by a store outside
 * a table.
 */
#include <gtest/gtest.h>

#include "core/convert/convert_report.h"
#include "expect_error.h"
#include "test_files.h"

namespace zqv {
namespace {

std::vector<std::string> ResultLines(const TableSet& tables) {
  WorkingLines lines;
  WriteResult(tables, lines);
  return test::SplitAtLf(lines.JoinedText());
}

TEST(TableSetTest, FreshSetWritesTheAllEmptyResult) {
  const TableSet tables;
  EXPECT_EQ(ResultLines(tables),
            test::SplitAtLf(test::ReadBytes(test::FixturePath("empty_result.txt"))));
}

TEST(TableSetTest, CellsGoToTheirRowAndColumnWithTheirSpacesKept) {
  TableSet tables;
  tables.InsuranceIndex.Store(1, 1, R"("+3")");
  tables.HardStanding.Store(5, 9, R"("0")");
  tables.Surrender.Store(6, 5, R"(" Sur ")");
  tables.SoftStanding.Store(1, 10, R"("H")");
  tables.SoftDoubling.Store(9, 7, R"("-")");
  tables.SplittingNoDas.Store(1, 1, R"("P")");

  // The indexes below follow from the fixed layout: hard standing row 5 is lines[8], so its row 1
  // is lines[4], and soft doubling row 9 at lines[38] puts its row 1 at lines[30]. Each cell is
  // followed by a space, the last of a row too.
  const std::vector<std::string> lines = ResultLines(tables);
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[1], R"("+3")");
  EXPECT_EQ(lines[8], R"("" "" "" "" "" "" "" "" "0" "" )");
  EXPECT_EQ(lines[17], R"("" "" "" "" " Sur " )");
  EXPECT_EQ(lines[20], R"("" "" "" "" "" "" "" "" "" "H" )");
  EXPECT_EQ(lines[38], R"("" "" "" "" "" "" "-" )");
  EXPECT_EQ(lines[52], "SPLITTING (no DAS)");
  EXPECT_EQ(lines[53], R"("P" "" "" "" "" "" "" "" "" "" )");
}

TEST(TableSetTest, ResetEmptiesEveryCell) {
  TableSet tables;
  tables.InsuranceIndex.Store(1, 1, R"("1")");
  for (const auto grid : TableSet::kGrids) {
    IndexTable& table = tables.*grid;
    for (int row = 1; row <= table.Rows(); ++row) {
      for (int col = 1; col <= table.Columns(); ++col) table.Store(row, col, R"("x")");
    }
  }
  // Filled by name too, in case a grid were missing from the list.
  tables.HardStanding.Store(1, 1, R"("y")");
  tables.Surrender.Store(1, 1, R"("y")");
  tables.SoftStanding.Store(1, 1, R"("y")");
  tables.HardDoubling.Store(1, 1, R"("y")");
  tables.SoftDoubling.Store(1, 1, R"("y")");
  tables.SplittingDas.Store(1, 1, R"("y")");
  tables.SplittingNoDas.Store(1, 1, R"("y")");
  // Were the stores to do nothing, the comparison after the reset would pass without showing
  // anything.
  ASSERT_NE(ResultLines(tables), ResultLines(TableSet{}));
  tables.Reset();
  EXPECT_EQ(ResultLines(tables), ResultLines(TableSet{}));
}

// A repeated entry is told by the store itself: the header line that stored the cell before.
TEST(TableSetTest, AStoreSaysWhichHeaderStoredTheCellBefore) {
  TableSet tables;
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 1, 12).storedBefore, 0u);
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 2, 14).storedBefore, 0u) << "another cell";
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 1, 20).storedBefore, 12u);
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 1, 0).storedBefore, 20u);
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 1, 30).storedBefore, 0u) << "a store by no known line";
  tables.Reset();
  EXPECT_EQ(tables.HardDoubling.StoreAt(3, 1, 40).storedBefore, 0u) << "after a reset";
}

TEST(TableSetTest, StoresOutsideTheTableAreRangeErrorsAndTouchNothing) {
  struct Case {
    const char* table;
    int row, col;
  };
  // Row and column must each be held to their own range. With ten columns laid out row by row, (1,
  // 11) would fall on (2, 1) if only the offset into the whole table were checked.
  const Case outside[] = {
      {"HardStanding", 7, 1},  {"HardStanding", 0, 1},  {"HardStanding", 1, 0},
      {"HardStanding", 1, 11}, {"HardStanding", -1, 5}, {"Surrender", 1, 6},
      {"Surrender", 1, 0},     {"Surrender", 1, -1},    {"SoftStanding", 2, 1},
      {"SoftDoubling", 1, 8},  {"SoftDoubling", 10, 1}, {"SplittingDas", 11, 1}};
  for (const Case& c : outside) {
    TableSet tables;
    const std::string table = c.table;
    EXPECT_EQ(test::MessageOf<ConversionError>([&] {
                if (table == "HardStanding") tables.HardStanding.Store(c.row, c.col, "x");
                if (table == "Surrender") tables.Surrender.Store(c.row, c.col, "x");
                if (table == "SoftStanding") tables.SoftStanding.Store(c.row, c.col, "x");
                if (table == "SoftDoubling") tables.SoftDoubling.Store(c.row, c.col, "x");
                if (table == "SplittingDas") tables.SplittingDas.Store(c.row, c.col, "x");
              }),
              "Range check error")
        << table << " took (" << c.row << ", " << c.col << ")";
    // The check has to come before the write: a refused store leaves the same cells as a fresh
    // set.
    EXPECT_EQ(ResultLines(tables), ResultLines(TableSet{})) << table;
  }
}

}  // namespace
}  // namespace zqv
