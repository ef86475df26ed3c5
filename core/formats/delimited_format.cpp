// The tables as lines of fields, for spreadsheets: tab-separated and comma-separated values
// share their layout and differ in how a field is written and how a line ends.
#include <functional>

#include "core/formats/result_formats.h"
#include "core/formats/sheet_layout.h"
#include "core/formats/spreadsheet_text.h"

namespace zqv {
namespace {

struct Dialect {
  char separator;
  std::string_view lineEnd;
  std::function<std::string(std::string_view utf8)> field;
};

// Writes the rows as lines of fields.
class DelimitedWriter : public SheetRows {
 public:
  DelimitedWriter(const Dialect& dialect, ByteSink& sink, const CellPresenter& presenter)
      : dialect_(dialect), sink_(sink), presenter_(presenter) {}

  void Heading(std::string_view text) override { Field(std::string(text)); }
  void Value(const ResultCell& cell) override { Field(presenter_.Field(cell)); }
  void Empty() override { Field(""); }
  void EndRow() override {
    sink_.Write(dialect_.lineEnd);
    atLineStart_ = true;
  }

 private:
  void Field(std::string_view utf8) {
    if (!atLineStart_) sink_.Write(std::string_view(&dialect_.separator, 1));
    sink_.Write(dialect_.field(utf8));
    atLineStart_ = false;
  }

  const Dialect& dialect_;
  ByteSink& sink_;
  const CellPresenter& presenter_;
  bool atLineStart_ = true;
};

void WriteDelimited(const ResultModel& model, const Dialect& dialect, ByteSink& sink,
                    const CellPresenter& presenter) {
  DelimitedWriter writer(dialect, sink, presenter);
  LayOutAsSheet(model, writer);
}

// A tab would split the field: it becomes a space. Then kept as text where a spreadsheet would
// run it.
std::string TsvField(std::string_view text) {
  std::string field(text);
  for (char& c : field) {
    if (c == '\t') c = ' ';
  }
  return AsSpreadsheetText(field);
}

// Kept as text where a spreadsheet would run it, then quoted, with quotes doubled, where it
// holds a separator, a quote or a line break.
std::string CsvField(std::string_view value) {
  const std::string text = AsSpreadsheetText(value);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return text;
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field.push_back('"');
    field.push_back(c);
  }
  field.push_back('"');
  return field;
}

}  // namespace

void WriteTsv(const ResultModel& model, ByteSink& sink, const CellPresenter& presenter) {
  WriteDelimited(model, {'\t', "\n", TsvField}, sink, presenter);
}

void WriteCsv(const ResultModel& model, ByteSink& sink, const CellPresenter& presenter) {
  WriteDelimited(model, {',', "\r\n", CsvField}, sink, presenter);
}

}  // namespace zqv
