/*
 * Turns result cells into text for each output format, as defaults that a derived presenter can
 * override. Cell text passes through one escaper per format, JsonUtf8String or HtmlEscaped;
 * JsonString and HtmlText convert report bytes to UTF-8 first and then use the same two.
 */
#include "core/result/cell_presenter.h"

#include <cstdio>

#include "core/result/chart_palette.h"

namespace zqv {

void CellPresenter::WriteQuoted(const ResultCell& cell, ByteSink& sink) const {
  sink.Write(cell.Quoted());
}

std::string CellPresenter::Field(const ResultCell& cell) const {
  return cell.HasEntry() ? cell.Text() : std::string();
}

// An entry with empty text would give "" here and a missing one null, a difference that Field does
// not keep.
std::string CellPresenter::Json(const ResultCell& cell) const {
  return cell.HasEntry() ? JsonUtf8String(cell.Text()) : "null";
}

std::string CellPresenter::Html(const ResultCell& cell) const {
  return "<td class=\"" + std::string(KindOf(cell).className) + "\">" +
         (cell.HasEntry() ? HtmlEscaped(cell.Text()) : std::string()) + "</td>";
}

std::string CellPresenter::HtmlSummary() const { return {}; }

std::string CellPresenter::HtmlNote(const ResultTable&) const { return {}; }

std::string CellPresenter::HtmlStyle() const { return {}; }

std::string JsonString(std::string_view bytes, TextEncoding encoding) {
  return JsonUtf8String(ReportTextAsUtf8(bytes, encoding));
}

std::string JsonUtf8String(std::string_view utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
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

std::string HtmlEscaped(std::string_view utf8) {
  std::string html;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        html.append("&amp;");
        break;
      case '<':
        html.append("&lt;");
        break;
      case '>':
        html.append("&gt;");
        break;
      case '"':
        html.append("&quot;");
        break;
      default:
        html.push_back(c);
    }
  }
  return html;
}

std::string HtmlText(std::string_view bytes, TextEncoding encoding) {
  return HtmlEscaped(ReportTextAsUtf8(bytes, encoding));
}

}  // namespace zqv
