// A colour chart of the result: one self-contained page, no script and nothing fetched, that
// prints on one A4 page in portrait. Every cell is coloured by what it says (chart_palette.h);
// the text is always shown.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "core/diagnosis/finding_sentences.h"
#include "core/formats/result_formats.h"
#include "core/result/cell_presenter.h"
#include "core/result/chart_palette.h"
#include "core/text/text_ops.h"

namespace zqv {
namespace {

// The tables of the chart's right-hand column; the others go left.
constexpr const GridLayout* kRightColumn[] = {&kSplittingDasLayout, &kSplittingNoDasLayout};

// A table named by its title, for screen readers, as the heading above it shows it.
std::string Table(std::string_view title, const std::string& note, const std::string& rows) {
  return "<h2>" + HtmlEscaped(title) + "</h2>\n" + note + "<table class=\"grid\" aria-label=\"" +
         HtmlEscaped(title) + "\">\n" + rows + "</table>\n";
}

std::string Grid(const ResultTable& table, const CellPresenter& presenter) {
  const GridLayout& layout = table.Layout();
  std::string rows = "<tr><th></th>";
  for (const std::string_view label : layout.columnLabels) {
    rows += "<th>" + HtmlEscaped(label) + "</th>";
  }
  rows += "</tr>\n";
  for (std::size_t row = 0; row < table.Rows(); ++row) {
    rows += "<tr><th>" + HtmlEscaped(layout.rowLabels[row]) + "</th>";
    for (std::size_t col = 0; col < table.Columns(); ++col) {
      rows += presenter.Html(table.At(row, col));
    }
    rows += "</tr>\n";
  }
  return Table(layout.title, presenter.HtmlNote(table), rows);
}

std::string Legend() {
  std::string rows;
  for (const CellKind& kind : kCellKinds) {
    const std::string text = kind.term.empty()
                                 ? std::string(kind.meaning)
                                 : std::string(kind.term) + ": " + std::string(kind.meaning);
    rows += "<tr><td class=\"" + std::string(kind.className) + "\">&nbsp;&nbsp;&nbsp;</td><td>" +
            text + "</td></tr>\n";
  }
  return "<h2>Legend</h2>\n<table class=\"legend\">\n" + rows + "</table>\n";
}

// What the report says about itself, under the title: nothing when it says nothing.
std::string Description(const std::vector<std::string>& lines, TextEncoding encoding) {
  if (lines.empty()) return {};
  std::string html = "<p style=\"margin: -2mm 0 2mm 0\">";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    html.append(i == 0 ? "" : "<br>\n").append(HtmlText(lines[i], encoding));
  }
  return html + "</p>\n";
}

std::string Style() {
  std::string style =
      "@page { size: A4 portrait; margin: 6mm; }\n"
      "body { font-family: Arial, 'Liberation Sans', Helvetica, sans-serif; font-size: 8pt; "
      "color: #000000; margin: 4mm; }\n"
      "h1 { font-size: 13pt; margin: 0 0 3mm 0; }\n"
      "h2 { font-size: 9pt; margin: 3mm 0 1mm 0; }\n"
      "table.page { border-collapse: collapse; }\n"
      "table.page > tbody > tr > td { vertical-align: top; padding: 0 6mm 0 0; }\n"
      "table.grid, table.legend { border-collapse: collapse; }\n"
      "table.grid th, table.grid td { border: 1px solid #777777; padding: 1px 4px; "
      "text-align: center; min-width: 5mm; white-space: nowrap; }\n"
      "table.grid th { background-color: #e0e0e0; font-weight: bold; }\n"
      "table.legend td { border: 1px solid #777777; padding: 1px 4px; }\n"
      "td { -webkit-print-color-adjust: exact; print-color-adjust: exact; }\n";
  for (const CellKind& kind : kCellKinds) {
    style += "td." + std::string(kind.className) +
             " { background-color: " + std::string(kind.colour) + "; }\n";
  }
  return style;
}

// The result's own cells, and a cell a warning concerns marked in a corner, its title naming
// the lines and what was found: an entry the report gives again ("repeated"), or another
// ("warned"), such as report text stored as a value or a surrender line missing.
class ResultChartPresenter : public CellPresenter {
 public:
  explicit ResultChartPresenter(const ResultModel& model) : encoding_(model.encoding) {
    for (const Finding& finding : model.warnings) {
      const ResultCell* cell = CellNamed(model, finding);
      if (cell == nullptr) continue;
      Mark& mark = marks_[cell];
      if (finding.kind == FindingKind::kRepeatedEntry) mark.repeated = true;
      mark.title.append(mark.title.empty() ? "" : "\n")
          .append(LabelledFinding(finding));  // the cell is the one marked
    }
  }

  std::string Html(const ResultCell& cell) const override {
    const auto mark = marks_.find(&cell);
    if (mark == marks_.end()) return CellPresenter::Html(cell);
    return "<td class=\"" + std::string(KindOf(cell).className) +
           (mark->second.repeated ? " repeated" : " warned") + "\" title=\"" +
           HtmlText(mark->second.title, encoding_) + "\">" +
           (cell.HasEntry() ? HtmlEscaped(cell.Text()) : "") + "</td>";
  }
  // What a mark means, said on the chart itself: a title shows only under a pointer, never on
  // a touch screen or on paper.
  std::string HtmlSummary() const override {
    if (marks_.empty()) return {};
    const std::size_t cells = marks_.size();
    return Joined({"<p class=\"note\">A mark in a cell's top-right corner: a warning concerns ",
                   cells == 1 ? "that cell" : "those cells", " (", std::to_string(cells),
                   cells == 1 ? " cell" : " cells",
                   " here). The warnings are listed with the report; held under the pointer, a "
                   "marked cell names them.</p>\n"});
  }
  std::string HtmlStyle() const override {
    if (marks_.empty()) return {};
    return "td.repeated, td.warned { background-image: linear-gradient(225deg, #000000 5px, "
           "transparent 5px); }\n";
  }

 private:
  struct Mark {
    bool repeated = false;
    std::string title;
  };
  TextEncoding encoding_;
  std::map<const ResultCell*, Mark> marks_;
};

}  // namespace

void WriteResultChart(const ResultModel& model, std::string_view title, ByteSink& sink) {
  WriteHtml(model, title, sink, ResultChartPresenter(model));
}

void WriteHtml(const ResultModel& model, std::string_view title, ByteSink& sink,
               const CellPresenter& presenter) {
  sink.Write("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
             HtmlEscaped(title) + "</title>\n<style>\n" + Style() + presenter.HtmlStyle() +
             "</style>\n</head>\n<body>\n<h1>" + HtmlEscaped(title) + "</h1>\n" +
             Description(model.description, model.encoding) + presenter.HtmlSummary());
  // Two columns of tables, so that the chart fits one portrait page.
  std::string left =
      Table(kInsuranceLayout.title, "", "<tr>" + presenter.Html(model.insurance) + "</tr>\n");
  std::string right;
  for (const ResultTable& table : model.tables) {
    (std::count(std::begin(kRightColumn), std::end(kRightColumn), &table.Layout()) > 0 ? right
                                                                                       : left) +=
        Grid(table, presenter);
  }
  right += Legend();
  sink.Write("<table class=\"page\"><tr>\n<td>\n" + left + "</td>\n<td>\n" + right +
             "</td>\n</tr></table>\n</body>\n</html>\n");
}

}  // namespace zqv
