/*
 * Describes the forms a result can take in one constant table and picks the writer for a requested
 * form. A name is looked up to a ResultFormat, which then finds its entry through InfoOf or its
 * writer through WriteResultAs. Nothing here changes at run time, so the functions can be called
 * in any order. A new enumerator needs both a table entry and a case in the switch.
 */
#include "core/formats/result_formats.h"

#include <array>
#include <stdexcept>

#include "core/text/windows1252.h"

namespace zqv {
namespace {

constexpr std::array<FormatInfo, 6> kFormats = {{
    {ResultFormat::kText, "text", "txt", ".txt", "text/plain", "Result text",
     "the 63 result lines"},
    {ResultFormat::kTsv, "tsv", "", ".tsv", "text/tab-separated-values", "Tab-separated values",
     "tab-separated, for spreadsheets"},
    {ResultFormat::kCsv, "csv", "", ".csv", "text/csv", "Comma-separated values",
     "comma-separated"},
    {ResultFormat::kJson, "json", "", ".json", "application/json", "JSON", ""},
    {ResultFormat::kHtml, "html", "", ".html", "text/html", "Colour chart",
     "a printable colour chart"},
    {ResultFormat::kXlsx, "xlsx", "", ".xlsx",
     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "Excel workbook",
     "a workbook that keeps every index as written", true},
}};

}  // namespace

std::span<const FormatInfo> AllFormats() { return kFormats; }

std::optional<ResultFormat> FormatNamed(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    // Without the empty check, an empty `name` would match the first entry that has no other name,
    // which is tsv.
    if (info.name == name || (!info.otherName.empty() && info.otherName == name)) {
      return info.format;
    }
  }
  return std::nullopt;
}

const FormatInfo& InfoOf(ResultFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info;
  }
  throw std::logic_error("a result format without its entry");
}

void WriteResultAs(ResultFormat format, const ResultModel& model, std::string_view reportName,
                   ByteSink& sink) {
  // Only the chart and the workbook are given the report's name, and both get it through
  // NameAsUtf8.
  switch (format) {
    case ResultFormat::kText:
      return WriteText(model, sink);
    case ResultFormat::kTsv:
      return WriteTsv(model, sink);
    case ResultFormat::kCsv:
      return WriteCsv(model, sink);
    case ResultFormat::kJson:
      return WriteJson(model, sink, CellPresenter(), {}, JsonNotes(model));
    case ResultFormat::kHtml:
      return WriteResultChart(model, NameAsUtf8(reportName), sink);
    case ResultFormat::kXlsx:
      return WriteXlsx(model, NameAsUtf8(reportName), sink);
  }
}

}  // namespace zqv
