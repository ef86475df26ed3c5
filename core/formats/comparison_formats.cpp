/*
 * Writes a comparison by sending the right-hand report's model through the ordinary result
 * writers, with a presenter that changes only the cells that differ. The writers walk the
 * right-hand cells; for a differing one the presenter fetches its left-hand partner from the
 * comparison and shows both, and cells that agree fall through to CellPresenter. WriteComparisonAs
 * prepares the names and picks the writer. The total of differences goes into text, JSON and HTML,
 * while TSV and CSV carry none.
 */
#include "core/formats/comparison_formats.h"

#include <stdexcept>
#include <string>

#include "core/result/chart_palette.h"
#include "core/text/windows1252.h"

namespace zqv {
namespace {

// Singular for exactly one: 1 gives "1 cell differs", 0 gives "0 cells differ".
std::string CellsDiffer(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " cell differs" : " cells differ");
}

// A side's value as a cell's title names it: "sample.txt: +3", "h17.txt: no entry".
std::string SideOf(std::string_view name, const ResultCell& cell) {
  return HtmlEscaped(name) + ": " + (cell.HasEntry() ? HtmlEscaped(cell.Text()) : "no entry");
}

// Shows a cell that differs with both its sides, the left one (the report compared with)
// struck through, the right one in bold; the chart says which is which and names each side's
// value in the cell's title.
class ComparisonPresenter : public CellPresenter {
 public:
  // The comparison and the names are held by reference, so both must outlive the presenter.
  ComparisonPresenter(const Comparison& comparison, const ComparisonNames& names)
      : comparison_(comparison), names_(names), arrow_(names.asciiArrow ? kAsciiArrow : kArrow) {}

  void WriteQuoted(const ResultCell& cell, ByteSink& sink) const override {
    if (comparison_.Differs(cell)) {
      CellPresenter::WriteQuoted(comparison_.LeftOf(cell), sink);
      sink.Write(arrow_);
    }
    CellPresenter::WriteQuoted(cell, sink);
  }
  // Both values form a single field, which the delimited writer then escapes as a whole, so a
  // differing cell does not shift the columns after it.
  std::string Field(const ResultCell& cell) const override {
    if (!comparison_.Differs(cell)) return CellPresenter::Field(cell);
    return CellPresenter::Field(comparison_.LeftOf(cell)) + " " + arrow_ + " " +
           CellPresenter::Field(cell);
  }
  std::string Json(const ResultCell& cell) const override {
    if (!comparison_.Differs(cell)) return CellPresenter::Json(cell);
    return "{\"left\": " + CellPresenter::Json(comparison_.LeftOf(cell)) +
           ", \"right\": " + CellPresenter::Json(cell) + "}";
  }
  std::string Html(const ResultCell& cell) const override {
    if (!comparison_.Differs(cell)) return CellPresenter::Html(cell);
    const ResultCell& left = comparison_.LeftOf(cell);
    // The right-hand cell alone decides the colour class. The line break in the title puts each
    // side on its own line, and a side without an entry shows a non-breaking space in the cell but
    // "no entry" in the title.
    return "<td class=\"" + std::string(KindOf(cell).className) + " differs\" title=\"" +
           SideOf(names_.left, left) + "\n" + SideOf(names_.right, cell) + "\"><s>" +
           (left.HasEntry() ? HtmlEscaped(left.Text()) : std::string("&nbsp;")) + "</s> <b>" +
           (cell.HasEntry() ? HtmlEscaped(cell.Text()) : std::string("&nbsp;")) + "</b></td>";
  }
  std::string HtmlSummary() const override {
    return "<p class=\"note\">" + CellsDiffer(comparison_.Differences()) +
           ". In a cell that differs, struck through: the value of " + HtmlEscaped(names_.left) +
           "; in bold: the value of " + HtmlEscaped(names_.right) + ".</p>\n";
  }
  std::string HtmlNote(const ResultTable& table) const override {
    return "<p class=\"note\">" + CellsDiffer(comparison_.DifferencesIn(table)) + "</p>\n";
  }
  std::string HtmlStyle() const override {
    return "td.differs { outline: 2px solid #000000; outline-offset: -2px; }\n"
           "p.note { margin: 0 0 1mm 0; }\n";
  }

 private:
  const Comparison& comparison_;
  const ComparisonNames& names_;
  std::string arrow_;
};

}  // namespace

bool ShowsComparisons(ResultFormat format) { return format != ResultFormat::kXlsx; }

void WriteComparisonAs(ResultFormat format, const Comparison& comparison,
                       const ComparisonNames& given, ByteSink& sink) {
  // These strings own the converted names, which `names` merely views and the presenter refers to,
  // so they have to stay alive until the writer returns.
  const std::string left = NameAsUtf8(given.left);
  const std::string right = NameAsUtf8(given.right);
  const ComparisonNames names{left, right, given.asciiArrow};
  const ComparisonPresenter presenter(comparison, names);
  const ResultModel& rightModel = comparison.Right();
  switch (format) {
    case ResultFormat::kText:
      WriteText(rightModel, sink, presenter);
      sink.Write(CellsDiffer(comparison.Differences()) + "\n");
      return;
    case ResultFormat::kTsv:
      return WriteTsv(rightModel, sink, presenter);
    case ResultFormat::kCsv:
      return WriteCsv(rightModel, sink, presenter);
    case ResultFormat::kJson:
      // These fields land between the opening brace and "insurance", so the last of them must end
      // with a comma too.
      return WriteJson(rightModel, sink, presenter,
                       "  \"left\": " + JsonUtf8String(names.left) +
                           ",\n  \"right\": " + JsonUtf8String(names.right) +
                           ",\n  \"differences\": " + std::to_string(comparison.Differences()) +
                           ",\n");
    case ResultFormat::kHtml:
      return WriteHtml(rightModel, right + " compared with " + left, sink, presenter);
    // Leaves the switch for the throw below instead of returning.
    case ResultFormat::kXlsx:
      break;
  }
  throw std::invalid_argument(std::string(InfoOf(format).name) + " cannot show a comparison");
}

}  // namespace zqv
