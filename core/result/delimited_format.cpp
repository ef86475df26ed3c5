// The tables as lines of fields, for spreadsheets: tab-separated and comma-separated values
// share their layout and differ in how a field is written and how a line ends.
#include <functional>

#include "core/result/result_formats.h"
#include "core/result/sheet_layout.h"
#include "core/text/windows1252.h"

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
  DelimitedWriter(const Dialect& dialect, ByteSink& sink) : dialect_(dialect), sink_(sink) {}

  void Heading(std::string_view text) override { Field(text); }
  void Value(const ResultCell& cell) override {
    Field(cell.HasEntry() ? cell.Value() : std::string());
  }
  void Empty() override { Field(""); }
  void EndRow() override {
    sink_.Write(dialect_.lineEnd);
    atLineStart_ = true;
  }

 private:
  void Field(std::string_view bytes) {
    if (!atLineStart_) sink_.Write(std::string_view(&dialect_.separator, 1));
    sink_.Write(dialect_.field(Windows1252ToUtf8(bytes)));
    atLineStart_ = false;
  }

  const Dialect& dialect_;
  ByteSink& sink_;
  bool atLineStart_ = true;
};

void WriteDelimited(const ResultModel& model, const Dialect& dialect, ByteSink& sink) {
  DelimitedWriter writer(dialect, sink);
  LayOutAsSheet(model, writer);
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
