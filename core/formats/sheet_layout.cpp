/*
 * Walks a result in one fixed order and passes each cell and row end to a SheetRows, which alone
 * decides how to store them.
 */
#include "core/formats/sheet_layout.h"

#include "core/tables/table_set.h"

namespace zqv {
namespace {

void LayOutTable(const ResultTable& table, SheetRows& rows) {
  const GridLayout& layout = table.Layout();
  // The row before is already ended: with insurance in rows 1 and 2, the first table's title lands
  // in row 4.
  rows.EndRow();  // an empty row before each table
  rows.Heading(layout.title);
  rows.EndRow();
  rows.Empty();
  for (const std::string_view label : layout.columnLabels) rows.Heading(label);
  rows.EndRow();
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    rows.Heading(layout.rowLabels[row]);
    for (std::size_t col = 0; col < table.Columns(); ++col) rows.Value(table.At(row, col));
    rows.EndRow();
  }
}

}  // namespace

void LayOutAsSheet(const ResultModel& model, SheetRows& rows) {
  rows.Heading(kInsuranceLayout.title);
  rows.EndRow();
  rows.Value(model.insurance);
  rows.EndRow();
  for (const ResultTable& table : model.tables) LayOutTable(table, rows);
}

}  // namespace zqv
