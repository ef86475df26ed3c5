#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnosis/report_diagnosis.h"
#include "core/tables/table_set.h"
#include "core/text/text_encoding.h"

namespace zqv {

// One cell of a conversion's result.
class ResultCell {
 public:
  ResultCell(std::string_view quoted, bool hasEntry, TextEncoding encoding)
      : quoted_(quoted), hasEntry_(hasEntry), encoding_(encoding) {}

  // False where the report had no entry for the cell; an empty value is an entry.
  [[nodiscard]] bool HasEntry() const { return hasEntry_; }
  // The cell as the result text writes it, in quotes.
  [[nodiscard]] std::string_view Quoted() const { return quoted_; }
  // The report's text for the cell: without its outer quotes, doubled quotes single again.
  // Bytes as in the report.
  [[nodiscard]] std::string Value() const;
  // The same as UTF-8, read in the report's encoding, for showing.
  [[nodiscard]] std::string Text() const { return ReportTextAsUtf8(Value(), encoding_); }

 private:
  std::string_view quoted_;
  bool hasEntry_;
  TextEncoding encoding_;
};

// One table of the result: its layout (title and labels) and its cells.
class ResultTable {
 public:
  ResultTable(const IndexTable& table, TextEncoding encoding);

  [[nodiscard]] const GridLayout& Layout() const { return *layout_; }
  [[nodiscard]] std::size_t Rows() const { return layout_->rowLabels.size(); }
  [[nodiscard]] std::size_t Columns() const { return layout_->columnLabels.size(); }
  // Indexed from 0.
  [[nodiscard]] const ResultCell& At(std::size_t row, std::size_t col) const {
    return cells_.at(row * Columns() + col);
  }

 private:
  const GridLayout* layout_;
  std::vector<ResultCell> cells_;
};

// A conversion's result as data, for the writers of every format. It refers to the table
// set's cells, so it is valid as long as the set is, unchanged.
struct ResultModel {
  ResultCell insurance;
  std::vector<ResultTable> tables;  // the seven grids, in the result's order
  // How the report's text is read: its cells', its description's, the findings' quotes.
  TextEncoding encoding = TextEncoding::kWindows1252;
  // What the report says about itself (lines of its bytes) and what its diagnosis found: empty
  // for a result that was not diagnosed.
  std::vector<std::string> description;
  std::vector<Finding> warnings;
  std::size_t warningsLeftOut = 0;  // found beyond the warnings kept
};

[[nodiscard]] ResultModel ModelOf(const TableSet& tables);
// With the report's description and findings.
[[nodiscard]] ResultModel ModelOf(const TableSet& tables, const ReportDiagnosis& diagnosis);

// The cell of `model` a finding concerns: the cell a header's value goes to, or its surrender
// cell; null for none, or one outside its table.
[[nodiscard]] const ResultCell* CellNamed(const ResultModel& model, const Finding& finding);
// That cell as a player names it: "HARD STANDING 16 against T", "INSURANCE INDEX"; empty for
// none.
[[nodiscard]] std::string CellNameOf(const ResultModel& model, const Finding& finding);

}  // namespace zqv
