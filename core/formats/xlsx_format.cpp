// An Office Open XML workbook of the result, for spreadsheets: the tsv layout cell for cell on
// one worksheet, every value stored as text exactly as written (a spreadsheet reading the
// tsv or csv would turn "+3" into 3 and "-0" into 0), headings bold, each value cell filled
// with its chart colour. The parts are written by hand into a zip of stored entries: no
// library is needed, on any system the core builds for.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "core/formats/result_formats.h"
#include "core/formats/sheet_layout.h"
#include "core/formats/zip_writer.h"
#include "core/result/cell_presenter.h"
#include "core/result/chart_palette.h"

namespace zqv {
namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell formats of the workbook's styles, in the order styles.xml lists them.
constexpr int kBoldFormat = 1;
constexpr int kFirstFillFormat = 2;  // then one for each kind of cell, in kCellKinds' order

// UTF-8 text as XML character data of a workbook: control characters, which XML cannot hold,
// in the workbook's own escape _xHHHH_ (an underscore that would start such an escape is
// escaped itself), then markup characters as entities, as HTML has them.
std::string XmlText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool startsEscape =
        c == '_' && utf8.size() - i >= 7 && utf8[i + 1] == 'x' && utf8[i + 6] == '_' &&
        std::all_of(utf8.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                    utf8.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                    [](char h) { return std::isxdigit(static_cast<unsigned char>(h)) != 0; });
    if ((byte < 0x20 && c != '\t') || startsEscape) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "_x%04X_", static_cast<unsigned>(byte));
      text.append(escaped);
    } else {
      text.push_back(c);
    }
  }
  return HtmlEscaped(text);
}

// "A", "B", ... "Z", "AA": a column's letters, counted from 0.
std::string ColumnName(std::size_t column) {
  std::string name;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return name;
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Builds the worksheet's rows as the sheet layout gives them.
class WorksheetBuilder : public SheetRows {
 public:
  void Heading(std::string_view text) override { TextCell(std::string(text), kBoldFormat); }

  void Value(const ResultCell& cell) override {
    const auto kind = static_cast<std::size_t>(&KindOf(cell) - kCellKinds.data());
    const int format = kFirstFillFormat + static_cast<int>(kind);
    if (cell.HasEntry()) {
      TextCell(cell.Text(), format);
    } else {
      rowXml_ += "<c r=\"" + Reference() + "\" s=\"" + std::to_string(format) + "\"/>";
      ++column_;
    }
  }

  void Empty() override { ++column_; }

  void EndRow() override {
    if (!rowXml_.empty()) {
      rows_ += "<row r=\"" + std::to_string(row_) + "\">" + rowXml_ + "</row>";
    }
    rowXml_.clear();
    ++row_;
    column_ = 0;
  }

  [[nodiscard]] std::string Worksheet() const {
    std::string columns;
    for (std::size_t column = 0; column < widths_.size(); ++column) {
      // A character's width at the default font, two more for the cell's margins; a
      // spreadsheet takes no wider column than 255.
      const std::size_t width = std::min<std::size_t>(widths_[column] + 2, 255);
      const std::string number = std::to_string(column + 1);
      columns += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" +
                 std::to_string(width) + "\" customWidth=\"1\"/>";
    }
    return std::string(kXmlDeclaration) + "<worksheet xmlns=\"" + std::string(kMainNamespace) +
           "\"><cols>" + columns + "</cols><sheetData>" + rows_ + "</sheetData></worksheet>";
  }

 private:
  [[nodiscard]] std::string Reference() const { return ColumnName(column_) + std::to_string(row_); }

  // A cell of text, stored as text: a spreadsheet shows it as it stands.
  void TextCell(const std::string& utf8, int format) {
    rowXml_ += "<c r=\"" + Reference() + "\" s=\"" + std::to_string(format) +
               "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlText(utf8) +
               "</t></is></c>";
    if (widths_.size() <= column_) widths_.resize(column_ + 1, 0);
    widths_[column_] = std::max(widths_[column_], CharacterCount(utf8));
    ++column_;
  }

  std::string rows_;
  std::string rowXml_;
  std::size_t row_ = 1;
  std::size_t column_ = 0;
  std::vector<std::size_t> widths_;  // in characters, by column
};

std::string Styles() {
  std::string fills =
      "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
      "patternType=\"gray125\"/></fill>";
  std::string formats =
      "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>";
  for (std::size_t kind = 0; kind < kCellKinds.size(); ++kind) {
    fills += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF" +
             std::string(kCellKinds[kind].colour.substr(1)) +
             "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    // Number format 49 is "@", text: what is typed into the cell stays text too.
    formats += "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"" + std::to_string(kind + 2) +
               "\" borderId=\"0\" xfId=\"0\" applyFill=\"1\" applyNumberFormat=\"1\"/>";
  }
  return std::string(kXmlDeclaration) + "<styleSheet xmlns=\"" + std::string(kMainNamespace) +
         "\"><fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font><font><b/>"
         "<sz val=\"11\"/><name val=\"Calibri\"/></font></fonts><fills count=\"" +
         std::to_string(kCellKinds.size() + 2) + "\">" + fills +
         "</fills><borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/>"
         "</border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
         "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
         std::to_string(kCellKinds.size() + 2) + "\">" + formats +
         "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
         "builtinId=\"0\"/></cellStyles></styleSheet>";
}

std::string ContentTypes() {
  constexpr std::string_view kOfficeTypes = "application/vnd.openxmlformats-officedocument.";
  return std::string(kXmlDeclaration) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
         std::string(kOfficeTypes) +
         "spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" +
         std::string(kOfficeTypes) +
         "spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"" +
         std::string(kOfficeTypes) +
         "spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "<Override PartName=\"/docProps/app.xml\" ContentType=\"" +
         std::string(kOfficeTypes) + "extended-properties+xml\"/></Types>";
}

std::string PackageRelationships() {
  return std::string(kXmlDeclaration) +
         "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         std::string(kRelationships) +
         "/officeDocument\" Target=\"xl/workbook.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
         "core-properties\" Target=\"docProps/core.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" +
         std::string(kRelationships) +
         "/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
}

// The document's properties: the report as its title, the program as its creator.
std::string CoreProperties(std::string_view reportName) {
  return std::string(kXmlDeclaration) +
         "<cp:coreProperties "
         "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
         XmlText(reportName) + "</dc:title><dc:creator>Zqv2Grid</dc:creator></cp:coreProperties>";
}

std::string AppProperties() {
  return std::string(kXmlDeclaration) +
         "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "extended-properties\"><Application>Zqv2Grid</Application></Properties>";
}

std::string Workbook() {
  return std::string(kXmlDeclaration) + "<workbook xmlns=\"" + std::string(kMainNamespace) +
         "\" xmlns:r=\"" + std::string(kRelationships) +
         "\"><sheets><sheet name=\"Tables\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

std::string WorkbookRelationships() {
  return std::string(kXmlDeclaration) +
         "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         std::string(kRelationships) +
         "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" +
         std::string(kRelationships) + "/styles\" Target=\"styles.xml\"/></Relationships>";
}

}  // namespace

void WriteXlsx(const ResultModel& model, std::string_view reportName, ByteSink& sink) {
  WorksheetBuilder worksheet;
  LayOutAsSheet(model, worksheet);
  ZipWriter zip(sink);
  zip.Add("[Content_Types].xml", ContentTypes());
  zip.Add("_rels/.rels", PackageRelationships());
  zip.Add("docProps/core.xml", CoreProperties(reportName));
  zip.Add("docProps/app.xml", AppProperties());
  zip.Add("xl/workbook.xml", Workbook());
  zip.Add("xl/_rels/workbook.xml.rels", WorkbookRelationships());
  zip.Add("xl/styles.xml", Styles());
  zip.Add("xl/worksheets/sheet1.xml", worksheet.Worksheet());
  zip.Finish();
}

}  // namespace zqv
