#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/conversion_error.h"

namespace zqv {

// The value of every cell before anything is stored in it: an empty quoted text.
inline constexpr std::string_view EmptyCell = "\"\"";

// What a grid of the result is: its title in the result text, and what its rows and columns
// stand for, in order. Its size is the number of labels.
struct GridLayout {
  std::string_view title;
  std::span<const std::string_view> rowLabels;
  std::span<const std::string_view> columnLabels;
};

// A grid of cell texts indexed from 1; every store is checked against the bounds.
class IndexTable {
 public:
  explicit IndexTable(const GridLayout& layout)
      : layout_(&layout),
        cells_(layout.rowLabels.size() * layout.columnLabels.size(), std::string(EmptyCell)),
        storedBy_(cells_.size(), kNotStored) {}

  [[nodiscard]] const GridLayout& Layout() const { return *layout_; }
  [[nodiscard]] int Rows() const { return static_cast<int>(layout_->rowLabels.size()); }
  [[nodiscard]] int Columns() const { return static_cast<int>(layout_->columnLabels.size()); }

  void Store(int row, int col, std::string text) { StoreAt(row, col).cell = std::move(text); }

  // Every cell back to EmptyCell, and none stored; the memory of what was stored goes. Only
  // stored cells are touched: a preamble restarts the tables at every line that begins with
  // "*", mostly before anything is stored.
  void Clear() {
    if (!anyStored_) return;
    for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
      if (storedBy_[cell] == kNotStored) continue;
      cells_[cell] = std::string(EmptyCell);
      storedBy_[cell] = kNotStored;
    }
    anyStored_ = false;
  }

  // The cell a store at (row, col) writes to, once the bounds are checked, and the report line
  // of the header that stored it before (0 when none did, or it is not known). `byLine` is the
  // report line of the header that stores it now, where known.
  struct Slot {
    std::string& cell;
    std::size_t storedBefore;
  };
  [[nodiscard]] Slot StoreAt(int row, int col, std::size_t byLine = 0) {
    if (!Within(row, col)) ThrowRangeCheckError();
    const std::size_t index = Index(row, col);
    const std::size_t before = std::exchange(storedBy_[index], byLine);
    anyStored_ = true;
    return {cells_[index], before == kNotStored ? 0 : before};
  }

  // Whether a row or a column lies inside the table.
  [[nodiscard]] bool HasRow(int row) const { return row >= 1 && row <= Rows(); }
  [[nodiscard]] bool HasColumn(int col) const { return col >= 1 && col <= Columns(); }

  [[nodiscard]] const std::string& Cell(int row, int col) const {
    return cells_.at(Index(row, col));
  }
  // The report line of the header that last stored the cell; 0 where none did or it is not
  // known.
  [[nodiscard]] std::size_t StoredBy(int row, int col) const {
    const std::size_t line = storedBy_.at(Index(row, col));
    return line == kNotStored ? 0 : line;
  }
  // Whether anything was stored in the cell: an empty value is an entry, an untouched cell none.
  [[nodiscard]] bool Stored(int row, int col) const {
    return storedBy_.at(Index(row, col)) != kNotStored;
  }

 private:
  [[nodiscard]] bool Within(int row, int col) const { return HasRow(row) && HasColumn(col); }
  [[nodiscard]] std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>((row - 1) * Columns() + (col - 1));
  }
  const GridLayout* layout_;
  std::vector<std::string> cells_;
  // For each cell, the line of the header that last stored it (0 where not known).
  static constexpr std::size_t kNotStored = static_cast<std::size_t>(-1);
  std::vector<std::size_t> storedBy_;
  bool anyStored_ = false;
};

}  // namespace zqv
