/*
 * Writes a conversion's result as one JSON object: the insurance index, then an array of tables,
 * each with its title, labels and cells. Text reaches the sink in the order it is read, one line
 * for each row of cells. JSON allows no comma after a last item, so WriteJson tells WriteTable
 * whether another table follows.
 */
#include <cstdio>

#include "core/result/result_formats.h"
#include "core/text/windows1252.h"

namespace zqv {
namespace {

// A JSON string of 8-bit report text.
std::string JsonString(std::string_view bytes) {
  std::string json = "\"";
  for (const char c : Windows1252ToUtf8(bytes)) {
    if (c == '"' || c == '\\') {
      json.push_back('\\');
      json.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json.append(escaped);
    } else {
      json.push_back(c);
    }
  }
  json.push_back('"');
  return json;
}

// null keeps a cell without an entry apart from an entry with empty text, which is written as "".
std::string JsonValue(const ResultCell& cell) {
  return cell.HasEntry() ? JsonString(cell.Value()) : "null";
}

// ["a", "b", ...] of labels or of a row's values.
template <typename Items, typename Json>
std::string JsonArray(const Items& items, Json json) {
  std::string array = "[";
  for (const auto& item : items) {
    // A length above 1 means an item already follows the opening bracket; no items at all give [].
    if (array.size() > 1) array.append(", ");
    array.append(json(item));
  }
  return array + "]";
}

void WriteTable(const ResultTable& table, bool last, ByteSink& sink) {
  const GridLayout& layout = table.Layout();
  sink.Write("    {\n      \"title\": " + JsonString(layout.title) + ",\n");
  sink.Write("      \"rows\": " + JsonArray(layout.rowLabels, JsonString) + ",\n");
  sink.Write("      \"columns\": " + JsonArray(layout.columnLabels, JsonString) + ",\n");
  sink.Write("      \"cells\": [\n");
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    std::string line = "        [";
    for (std::size_t col = 0; col < table.Columns(); ++col) {
      if (col > 0) line.append(", ");
      line.append(JsonValue(table.At(row, col)));
    }
    line.append(row + 1 < table.Rows() ? "],\n" : "]\n");
    sink.Write(line);
  }
  sink.Write(last ? "      ]\n    }\n" : "      ]\n    },\n");
}

}  // namespace

void WriteJson(const ResultModel& model, ByteSink& sink) {
  sink.Write("{\n  \"insurance\": " + JsonValue(model.insurance) + ",\n  \"tables\": [\n");
  for (std::size_t i = 0; i < model.tables.size(); ++i) {
    WriteTable(model.tables[i], i + 1 == model.tables.size(), sink);
  }
  sink.Write("  ]\n}\n");
}

}  // namespace zqv
