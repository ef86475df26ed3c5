#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_error.h"

// The two pieces of data a conversion works on: the report's lines and the tables it fills.
namespace zqv {

// An ordered list of 8-bit text lines, addressed from 0. A line read from a report keeps the
// number it had there, so that an error can point the user to it.
//
// The bytes of the lines are packed into large blocks that never move once written, and each
// line is a span of one of them: a report of millions of lines needs no allocation per line,
// and growing the list never copies what it holds.
class WorkingLines {
 public:
  [[nodiscard]] std::size_t Count() const { return spans_.size(); }
  [[nodiscard]] std::string_view Get(std::size_t index) const { return View(spans_.at(index)); }
  // `sourceLine`: the line's 1-based number in the report it was read from; 0 for none.
  void Append(std::string_view line, std::size_t sourceLine = 0);
  void Clear();

  // Deletes every line for which `doomed` is true, keeping the others in order, in one pass.
  template <typename Predicate>
  void DeleteIf(Predicate doomed) {
    std::erase_if(spans_, [&](const Span& span) { return doomed(View(span)); });
  }
  // Deletes lines 0 to count - 1.
  void DeleteFirst(std::size_t count);

  [[nodiscard]] std::size_t SourceLineNumber(std::size_t index) const {
    return spans_.at(index).sourceLine;
  }

  // All lines, each followed by LF.
  [[nodiscard]] std::string JoinedText() const;

 private:
  struct Span {
    const char* bytes;
    std::size_t length;
    std::size_t sourceLine;
  };
  [[nodiscard]] static std::string_view View(const Span& span) { return {span.bytes, span.length}; }
  [[nodiscard]] char* Reserve(std::size_t length);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;    // the unused end of the last block
  std::size_t room_ = 0;    // its length
  std::deque<Span> spans_;  // a deque grows without moving what it holds
};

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
        stored_(cells_.size(), false) {}

  [[nodiscard]] const GridLayout& Layout() const { return *layout_; }
  [[nodiscard]] int Rows() const { return static_cast<int>(layout_->rowLabels.size()); }
  [[nodiscard]] int Columns() const { return static_cast<int>(layout_->columnLabels.size()); }

  void Store(int row, int col, std::string text) { StoreAt(row, col) = std::move(text); }

  // The cell a store at (row, col) writes to, once the bounds are checked.
  [[nodiscard]] std::string& StoreAt(int row, int col) {
    if (row < 1 || row > Rows() || col < 1 || col > Columns()) ThrowRangeCheckError();
    stored_[Index(row, col)] = true;
    return cells_[Index(row, col)];
  }

  [[nodiscard]] const std::string& Cell(int row, int col) const {
    return cells_.at(Index(row, col));
  }
  // Whether anything was stored in the cell: an empty value is an entry, an untouched cell none.
  [[nodiscard]] bool Stored(int row, int col) const { return stored_.at(Index(row, col)); }

 private:
  [[nodiscard]] std::size_t Index(int row, int col) const {
    return static_cast<std::size_t>((row - 1) * Columns() + (col - 1));
  }
  const GridLayout* layout_;
  std::vector<std::string> cells_;
  std::vector<bool> stored_;
};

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

// The index values one conversion collects, table by table.
struct TableSet {
  IndexTable HardStanding{kHardStandingLayout};
  IndexTable Surrender{kSurrenderLayout};
  IndexTable SoftStanding{kSoftStandingLayout};
  IndexTable HardDoubling{kHardDoublingLayout};
  IndexTable SoftDoubling{kSoftDoublingLayout};
  IndexTable SplittingDas{kSplittingDasLayout};
  IndexTable SplittingNoDas{kSplittingNoDasLayout};
  IndexTable InsuranceIndex{kInsuranceLayout};  // one cell, (1, 1)

  // The grids in the order the result writes them, after the insurance index; everything that
  // visits the grids goes through this list.
  static constexpr std::array kGrids = {&TableSet::HardStanding,  &TableSet::Surrender,
                                        &TableSet::SoftStanding,  &TableSet::HardDoubling,
                                        &TableSet::SoftDoubling,  &TableSet::SplittingDas,
                                        &TableSet::SplittingNoDas};

  // Every cell back to EmptyCell, and none stored.
  void Reset() { *this = TableSet{}; }
  // Appends the 63 lines of the result text.
  void WriteResult(WorkingLines& lines) const;
};

// A grid declared above but missing from kGrids would never be written.
static_assert(sizeof(TableSet) == (TableSet::kGrids.size() + 1) * sizeof(IndexTable),
              "every grid of TableSet is in TableSet::kGrids");

}  // namespace zqv
