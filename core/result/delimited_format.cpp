// The tables as lines of fields, for spreadsheets: tab-separated and comma-separated values
// share their layout and differ in how a field is written and how a line ends.
#include <functional>

#include "core/result/result_formats.h"
#include "core/text/windows1252.h"

namespace zqv {
namespace {

struct Dialect {
  char separator;
  std::string_view lineEnd;
  std::function<std::string(std::string_view utf8)> field;
};

class DelimitedWriter {
 public:
  DelimitedWriter(const Dialect& dialect, ByteSink& sink) : dialect_(dialect), sink_(sink) {}

  void Field(std::string_view bytes) {
    if (!atLineStart_) sink_.Write(std::string_view(&dialect_.separator, 1));
    sink_.Write(dialect_.field(Windows1252ToUtf8(bytes)));
    atLineStart_ = false;
  }
  void EndLine() {
    sink_.Write(dialect_.lineEnd);
    atLineStart_ = true;
  }

 private:
  const Dialect& dialect_;
  ByteSink& sink_;
  bool atLineStart_ = true;
};

void WriteValue(DelimitedWriter& out, const ResultCell& cell) {
  out.Field(cell.HasEntry() ? cell.Value() : std::string());
}

void WriteTable(DelimitedWriter& out, const ResultTable& table) {
  const GridLayout& layout = table.Layout();
  out.Field(layout.title);
  out.EndLine();
  out.Field("");
  for (const std::string_view label : layout.columnLabels) out.Field(label);
  out.EndLine();
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    out.Field(layout.rowLabels[row]);
    for (std::size_t col = 0; col < table.Columns(); ++col) WriteValue(out, table.At(row, col));
    out.EndLine();
  }
}

void WriteDelimited(const ResultModel& model, const Dialect& dialect, ByteSink& sink) {
  DelimitedWriter out(dialect, sink);
  out.Field(kInsuranceLayout.title);
  out.EndLine();
  WriteValue(out, model.insurance);
  out.EndLine();
  for (const ResultTable& table : model.tables) {
    out.EndLine();
    WriteTable(out, table);
  }
}

// A tab would split the field: it becomes a space.
std::string TsvField(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    if (c == '\t') c = ' ';
  }
  return field;
}

// Quoted, with quotes doubled, where it holds a separator, a quote or a line break.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field.push_back('"');
    field.push_back(c);
  }
  field.push_back('"');
  return field;
}

}  // namespace

void WriteTsv(const ResultModel& model, ByteSink& sink) {
  WriteDelimited(model, {'\t', "\n", TsvField}, sink);
}

void WriteCsv(const ResultModel& model, ByteSink& sink) {
  WriteDelimited(model, {',', "\r\n", CsvField}, sink);
}

}  // namespace zqv
