/*
 * Turns a table set, a list of stores or a report to be converted into one text, so that tests can
 * compare whole outcomes as strings.
 */
#include "test_results.h"

#include "core/convert/convert_report.h"

namespace zqv::test {

std::string ResultText(const TableSet& tables) {
  WorkingLines lines;
  WriteResult(tables, lines);
  return lines.JoinedText();
}

std::string ExpectedResult(const std::function<void(TableSet&)>& stores) {
  TableSet tables;
  if (stores) stores(tables);
  return ResultText(tables);
}

std::string ConvertedAsRead(std::string_view report) {
  TableSet tables;
  try {
    ConvertReportText(report, "report.txt", tables);
  } catch (const ConversionError& error) {
    // Cells stored before the failure are dropped with the tables.
    return std::to_string(error.SourceLine()) + ": " + error.what();
  }
  return ResultText(tables);
}

}  // namespace zqv::test
