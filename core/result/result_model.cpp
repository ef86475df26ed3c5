/*
 * Builds the result model from a table set and finds the cell a finding concerns. ModelOf adds the
 * grids in kGrids' order, and GridPlaceOf relies on that order to get from a member of the table
 * set to the model's table. CellNamed and CellNameOf both go through GridPlaceOf, after dealing
 * with the insurance index themselves. Table sets count rows and columns from 1, the model from 0.
 */
#include "core/result/result_model.h"

#include <algorithm>
#include <optional>

#include "core/report/header_kinds.h"

namespace zqv {
namespace {

ResultCell CellOf(const IndexTable& table, int row, int col, TextEncoding encoding) {
  return {table.Cell(row, col), table.Stored(row, col), encoding};
}

}  // namespace

std::string ResultCell::Value() const {
  // A cell is a quote, its text with every quote doubled, and a quote.
  std::string value;
  value.reserve(quoted_.size());
  // Starts past the opening quote and stops before the closing one; after a quote is copied, the
  // extra step skips its double. So "a""b" gives a"b, and "" gives an empty value.
  for (std::size_t i = 1; i + 1 < quoted_.size(); ++i) {
    value.push_back(quoted_[i]);
    if (quoted_[i] == '"') ++i;
  }
  return value;
}

ResultTable::ResultTable(const IndexTable& table, TextEncoding encoding)
    : layout_(&table.Layout()) {
  cells_.reserve(Rows() * Columns());
  // Filled row by row, because At finds a cell at row * Columns() + col.
  for (int row = 1; row <= table.Rows(); ++row) {
    for (int col = 1; col <= table.Columns(); ++col) {
      cells_.push_back(CellOf(table, row, col, encoding));
    }
  }
}

ResultModel ModelOf(const TableSet& tables) {
  const TextEncoding encoding = tables.textEncoding;
  ResultModel model{CellOf(tables.InsuranceIndex, 1, 1, encoding), {}, encoding, {}, {}, 0};
  for (const auto grid : TableSet::kGrids) model.tables.emplace_back(tables.*grid, encoding);
  return model;
}

ResultModel ModelOf(const TableSet& tables, const ReportDiagnosis& diagnosis) {
  ResultModel model = ModelOf(tables);
  model.description = diagnosis.Description();
  model.warnings = diagnosis.Findings();
  model.warningsLeftOut = diagnosis.FindingsLeftOut();
  return model;
}

namespace {

// Where a finding's cell stands in one of the model's grids; none for the insurance, for no
// cell, or for one outside its table.
struct GridPlace {
  const ResultTable* table;
  std::size_t row;  // from 0
  std::size_t col;
};

std::optional<GridPlace> GridPlaceOf(const ResultModel& model, const Finding& finding) {
  HeaderInfo cell = finding.cell;
  if (cell.kind == HeaderKind::kValueLine || cell.kind == HeaderKind::kInsurance) {
    return std::nullopt;
  }
  IndexTable TableSet::*const concerned =
      finding.surrenderCell ? &TableSet::Surrender : InfoOf(cell.kind).table;
  // Hard-standing column 6 (up-card 7) becomes surrender column 1; column 5 (up-card 6) becomes 0,
  // which the bounds check below turns away.
  if (finding.surrenderCell) cell.col -= kSurrenderColumnOffset;
  // The model's grids are the table set's, in kGrids' order.
  const auto grid = std::find(TableSet::kGrids.begin(), TableSet::kGrids.end(), concerned);
  // For a member that is not in kGrids, find gives the end position, and at() throws instead of
  // reading past the tables.
  const ResultTable& table =
      model.tables.at(static_cast<std::size_t>(grid - TableSet::kGrids.begin()));
  // Zero has to be turned away here: the subtraction below would make it -1, a huge index once
  // cast.
  if (cell.row < 1 || cell.col < 1 || static_cast<std::size_t>(cell.row) > table.Rows() ||
      static_cast<std::size_t>(cell.col) > table.Columns()) {
    return std::nullopt;
  }
  return GridPlace{&table, static_cast<std::size_t>(cell.row - 1),
                   static_cast<std::size_t>(cell.col - 1)};
}

}  // namespace

// The pointer leads into the model itself, so it lasts only as long as the model's tables stay in
// place.
const ResultCell* CellNamed(const ResultModel& model, const Finding& finding) {
  if (finding.cell.kind == HeaderKind::kInsurance) return &model.insurance;
  const std::optional<GridPlace> place = GridPlaceOf(model, finding);
  return place ? &place->table->At(place->row, place->col) : nullptr;
}

std::string CellNameOf(const ResultModel& model, const Finding& finding) {
  if (finding.cell.kind == HeaderKind::kInsurance) return std::string(kInsuranceLayout.title);
  const std::optional<GridPlace> place = GridPlaceOf(model, finding);
  if (!place) return {};
  const GridLayout& layout = place->table->Layout();
  return std::string(layout.title) + " " + std::string(layout.rowLabels[place->row]) + " against " +
         std::string(layout.columnLabels[place->col]);
}

}  // namespace zqv
