// Loads arbitrary bytes as a report and converts them, and stops at the first result that
// breaks the converter's promises: a failure is one of its own messages; a success is the
// 63 result lines in the fixed block layout; the same bytes always convert the same way:
// loaded whole or with the noise dropped while loading, and converted line by line as read;
// and every format is well-formed and holds the same cells: the JSON parses, the TSV and CSV
// read back to the JSON's cells, and so do the chart's. The diagnosis run beside the
// conversion changes none of it, and every finding and note names a line the report has.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/convert/convert_report.h"
#include "core/diagnosis/diagnosed_conversion.h"
#include "core/files/report_file_error.h"
#include "core/files/report_loader.h"
#include "core/formats/result_formats.h"
#include "core/report/report_converter.h"
#include "core/result/result_model.h"
#include "core/text/conversion_error.h"
#include "format_readers.h"

namespace {

struct Outcome {
  std::string result;  // the result text, or the error message
  std::size_t errorLine = 0;
  bool failed = false;
  bool operator==(const Outcome&) const = default;
};

void Violation(const char* what, const Outcome& outcome) {
  std::fprintf(stderr, "violation: %s\n%s\n", what, outcome.result.c_str());
  std::abort();
}

Outcome ResultOf(const zqv::TableSet& tables) {
  zqv::WorkingLines lines;
  zqv::WriteResult(tables, lines);
  return {lines.JoinedText()};
}

template <typename Conversion>
Outcome Catching(Conversion conversion) {
  try {
    return conversion();
  } catch (const zqv::ConversionError& error) {
    return {error.what(), error.SourceLine(), true};
  } catch (const zqv::ReportFileError& error) {
    return {error.what(), 0, true};
  }
}

Outcome ConvertLoaded(std::string_view bytes, zqv::LineFilter keep) {
  return Catching([&] {
    zqv::WorkingLines lines;
    zqv::LoadReportText(lines, bytes, "fuzz", keep);
    zqv::TableSet tables;
    zqv::ConvertReport(lines, tables);
    return Outcome{lines.JoinedText()};
  });
}

// How many lines the report has, as the conversion numbers them.
std::size_t LineCount(std::string_view bytes) {
  std::size_t lines = 0;
  try {
    zqv::ReadReportText(bytes, "fuzz", [&lines](const zqv::ReportLine&) { ++lines; });
  } catch (const zqv::ReportFileError&) {
  }
  return lines;
}

Outcome ConvertDiagnosed(std::string_view bytes) {
  zqv::ReportDiagnosis diagnosis;
  const Outcome outcome = Catching([&] {
    zqv::TableSet tables;
    zqv::ConvertAndDiagnoseText(bytes, "fuzz", tables, diagnosis);
    return ResultOf(tables);
  });
  const std::size_t lines = LineCount(bytes);
  for (const zqv::Finding& finding : diagnosis.Findings()) {
    if (finding.line > lines || finding.headerLine > lines || finding.message.empty()) {
      Violation("a finding names a line the report does not have", {finding.message});
    }
  }
  if (outcome.failed && outcome.errorLine != 0) {
    const zqv::Finding* note = diagnosis.NoteOn(outcome.errorLine);
    if (note != nullptr && (note->line == 0 || note->line > lines)) {
      Violation("a note names a line the report does not have", {note->message});
    }
  }
  return outcome;
}

Outcome ConvertLineByLine(std::string_view bytes) {
  return Catching([&] {
    zqv::TableSet tables;
    zqv::ConvertReportText(bytes, "fuzz", tables);
    return ResultOf(tables);
  });
}

bool IsOwnMessage(std::string_view message) {
  constexpr std::string_view kInvalidInteger = "' is not a valid integer value";
  return message == "Range check error" ||
         message ==
             "Cannot read file \"fuzz\". It contains a NUL byte and is not a plain text "
             "report" ||
         (message.size() > kInvalidInteger.size() && message.starts_with('\'') &&
          message.ends_with(kInvalidInteger));
}

// The number of quoted cells, each followed by one space, that make up a row; -1 if the row is
// not made of such cells.
int CountCells(std::string_view row) {
  int cells = 0;
  std::size_t i = 0;
  while (i < row.size()) {
    if (row[i] != '"') return -1;
    for (++i;; ++i) {
      if (i + 1 >= row.size()) return -1;
      if (row[i] == '"' && row[i + 1] == '"') {
        ++i;  // a doubled quote inside the cell
      } else if (row[i] == '"') {
        break;
      }
    }
    if (row[i + 1] != ' ') return -1;
    i += 2;
    ++cells;
  }
  return cells;
}

bool HasResultLayout(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return false;
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  if (lines.size() != 63 || lines[0] != "INSURANCE INDEX") return false;
  std::string insurance(lines[1]);
  if (CountCells(insurance + " ") != 1) return false;
  std::size_t next = 2;
  const zqv::TableSet shapes;
  for (const auto grid : zqv::TableSet::kGrids) {
    const zqv::IndexTable& table = shapes.*grid;
    if (lines[next++] != "" || lines[next++] != table.Layout().title) return false;
    for (int row = 0; row < table.Rows(); ++row) {
      if (CountCells(lines[next++]) != table.Columns()) return false;
    }
  }
  return true;
}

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
std::optional<std::vector<std::string>> JsonCells(const fuzz::Json& json,
                                                  const zqv::ResultModel& model) {
  using Kind = fuzz::Json::Kind;
  const auto value = [](const fuzz::Json& cell) -> std::optional<std::string> {
    if (cell.kind == Kind::kNull) return std::string();
    if (cell.kind == Kind::kString) return cell.text;
    return std::nullopt;
  };
  const fuzz::Json* insurance = json.Field("insurance");
  const fuzz::Json* tables = json.Field("tables");
  if (insurance == nullptr || tables == nullptr || !value(*insurance) ||
      tables->items.size() != model.tables.size()) {
    return std::nullopt;
  }
  std::vector<std::string> cells{*value(*insurance)};
  for (std::size_t t = 0; t < model.tables.size(); ++t) {
    const fuzz::Json* title = tables->items[t].Field("title");
    const fuzz::Json* rows = tables->items[t].Field("cells");
    const zqv::ResultTable& table = model.tables[t];
    if (title == nullptr || title->text != table.Layout().title || rows == nullptr ||
        rows->items.size() != table.Rows()) {
      return std::nullopt;
    }
    for (const fuzz::Json& row : rows->items) {
      if (row.items.size() != table.Columns()) return std::nullopt;
      for (const fuzz::Json& cell : row.items) {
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
    if (!empty || *empty != Record{""} || !heading ||
        *heading != Record{std::string(table.Layout().title)} || !labels ||
        labels->size() != table.Columns() + 1) {
      return std::nullopt;
    }
    for (std::size_t row = 0; row < table.Rows(); ++row) {
      const Record* fields = take();
      if (!fields || fields->size() != table.Columns() + 1) return std::nullopt;
      cells.insert(cells.end(), fields->begin() + 1, fields->end());
    }
  }
  if (next != records.size()) return std::nullopt;
  return cells;
}

void CheckEveryFormat(std::string_view bytes) {
  zqv::TableSet tables;
  zqv::ReportDiagnosis diagnosis;
  zqv::ConvertAndDiagnoseText(bytes, "fuzz", tables, diagnosis);
  const zqv::ResultModel model = zqv::ModelOf(tables, diagnosis);

  const std::string json = Written(zqv::ResultFormat::kJson, model);
  const std::optional<fuzz::Json> parsed = fuzz::ReadJson(json);
  if (!parsed) FormatViolation("the JSON does not parse", json);
  const std::optional<std::vector<std::string>> cells = JsonCells(*parsed, model);
  if (!cells) FormatViolation("the JSON is not laid out as the result", json);

  std::vector<std::string> tsvCells = *cells;  // a tab in a value is written as a space
  for (std::string& cell : tsvCells) std::replace(cell.begin(), cell.end(), '\t', ' ');
  const std::string tsv = Written(zqv::ResultFormat::kTsv, model);
  const auto tsvRecords = fuzz::ReadTsv(tsv);
  if (!tsvRecords || DelimitedCells(*tsvRecords, model) != tsvCells) {
    FormatViolation("the TSV does not read back to the JSON's cells", tsv);
  }
  const std::string csv = Written(zqv::ResultFormat::kCsv, model);
  const auto csvRecords = fuzz::ReadCsv(csv);
  if (!csvRecords || DelimitedCells(*csvRecords, model) != *cells) {
    FormatViolation("the CSV does not read back to the JSON's cells", csv);
  }
  const std::string html = Written(zqv::ResultFormat::kHtml, model);
  auto htmlCells = fuzz::ReadHtmlCells(html);
  if (!htmlCells || htmlCells->size() < cells->size()) {
    FormatViolation("the chart's cells do not read", html);
  }
  htmlCells->resize(cells->size());  // the legend's follow
  if (*htmlCells != *cells) FormatViolation("the chart's cells differ from the JSON's", html);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Outcome plain = ConvertLoaded(bytes, zqv::KeepEveryLine);
  if (!(plain == ConvertLoaded(bytes, zqv::SurvivesNoiseFilter))) {
    Violation("loading with the noise filter changed the outcome", plain);
  }
  if (!(plain == ConvertLineByLine(bytes))) Violation("line by line differs", plain);
  if (!(plain == ConvertDiagnosed(bytes))) Violation("the diagnosis changed the outcome", plain);
  if (!(plain == ConvertLoaded(bytes, zqv::KeepEveryLine))) Violation("not repeatable", plain);
  if (plain.failed && !IsOwnMessage(plain.result)) Violation("unknown message", plain);
  if (!plain.failed && !HasResultLayout(plain.result)) Violation("result layout", plain);
  if (!plain.failed) CheckEveryFormat(bytes);
  return 0;
}
