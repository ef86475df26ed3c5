
/*
 * Writes a result as JSON text assembled piece by piece, with the presenter supplying the cell
 * values. WriteJson puts out the insurance cell and then the tables, between leading and trailing
 * fields that its caller passes in already formed. JsonNotes builds text fit for the trailing
 * place from the report's description and warnings.
 */
#include "core/formats/result_formats.h"

namespace zqv {
namespace {

// ["a", "b", ...] of labels or of a row's values.
template <typename Items, typename Json>
std::string JsonArray(const Items& items, Json json) {
  std::string array = "[";
  for (const auto& item : items) {
    // Anything beyond the opening bracket means an item came before, so a comma is due; no items
    // at all give [].
    if (array.size() > 1) array.append(", ");
    array.append(json(item));
  }
  return array + "]";
}

void WriteTable(const ResultTable& table, bool last, ByteSink& sink,
                const CellPresenter& presenter) {
  const GridLayout& layout = table.Layout();
  sink.Write("    {\n      \"title\": " + JsonUtf8String(layout.title) + ",\n");
  sink.Write("      \"rows\": " + JsonArray(layout.rowLabels, JsonUtf8String) + ",\n");
  sink.Write("      \"columns\": " + JsonArray(layout.columnLabels, JsonUtf8String) + ",\n");
  sink.Write("      \"cells\": [\n");
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    std::string line = "        [";
    for (std::size_t col = 0; col < table.Columns(); ++col) {
      if (col > 0) line.append(", ");
      line.append(presenter.Json(table.At(row, col)));
    }
    // JSON allows no comma after the last item: of 3 rows, rows 0 and 1 get one and row 2 does
    // not.
    line.append(row + 1 < table.Rows() ? "],\n" : "]\n");
    sink.Write(line);
  }
  sink.Write(last ? "      ]\n    }\n" : "      ]\n    },\n");
}

}  // namespace

void WriteJson(const ResultModel& model, ByteSink& sink, const CellPresenter& presenter,
               std::string_view leadingFields, std::string_view trailingFields) {
  sink.Write("{\n" + std::string(leadingFields) +
             "  \"insurance\": " + presenter.Json(model.insurance) + ",\n  \"tables\": [\n");
  for (std::size_t i = 0; i < model.tables.size(); ++i) {
    WriteTable(model.tables[i], i + 1 == model.tables.size(), sink, presenter);
  }
  // Nothing separates the closing bracket from the trailing fields, so they must begin with their
  // own comma and end without one.
  sink.Write("  ]" + std::string(trailingFields) + "\n}\n");
}

std::string JsonNotes(const ResultModel& model) {
  // Description and messages are converted from the report's own encoding, unlike the table
  // labels, which are written as UTF-8.
  const auto reportText = [&model](std::string_view bytes) {
    return JsonString(bytes, model.encoding);
  };
  std::string notes =
      ",\n  \"description\": " + JsonArray(model.description, reportText) + ",\n  \"warnings\": [";
  for (std::size_t i = 0; i < model.warnings.size(); ++i) {
    const Finding& finding = model.warnings[i];
    notes.append(i == 0 ? "\n    " : ",\n    ")
        .append("{\"line\": ")
        .append(finding.line == 0 ? "null" : std::to_string(finding.line))
        .append(", \"message\": ")
        .append(reportText(finding.message))
        .append("}");
  }
  // Without warnings the bracket closes at once, as "warnings": [].
  return notes.append(model.warnings.empty() ? "]" : "\n  ]")
      .append(",\n  \"warningsNotListed\": ")
      .append(std::to_string(model.warningsLeftOut));
}

}  // namespace zqv
