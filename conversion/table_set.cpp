#include <string>
#include <string_view>

#include "conversion/report_data.h"

namespace zqv {
namespace {

// A row is each cell followed by one space, so every row line ends with a space.
template <int Rows, int Columns>
std::string RowText(const IndexTable<Rows, Columns>& table, int row) {
  std::string text;
  for (int col = 1; col <= Columns; ++col) {
    text.append(table.Cell(row, col));
    text.push_back(' ');
  }
  return text;
}

// A block follows the one before it after an empty line: the title, then the rows from 1 down.
template <int Rows, int Columns>
void WriteBlock(WorkingLines& lines, std::string_view title,
                const IndexTable<Rows, Columns>& table) {
  lines.Append("");
  lines.Append(title);
  for (int row = 1; row <= Rows; ++row) lines.Append(RowText(table, row));
}

}  // namespace

void TableSet::Reset() {
  HardStanding.Reset();
  Surrender.Reset();
  SoftStanding.Reset();
  HardDoubling.Reset();
  SoftDoubling.Reset();
  SplittingDas.Reset();
  SplittingNoDas.Reset();
  InsuranceIndex = EmptyCell;
}

void TableSet::WriteResult(WorkingLines& lines) const {
  lines.Append("INSURANCE INDEX");
  lines.Append(InsuranceIndex);
  WriteBlock(lines, "HARD STANDING", HardStanding);
  WriteBlock(lines, "SURRENDER", Surrender);
  WriteBlock(lines, "SOFT STANDING", SoftStanding);
  WriteBlock(lines, "HARD DOUBLING", HardDoubling);
  WriteBlock(lines, "SOFT DOUBLING", SoftDoubling);
  WriteBlock(lines, "SPLITTING (DAS)", SplittingDas);
  WriteBlock(lines, "SPLITTING (no DAS)", SplittingNoDas);
}

}  // namespace zqv
