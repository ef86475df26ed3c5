#pragma once

#include <string>
#include <string_view>

#include "core/files/byte_sink.h"
#include "core/result/result_model.h"
#include "core/text/text_encoding.h"

namespace zqv {

// How the writers show a cell in each format, and what they add to a table. The result's own
// presenter shows a cell as the result has it; a comparison's shows both sides of a cell that
// differs.
class CellPresenter {
 public:
  virtual ~CellPresenter() = default;

  // In the result text: writes the cell as it stands there, in quotes. Written, not returned,
  // so that a very long cell is never copied.
  virtual void WriteQuoted(const ResultCell& cell, ByteSink& sink) const;
  // In tsv and csv: the value as UTF-8; empty for no entry.
  [[nodiscard]] virtual std::string Field(const ResultCell& cell) const;
  // In json: a string, or null for no entry.
  [[nodiscard]] virtual std::string Json(const ResultCell& cell) const;
  // In the chart: the cell, <td> and all.
  [[nodiscard]] virtual std::string Html(const ResultCell& cell) const;
  // In the chart: a paragraph under its title, a line under a table's title, and style rules
  // of its own; none by default.
  [[nodiscard]] virtual std::string HtmlSummary() const;
  [[nodiscard]] virtual std::string HtmlNote(const ResultTable& table) const;
  [[nodiscard]] virtual std::string HtmlStyle() const;
};

// Report text, read in its encoding, as a JSON string, and as HTML text.
[[nodiscard]] std::string JsonString(std::string_view bytes, TextEncoding encoding);
[[nodiscard]] std::string HtmlText(std::string_view bytes, TextEncoding encoding);
// UTF-8 text (a file name, a table's label) as a JSON string, and as HTML text.
[[nodiscard]] std::string JsonUtf8String(std::string_view utf8);
[[nodiscard]] std::string HtmlEscaped(std::string_view utf8);

}  // namespace zqv
