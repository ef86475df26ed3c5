/*
 * Holds the labels and layouts of the index grids and writes a finished TableSet as lines of text.
 * TableSet::WriteResult sends the insurance index and then the grids named in kGrids to a
 * ResultSink, piece by piece, with EndLine closing each line. The WorkingLines overload runs the
 * same code through a LineCollector, so both forms give the same lines.
 */
#include <string>
#include <string_view>

#include "report_data.h"

namespace zqv {
namespace {

constexpr std::string_view kUpCards[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "A"};
constexpr std::string_view kHardTotals12To17[] = {"12", "13", "14", "15", "16", "17"};
constexpr std::string_view kHardTotals7To11[] = {"7", "8", "9", "10", "11"};
constexpr std::string_view kSoftRow[] = {"soft"};
constexpr std::string_view kSoftHands[] = {"A,2", "A,3", "A,4", "A,5", "A,6",
                                           "A,7", "A,8", "A,9", "A,10"};
constexpr std::string_view kPairs[] = {"2,2", "3,3", "4,4", "5,5", "6,6",
                                       "7,7", "8,8", "9,9", "T,T", "A,A"};
// Starting at index 5 leaves out 2 to 6, so column 1 here is up-card 7. Code that stores a
// surrender cell by its hard-standing column has to subtract the same 5.
constexpr std::span<const std::string_view> kSurrenderUpCards{kUpCards + 5, 5};  // 7 to A
constexpr std::span<const std::string_view> kSoftDoublingUpCards{kUpCards, 7};   // 2 to 8

// Writes one line made of the given pieces.
class LineCollector : public ResultSink {
 public:
  explicit LineCollector(WorkingLines& lines) : lines_(lines) {}
  void Write(std::string_view piece) override { line_.append(piece); }
  // Pieces reach lines_ only here, so text written without a closing EndLine is never appended.
  void EndLine() override {
    lines_.Append(line_);
    line_.clear();
  }

 private:
  WorkingLines& lines_;
  std::string line_;
};

void WriteLine(ResultSink& sink, std::string_view text) {
  sink.Write(text);
  sink.EndLine();
}

// A block follows the one before it after an empty line: the title, then the rows from 1 down,
// each cell followed by one space, so every row line ends with a space.
void WriteGrid(ResultSink& sink, const IndexTable& grid) {
  WriteLine(sink, "");
  WriteLine(sink, grid.Layout().title);
  for (int row = 1; row <= grid.Rows(); ++row) {
    for (int col = 1; col <= grid.Columns(); ++col) {
      sink.Write(grid.Cell(row, col));
      sink.Write(" ");
    }
    sink.EndLine();
  }
}

}  // namespace

// constinit has the layouts ready before any dynamic initialization runs, so other static objects
// can refer to them whatever their order.
constinit const GridLayout kHardStandingLayout{"HARD STANDING", kHardTotals12To17, kUpCards};
constinit const GridLayout kSurrenderLayout{"SURRENDER", kHardTotals12To17, kSurrenderUpCards};
constinit const GridLayout kSoftStandingLayout{"SOFT STANDING", kSoftRow, kUpCards};
constinit const GridLayout kHardDoublingLayout{"HARD DOUBLING", kHardTotals7To11, kUpCards};
constinit const GridLayout kSoftDoublingLayout{"SOFT DOUBLING", kSoftHands, kSoftDoublingUpCards};
constinit const GridLayout kSplittingDasLayout{"SPLITTING (DAS)", kPairs, kUpCards};
constinit const GridLayout kSplittingNoDasLayout{"SPLITTING (no DAS)", kPairs, kUpCards};

void TableSet::WriteResult(ResultSink& sink) const {
  WriteLine(sink, "INSURANCE INDEX");
  WriteLine(sink, InsuranceIndex);
  // kGrids holds pointers to members, and its order is the order of the blocks in the output.
  for (const auto grid : kGrids) WriteGrid(sink, this->*grid);
}

void TableSet::WriteResult(WorkingLines& lines) const {
  LineCollector collector(lines);
  WriteResult(collector);
}

}  // namespace zqv
