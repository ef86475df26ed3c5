#include "core/formats/result_formats.h"

namespace zqv {
namespace {

void WriteLine(ByteSink& sink, std::string_view text) {
  sink.Write(text);
  sink.Write("\n");
}

// A block follows the one before it after an empty line: the title, then the rows from the
// first down, each cell followed by one space, so every row line ends with a space.
void WriteTable(ByteSink& sink, const ResultTable& table, const CellPresenter& presenter) {
  WriteLine(sink, "");
  WriteLine(sink, table.Layout().title);
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    for (std::size_t col = 0; col < table.Columns(); ++col) {
      presenter.WriteQuoted(table.At(row, col), sink);
      sink.Write(" ");
    }
    sink.Write("\n");
  }
}

}  // namespace

void WriteText(const ResultModel& model, ByteSink& sink, const CellPresenter& presenter) {
  WriteLine(sink, kInsuranceLayout.title);
  presenter.WriteQuoted(model.insurance, sink);
  sink.Write("\n");
  for (const ResultTable& table : model.tables) WriteTable(sink, table, presenter);
}

}  // namespace zqv
