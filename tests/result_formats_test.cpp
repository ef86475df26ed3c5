#include "core/formats/result_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/convert/convert_report.h"
#include "core/formats/spreadsheet_text.h"
#include "core/result/chart_palette.h"
#include "test_files.h"

namespace zqv {
namespace {

// As every front end writes a result: with the report's description and warnings.
std::string Written(ResultFormat format, std::string_view report, std::string_view name) {
  TableSet tables;
  ReportDiagnosis diagnosis;
  ConvertReportText(report, name, tables, diagnosis);
  StringSink sink;
  WriteResultAs(format, ModelOf(tables, diagnosis), name, sink);
  return sink.text;
}

class SampleReportFormatTest : public testing::TestWithParam<FormatInfo> {};

TEST_P(SampleReportFormatTest, GivesTheCheckedInFile) {
  const FormatInfo& info = GetParam();
  const std::string sample = test::ReadBytes(test::ExamplePath("sample_report.txt"));
  EXPECT_EQ(
      Written(info.format, sample, "sample_report.txt"),
      test::ReadBytes(test::ExamplePath("sample_report.expected" + std::string(info.extension))));
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, SampleReportFormatTest, testing::ValuesIn(AllFormats()),
                         [](const auto& info) { return std::string(info.param.name); });

// A report whose values test what each format must take care of: quotes, an empty value (an
// entry, unlike the cells the report leaves out), a tab, a comma, and a Windows-1252 byte.
constexpr std::string_view kTrickyReport =
    "INSURANCE INDEX\n"
    "Determined index(es): 5 \"approx\"\n"
    "HARD DOUBLING 9 versus 2 up\n"
    "Determined index(es): \n"
    "HARD DOUBLING 9 versus 3 up\n"
    "a\tb, \xB1\x33\n";

TEST(ResultFormatsTest, WriteValuesUnquotedEmptyAndMissingApart) {
  struct Case {
    ResultFormat format;
    std::vector<std::string> pieces;  // each must appear in the output
  };
  const Case cases[] = {
      {ResultFormat::kText,
       {"INSURANCE INDEX\n\"5 \"\"approx\"\"\"\n",
        "\"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \n"
        "\"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \n\"\" \"a\tb, \xB1\x33\" \"\""}},
      {ResultFormat::kTsv, {"INSURANCE INDEX\n5 \"approx\"\n", "\n9\t\ta b, \xC2\xB1\x33\t\t"}},
      {ResultFormat::kCsv,
       {"INSURANCE INDEX\r\n\"5 \"\"approx\"\"\"\r\n", "\r\n9,,\"a\tb, \xC2\xB1\x33\",,"}},
      {ResultFormat::kJson,
       {"\"insurance\": \"5 \\\"approx\\\"\"",
        "[null, null, null, null, null, null, null, null, "
        "null, null],\n        [\"\", \"a\\u0009b, \xC2\xB1\x33\", null,"}},
      {ResultFormat::kHtml,
       {"<td class=\"other\">5 &quot;approx&quot;</td>",
        "<tr><th>9</th><td class=\"other\"></td><td class=\"other\">a\tb, \xC2\xB1\x33</td><td "
        "class=\"none\"></td>"}},
  };
  for (const Case& c : cases) {
    const std::string written = Written(c.format, kTrickyReport, "tricky.txt");
    for (const std::string& piece : c.pieces) {
      EXPECT_NE(written.find(piece), std::string::npos)
          << InfoOf(c.format).name << " lacks " << testing::PrintToString(piece) << " in\n"
          << written;
    }
  }
}

// A report's text is read in its encoding wherever it is shown: UTF-8 where the report is
// UTF-8 (an editor saved it so), Windows-1252 otherwise, even where a few of its bytes would
// read as UTF-8. The text result keeps the report's bytes. In every case the value is an en
// dash and a 1, with the warning that quotes it.
TEST(ResultFormatsTest, ShowTheReportsTextInItsEncoding) {
  struct Case {
    std::string_view name;
    std::string dash;    // as the report writes it
    std::string before;  // the report's other text
  };
  const Case cases[] = {
      {"UTF-8", "\xE2\x80\x93", ""},
      {"UTF-8 with a byte order mark and a stray byte", "\xE2\x80\x93", "\xEF\xBB\xBF\xBD\n"},
      {"Windows-1252", "\x96", ""},
      {"Windows-1252 with an a-circumflex before a euro sign", "\x96",
       "\xC3\xA2\xE2\x82\xAC \xBD\n"},
  };
  const std::string shown =
      "\u2013"
      "1";
  for (const Case& c : cases) {
    const std::string report =
        c.before + "INSURANCE INDEX\nDetermined index(es): " + c.dash + "1\n";
    EXPECT_NE(Written(ResultFormat::kText, report, "r.txt").find("\"" + c.dash + "1\""),
              std::string::npos)
        << c.name;
    for (const ResultFormat format : {ResultFormat::kTsv, ResultFormat::kCsv, ResultFormat::kJson,
                                      ResultFormat::kHtml, ResultFormat::kXlsx}) {
      const std::string written = Written(format, report, "r.txt");
      EXPECT_NE(written.find(shown), std::string::npos) << c.name << " in " << InfoOf(format).name;
      EXPECT_EQ(written.find("\u00E2"), std::string::npos)
          << c.name << " in " << InfoOf(format).name;
    }
    const std::string json = Written(ResultFormat::kJson, report, "r.txt");
    EXPECT_NE(json.find("this value, \\\"" + shown + "\\\", holds an en dash (U+2013)"),
              std::string::npos)
        << c.name << json;
  }
}

// Every byte a format must escape, alone in a value: how it comes out.
TEST(ResultFormatsTest, EscapeWhatTheirSyntaxNeeds) {
  struct Case {
    ResultFormat format;
    std::string value;
    std::string written;  // as the cell's value appears in the output
  };
  std::vector<Case> cases = {
      {ResultFormat::kJson, "\\", R"("\\")"},
      {ResultFormat::kJson, "\"", R"("\"")"},
      {ResultFormat::kJson, "\x7F", "\"\x7F\""},
      {ResultFormat::kHtml, "a&b", ">a&amp;b</td>"},
      {ResultFormat::kHtml, "<b>", ">&lt;b&gt;</td>"},
      {ResultFormat::kHtml, "\"", ">&quot;</td>"},
      {ResultFormat::kCsv, "a,b", "\"a,b\""},
      {ResultFormat::kTsv, "a\tb", "\na b\n"},
  };
  // Every control byte but the line breaks, which no value can hold.
  for (int byte = 0x01; byte <= 0x1F; ++byte) {
    if (byte == '\n' || byte == '\r') continue;
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\"\\u%04x\"", static_cast<unsigned>(byte));
    cases.push_back({ResultFormat::kJson, std::string(1, static_cast<char>(byte)), escaped});
  }
  for (const Case& c : cases) {
    const std::string written = Written(c.format, "INSURANCE INDEX\n" + c.value + "\n", "r.txt");
    EXPECT_NE(written.find(c.written), std::string::npos)
        << InfoOf(c.format).name << " of " << testing::PrintToString(c.value) << ":\n"
        << written;
  }
}

// A value that a spreadsheet would run as a formula is written as text, in csv and tsv alike;
// index values and verdicts, signs and all, as they are.
TEST(ResultFormatsTest, NoValueRunsAsAFormulaInASpreadsheet) {
  const struct {
    std::string value;
    std::string written;
  } cases[] = {
      {"=1+1", "'=1+1"},
      {"@SUM(1)", "'@SUM(1)"},
      {"+1+1", "'+1+1"},
      {"-2*3", "'-2*3"},
      {"+A1", "'+A1"},
      {"-cmd|' /C calc'!A0", "'-cmd|' /C calc'!A0"},
      {"+1 +1", "'+1 +1"},
      {"+2 / +4", "'+2 / +4"},
      {"- (est.)", "'- (est.)"},
      {"+3", "+3"},
      {"-0", "-0"},
      {"-", "-"},
      {"+3 to +5", "+3 to +5"},
      {"-2.5", "-2.5"},
      {"+2 (est.)", "+2 (est.)"},
      {"-6..+0", "-6..+0"},
      {"S", "S"},
      {"1=2", "1=2"},
      // A comparison's cells: both sides, an arrow between them.
      {"- -> P", "- -> P"},
      {"+2 -> +3", "+2 -> +3"},
      {"=1 -> +3", "'=1 -> +3"},
  };
  for (const auto& [value, written] : cases) {
    EXPECT_EQ(AsSpreadsheetText(value), written) << value;
    const std::string report = "INSURANCE INDEX\n" + value + "\n";
    EXPECT_EQ(test::SplitAtLf(Written(ResultFormat::kTsv, report, "r.txt")).at(1), written);
  }
  EXPECT_EQ(AsSpreadsheetText("- \u2192 P"), "- \u2192 P") << "the comparison's own arrow";
  EXPECT_EQ(AsSpreadsheetText("+2 \u2192 +3"), "+2 \u2192 +3");
  EXPECT_EQ(AsSpreadsheetText("+\tA1"), "'+\tA1") << "a tab before a reference, kept in csv";
  EXPECT_EQ(AsSpreadsheetText("+\xC3\x96lwert"), "'+\xC3\x96lwert")
      << "a name's letter beyond ASCII";
  // In csv, quoted where it needs to be, after the apostrophe.
  EXPECT_NE(Written(ResultFormat::kCsv, "INSURANCE INDEX\n-1, +4\n", "r.txt").find("\"-1, +4\""),
            std::string::npos);
  EXPECT_NE(Written(ResultFormat::kCsv, "INSURANCE INDEX\n=1,2\n", "r.txt").find("\"'=1,2\""),
            std::string::npos);
}

// The report's own words, in its description and in what its warnings quote, are escaped as
// each format needs, and a warning about the whole report has no line.
TEST(ResultFormatsTest, TheDescriptionAndTheWarningsAreEscaped) {
  const std::string report =
      "* Rules: <S17> & \"DAS\" \\ \xB1\nHARD DUBLING 9 versus 2 up <b>\n+1\n";
  const std::string json = Written(ResultFormat::kJson, report, "r.txt");
  EXPECT_NE(json.find("\"description\": [\"Rules: <S17> & \\\"DAS\\\" \\\\ \xC2\xB1\"]"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"warnings\": [\n    {\"line\": null, \"message\": \"no entry found: "),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"line\": 2, \"message\": \"this looks like a header but is none "
                      "(\\\"HARD DUBLING 9 versus 2 up <b>\\\"); its entry is lost"),
            std::string::npos)
      << json;
  const std::string chart = Written(ResultFormat::kHtml, report, "r.txt");
  EXPECT_NE(chart.find(">Rules: &lt;S17&gt; &amp; &quot;DAS&quot; \\ \xC2\xB1</p>"),
            std::string::npos)
      << chart;
}

TEST(ResultFormatsTest, TheChartEscapesTheReportsName) {
  const std::string chart = Written(ResultFormat::kHtml, "", "a&<b>\".txt");
  EXPECT_NE(chart.find("<title>a&amp;&lt;b&gt;&quot;.txt</title>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("<h1>a&amp;&lt;b&gt;&quot;.txt</h1>"), std::string::npos) << chart;
}

// The element that begins with the `index`th (from 0) `opening` after `after` in `xml`, up to
// its next '>'.
std::string NthElement(const std::string& xml, std::string_view after, std::string_view opening,
                       std::size_t index) {
  std::size_t at = xml.find(after);
  for (std::size_t i = 0; i <= index && at != std::string::npos; ++i) {
    at = xml.find(opening, at + 1);
  }
  if (at == std::string::npos) return {};
  return xml.substr(at, xml.find('>', at) - at + 1);
}

// The workbook's entries are stored uncompressed, so its XML is read here as it stands, not as
// a reader that decodes escapes would give it back.
TEST(ResultFormatsTest, TheWorkbooksXmlEscapesWhatItMustAndOnlyThat) {
  const std::string book =
      Written(ResultFormat::kXlsx, "INSURANCE INDEX\na\tb_x0041_\n", "a<b&\"c\".txt");
  // A tab is character data XML holds; text that reads as the workbook's own escape, even
  // at the very end of a value, is escaped itself so that it comes back as written.
  EXPECT_NE(book.find("<t xml:space=\"preserve\">a\tb_x005F_x0041_</t>"), std::string::npos);
  EXPECT_NE(book.find("<dc:title>a&lt;b&amp;&quot;c&quot;.txt</dc:title>"), std::string::npos);

  // A cell with no entry is there, styled with the grey fill of "no entry in the report".
  const auto none = static_cast<std::size_t>(
      std::find_if(kCellKinds.begin(), kCellKinds.end(),
                   [](const CellKind& kind) { return kind.className == "none"; }) -
      kCellKinds.begin());
  const std::string style = std::to_string(none + 2);  // after the plain and the bold formats
  EXPECT_NE(book.find("\" s=\"" + style + "\"/>"), std::string::npos) << "an empty styled cell";
  const std::string format = NthElement(book, "<cellXfs", "<xf ", none + 2);
  EXPECT_NE(format.find("fillId=\"" + style + "\""), std::string::npos) << format;
  const std::string fill = NthElement(book, "<fills", "<fgColor", none);
  const std::string_view grey = kCellKinds[none].colour.substr(1);  // "#efefef"
  EXPECT_NE(fill.find("\"FF" + std::string(grey) + "\""), std::string::npos) << fill;
}

// An entry the report gives again is marked on the chart, in its own cell, its title naming
// the lines; no other cell is.
TEST(ResultFormatsTest, TheChartMarksAnEntryGivenAgain) {
  const std::string chart =
      Written(ResultFormat::kHtml,
              "HARD DOUBLING 9 versus 2 up\n+1\nHARD DOUBLING 9 versus 3 up\n+2\n"
              "HARD DOUBLING 9 versus 2 up\n+3\n",
              "r.txt");
  EXPECT_NE(chart.find("<td class=\"index repeated\" title=\"Line 5: this entry is given again "
                       "(first on line 1), and its value replaces the earlier one\">+3</td>"),
            std::string::npos)
      << chart;
  EXPECT_EQ(chart.find(" repeated\""), chart.rfind(" repeated\"")) << "one cell marked";
  EXPECT_NE(chart.find("td.repeated, td.warned {"), std::string::npos);
  EXPECT_NE(chart.find("<p class=\"note\">A mark in a cell's top-right corner: a warning "
                       "concerns that cell (1 cell here)."),
            std::string::npos)
      << "said on the chart, for a touch screen and paper";
  EXPECT_EQ(Written(ResultFormat::kHtml, "INSURANCE INDEX\n+3\n", "r.txt").find("repeated"),
            std::string::npos)
      << "nothing marked, and no style for it, where nothing is repeated";
}

TEST(ResultFormatsTest, ChartColoursEachKindOfCell) {
  const std::string chart =
      Written(ResultFormat::kHtml,
              "HARD STANDING 12 versus 2 up\nS\nHARD STANDING 12 versus 3 up\nH\n"
              "HARD STANDING 12 versus 4 up\n+2.5\nHARD STANDING 12 versus 7 up\nmaybe\n"
              "Determined surrender index: -\n"
              "HARD STANDING 13 versus 2 up\n1.2.3\nHARD STANDING 13 versus 3 up\n+\n"
              "SPLITTING (DAS) 8,8 versus 2 up\nAlways Split\nSOFT DOUBLING A,7 versus 2 up\n"
              "Always Double\nHARD STANDING 16 versus T up\n0\nAlways Surrender\n",
              "kinds.txt");
  for (const char* cell :
       {"<td class=\"stand\">S</td>", "<td class=\"hit\">H</td>", "<td class=\"index\">+2.5</td>",
        "<td class=\"other\">1.2.3</td>", "<td class=\"other\">+</td>",
        "<td class=\"other\">maybe</td>", "<td class=\"never\">-</td>",
        "<td class=\"split\">P</td>", "<td class=\"double\">D</td>",
        "<td class=\"surrender\">Sur</td>", "<td class=\"none\"></td>", "<h1>kinds.txt</h1>"}) {
    EXPECT_NE(chart.find(cell), std::string::npos) << cell;
  }
  // Self-contained: nothing to run and nothing to fetch.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(chart.find(outside), std::string::npos) << outside;
  }
}

}  // namespace
}  // namespace zqv
