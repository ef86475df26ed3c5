#pragma once

#include <string_view>

#include "core/result/result_model.h"

namespace zqv {

// The layout the spreadsheet formats share, row by row: the insurance index's title and its
// value; then for each table an empty row, its title, its column labels after an empty cell,
// and each of its rows as the row's label and its values.
class SheetRows {
 public:
  virtual ~SheetRows() = default;
  // A title or a label: report text of the program's own.
  virtual void Heading(std::string_view text) = 0;
  virtual void Value(const ResultCell& cell) = 0;
  // The empty cell before the column labels.
  virtual void Empty() = 0;
  virtual void EndRow() = 0;
};

void LayOutAsSheet(const ResultModel& model, SheetRows& rows);

}  // namespace zqv
