#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/conversion_error.h"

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

// A table of cell texts indexed from 1; every store is checked against the bounds.
template <int RowCount, int ColumnCount>
class IndexTable {
 public:
  static constexpr int kRows = RowCount;
  static constexpr int kColumns = ColumnCount;

  IndexTable() { Reset(); }

  void Reset() { cells_.fill(std::string(EmptyCell)); }

  void Store(int row, int col, std::string text) {
    if (row < 1 || row > kRows || col < 1 || col > kColumns) ThrowRangeCheckError();
    cells_[Index(row, col)] = std::move(text);
  }

  [[nodiscard]] const std::string& Cell(int row, int col) const {
    return cells_.at(Index(row, col));
  }

 private:
  static std::size_t Index(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kColumns + (col - 1));
  }
  std::array<std::string, static_cast<std::size_t>(RowCount* ColumnCount)> cells_;
};

// The index values one conversion collects, table by table.
struct TableSet {
  IndexTable<6, 10> HardStanding;   // hard 12-17 against 2-9, T, A
  IndexTable<6, 5> Surrender;       // hard 12-17 against 7, 8, 9, T, A
  IndexTable<1, 10> SoftStanding;   // one row against 2-9, T, A
  IndexTable<5, 10> HardDoubling;   // hard 7-11 against 2-9, T, A
  IndexTable<9, 7> SoftDoubling;    // A,2 to A,10 against 2-8
  IndexTable<10, 10> SplittingDas;  // pairs 2-9, T, A against 2-9, T, A
  IndexTable<10, 10> SplittingNoDas;
  std::string InsuranceIndex{EmptyCell};

  void Reset();
  // Appends the 63 lines of the result text.
  void WriteResult(WorkingLines& lines) const;
};

}  // namespace zqv
