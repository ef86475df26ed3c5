/*
 * Writes one model in four formats and reads each text back, with the JSON's cells as the
 * reference for the other three. CheckEveryFormat flattens the JSON into one list of cells,
 * derives from it what the TSV and the CSV should hold, and compares lists. The JSON step has to
 * come first, since the later comparisons rest on its cells. The first mismatch prints the written
 * text to stderr and aborts, so the caller gets no failure back.
 */
#include "format_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/result_formats.h"
#include "core/formats/spreadsheet_text.h"
#include "format_readers.h"

namespace fuzz {
namespace {

// Because this never returns, CheckEveryFormat can dereference its optionals right after testing
// them.
[[noreturn]] void FormatViolation(const char* what, const std::string& written) {
  std::fprintf(stderr, "violation: %s\n%s\n", what, written.c_str());
  std::abort();
}

std::string Written(zqv::ResultFormat format, const zqv::ResultModel& model) {
  zqv::StringSink sink;
  zqv::WriteResultAs(format, model, "fuzz", sink);
  return sink.text;
}

// The cells of the JSON, the insurance index first, checked against the model's layout; no
// entry as an empty text.
std::optional<std::vector<std::string>> JsonCells(const Json& json, const zqv::ResultModel& model) {
  using Kind = Json::Kind;
  // A cell is null or a string. A number, an array or an object gives no value, which refuses the
  // whole layout instead of passing as an empty cell.
  const auto value = [](const Json& cell) -> std::optional<std::string> {
    if (cell.kind == Kind::kNull) return std::string();
    if (cell.kind == Kind::kString) return cell.text;
    return std::nullopt;
  };
  const Json* insurance = json.Field("insurance");
  const Json* tables = json.Field("tables");
  // The table count is compared before the loop, which indexes the JSON's tables by the model's
  // table number.
  if (insurance == nullptr || tables == nullptr || !value(*insurance) ||
      tables->items.size() != model.tables.size()) {
    return std::nullopt;
  }
  std::vector<std::string> cells{*value(*insurance)};
  for (std::size_t t = 0; t < model.tables.size(); ++t) {
    const Json* title = tables->items[t].Field("title");
    const Json* rows = tables->items[t].Field("cells");
    const zqv::ResultTable& table = model.tables[t];
    if (title == nullptr || title->text != table.Layout().title || rows == nullptr ||
        rows->items.size() != table.Rows()) {
      return std::nullopt;
    }
    for (const Json& row : rows->items) {
      if (row.items.size() != table.Columns()) return std::nullopt;
      for (const Json& cell : row.items) {
        const std::optional<std::string> text = value(cell);
        if (!text) return std::nullopt;
        cells.push_back(*text);
      }
    }
  }
  return cells;
}

// The cells of TSV or CSV records laid out as the result is: the insurance index's title and
// value, then per table an empty line, its title, its column labels and its rows.
std::optional<std::vector<std::string>> DelimitedCells(
    const std::vector<std::vector<std::string>>& records, const zqv::ResultModel& model) {
  using Record = std::vector<std::string>;
  std::size_t next = 0;
  // Gives null once the records run out, so several can be taken in a row and tested together
  // afterwards. The pointers stay valid because the records are not changed here.
  const auto take = [&]() -> const Record* {
    return next < records.size() ? &records[next++] : nullptr;
  };
  const Record* title = take();
  const Record* insurance = take();
  if (!title || *title != Record{"INSURANCE INDEX"} || !insurance || insurance->size() != 1) {
    return std::nullopt;
  }
  std::vector<std::string> cells{insurance->front()};
  for (const zqv::ResultTable& table : model.tables) {
    const Record* empty = take();
    const Record* heading = take();
    const Record* labels = take();
    // An empty line reads as a record of one empty field, not as a record without fields. The
    // labels have one field more than the table has columns, so 3 columns need 4 fields.
    if (!empty || *empty != Record{""} || !heading ||
        *heading != Record{std::string(table.Layout().title)} || !labels ||
        labels->size() != table.Columns() + 1) {
      return std::nullopt;
    }
    for (std::size_t row = 0; row < table.Rows(); ++row) {
      const Record* fields = take();
      if (!fields || fields->size() != table.Columns() + 1) return std::nullopt;
      // The leading field is skipped because the JSON's cells have no counterpart for it. A table
      // of 2 rows and 3 columns takes 3 + 2 = 5 records and adds 6 cells.
      cells.insert(cells.end(), fields->begin() + 1, fields->end());
    }
  }
  // Records left over mean an extra row or table, which the cells alone would not show.
  if (next != records.size()) return std::nullopt;
  return cells;
}

}  // namespace

void CheckEveryFormat(const zqv::ResultModel& model) {
  const std::string json = Written(zqv::ResultFormat::kJson, model);
  const std::optional<Json> parsed = ReadJson(json);
  if (!parsed) FormatViolation("the JSON does not parse", json);
  const std::optional<std::vector<std::string>> cells = JsonCells(*parsed, model);
  if (!cells) FormatViolation("the JSON is not laid out as the result", json);

  // A value that would run as a formula is written as text; in tsv a tab is written as a space.
  std::vector<std::string> csvCells;
  for (const std::string& cell : *cells) csvCells.push_back(zqv::AsSpreadsheetText(cell));
  std::vector<std::string> tsvCells = *cells;
  for (std::string& cell : tsvCells) {
    // Tabs are replaced first, so the formula rule is applied to the text with spaces in it.
    std::replace(cell.begin(), cell.end(), '\t', ' ');
    cell = zqv::AsSpreadsheetText(cell);
  }
  const std::string tsv = Written(zqv::ResultFormat::kTsv, model);
  const auto tsvRecords = ReadTsv(tsv);
  // An optional without a value is unequal to any vector, so a wrong layout and a wrong cell both
  // end here.
  if (!tsvRecords || DelimitedCells(*tsvRecords, model) != tsvCells) {
    FormatViolation("the TSV does not read back to the JSON's cells", tsv);
  }
  const std::string csv = Written(zqv::ResultFormat::kCsv, model);
  const auto csvRecords = ReadCsv(csv);
  if (!csvRecords || DelimitedCells(*csvRecords, model) != csvCells) {
    FormatViolation("the CSV does not read back to the JSON's cells", csv);
  }
  const std::string html = Written(zqv::ResultFormat::kHtml, model);
  auto htmlCells = ReadHtmlCells(html);
  // Tested before the resize below, which would otherwise pad a short list with empty texts. With
  // 50 cells in the JSON and 54 in the chart, the last 4 are dropped.
  if (!htmlCells || htmlCells->size() < cells->size()) {
    FormatViolation("the chart's cells do not read", html);
  }
  htmlCells->resize(cells->size());  // the legend's follow
  if (*htmlCells != *cells) FormatViolation("the chart's cells differ from the JSON's", html);
}

}  // namespace fuzz
