#include "core/diagnosis/grid_order.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/report/header_kinds.h"

namespace zqv {
namespace {

// A table's cells as places in its order (row by row), with what the report stored in them.
class Grid {
 public:
  explicit Grid(const IndexTable& table) : table_(table) {}

  [[nodiscard]] std::size_t Rows() const { return static_cast<std::size_t>(table_.Rows()); }
  [[nodiscard]] std::size_t Columns() const { return static_cast<std::size_t>(table_.Columns()); }
  [[nodiscard]] std::size_t StoredBy(std::size_t place) const {
    return table_.StoredBy(Row(place), Column(place));
  }
  [[nodiscard]] bool Filled(std::size_t place) const { return StoredBy(place) != 0; }
  // A cell belongs where the cells on both sides of it in its column have entries (one side
  // being the grid's edge, in its first or last row), or on both sides in its row.
  [[nodiscard]] bool Belongs(std::size_t place) const {
    const std::size_t row = place / Columns();
    const std::size_t col = place % Columns();
    const bool column =
        (row == 0 || Filled(place - Columns())) && (row + 1 == Rows() || Filled(place + Columns()));
    const bool across = col > 0 && col + 1 < Columns() && Filled(place - 1) && Filled(place + 1);
    return !Filled(place) && (column || across);
  }
  [[nodiscard]] std::string Name(std::size_t place) const {
    const GridLayout& layout = table_.Layout();
    return std::string(layout.rowLabels[place / Columns()])
        .append(" against ")
        .append(layout.columnLabels[place % Columns()]);
  }
  [[nodiscard]] HeaderInfo Cell(HeaderKind kind, std::size_t place) const {
    return {kind, Row(place), Column(place)};
  }

 private:
  [[nodiscard]] int Row(std::size_t place) const { return static_cast<int>(place / Columns()) + 1; }
  [[nodiscard]] int Column(std::size_t place) const {
    return static_cast<int>(place % Columns()) + 1;
  }
  const IndexTable& table_;
};

// The skipped cells of one table, at each jump between its entries.
void AddSkipped(HeaderKind kind, const IndexTable& table, std::vector<SkippedCells>& skipped) {
  const Grid grid(table);
  const std::size_t size = grid.Rows() * grid.Columns();
  std::vector<std::pair<std::size_t, std::size_t>> stored;  // (line, place)
  for (std::size_t place = 0; place < size; ++place) {
    if (grid.Filled(place)) stored.emplace_back(grid.StoredBy(place), place);
  }
  if (stored.size() * 2 < size) return;  // a few entries say nothing of the cells between them
  std::sort(stored.begin(), stored.end());
  for (std::size_t i = 1; i < stored.size(); ++i) {
    const auto [fromLine, from] = stored[i - 1];
    const auto [toLine, to] = stored[i];
    std::optional<SkippedCells> jump;
    for (std::size_t place = from + 1; place < to; ++place) {
      if (!grid.Belongs(place)) continue;
      if (!jump) {
        jump = SkippedCells{fromLine,
                            toLine,
                            std::string(table.Layout().title),
                            grid.Name(place),
                            {},
                            0,
                            grid.Cell(kind, place)};
      }
      jump->last = grid.Name(place);
      ++jump->cells;
    }
    if (jump) skipped.push_back(std::move(*jump));
  }
}

}  // namespace

std::vector<SkippedCells> SkippedEntries(const TableSet& tables) {
  std::vector<SkippedCells> skipped;
  for (const HeaderKindInfo& info : kHeaderKinds) {
    if (info.kind == HeaderKind::kInsurance) continue;  // a single cell
    AddSkipped(info.kind, tables.*info.table, skipped);
  }
  return skipped;
}

}  // namespace zqv
