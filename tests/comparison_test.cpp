/*
 * Tests the comparison of two converted reports, first on the models and then through the command
 * line. The model tests turn report text into a TableSet, take a ResultModel of it, and count on a
 * Comparison of two models the cells that differ, left side first; one also writes that Comparison
 * as an HTML chart. The command-line tests run the program and check its exit status, output and
 * error text: 0 for a comparison written, 3 for differences under --exit-code, 1 for a failure, 2
 * for wrong usage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "core/convert/convert_report.h"
#include "core/formats/comparison_formats.h"
#include "core/result/result_model.h"
#include "test_files.h"

namespace zqv {
namespace {

using test::CliRun;
using test::RunCliWith;

TableSet Converted(std::string_view report) {
  TableSet tables;
  ConvertReportText(report, "r.txt", tables);
  return tables;
}

// The fixtures differ in a cell of every table and in the insurance index, by an entry missing
// on either side, and by letter case or a space only: eleven cells.
TEST(ComparisonTest, CountsEveryCellThatDiffersAndNoOther) {
  const TableSet left = Converted(test::ReadBytes(test::FixturePath("compare_left.txt")));
  const TableSet right = Converted(test::ReadBytes(test::FixturePath("compare_right.txt")));
  const ResultModel leftModel = ModelOf(left);
  const ResultModel rightModel = ModelOf(right);
  const Comparison comparison(leftModel, rightModel);
  EXPECT_EQ(comparison.Differences(), 11u);
  EXPECT_TRUE(comparison.Differs(rightModel.insurance));
  // The counts per table add up to 10; the insurance cell stands outside these tables and is the
  // eleventh difference.
  std::vector<std::size_t> byTable;
  for (const ResultTable& table : rightModel.tables)
    byTable.push_back(comparison.DifferencesIn(table));
  // Hard standing: 13 and 14 against 2; hard doubling: 9 against 3 (case), 10 against T
  // (a space), 11 against A.
  EXPECT_EQ(byTable, (std::vector<std::size_t>{2, 1, 1, 3, 1, 1, 1}));

  // A model against itself must count nothing, which shows that the eleven above come from the
  // fixtures' differences.
  const Comparison same(leftModel, leftModel);
  EXPECT_EQ(same.Differences(), 0u);
}

// An entry whose value is empty is still an entry: against a cell with none, it differs.
TEST(ComparisonTest, AnEmptyValueDiffersFromNoEntry) {
  // The line ends right after the prefix and its space, so an empty string is left as the value.
  // The assertions below pin that down first, as the counts would mean nothing if no entry had
  // been stored.
  const TableSet empty = Converted("INSURANCE INDEX\nDetermined index(es): \n");
  const TableSet none = Converted("");
  const ResultModel emptyModel = ModelOf(empty);
  const ResultModel noneModel = ModelOf(none);
  ASSERT_TRUE(emptyModel.insurance.HasEntry());
  ASSERT_EQ(emptyModel.insurance.Value(), "");
  EXPECT_EQ(Comparison(emptyModel, noneModel).Differences(), 1u);
  EXPECT_EQ(Comparison(noneModel, emptyModel).Differences(), 1u);
}

// Both sides of a differing cell are the report's text, escaped in the chart like any other:
// markup characters, and bytes 0x80-0xFF as their Windows-1252 characters.
TEST(ComparisonTest, TheChartEscapesBothSidesOfADifference) {
  // Neither line begins with the index prefix, so its whole text is the value. In Windows-1252
  // byte E9 is U+00E9, 80 is the euro sign U+20AC and FF is U+00FF.
  const TableSet left = Converted("INSURANCE INDEX\n<b>&\xE9\n");
  const TableSet right = Converted("INSURANCE INDEX\na&b<c\x80\xFF\n");
  const ResultModel leftModel = ModelOf(left);
  const ResultModel rightModel = ModelOf(right);
  StringSink chart;
  WriteComparisonAs(ResultFormat::kHtml, Comparison(leftModel, rightModel), {"l.txt", "r.txt"},
                    chart);
  EXPECT_NE(chart.text.find("<s>&lt;b&gt;&amp;\u00E9</s> <b>a&amp;b&lt;c\u20AC\u00FF</b>"),
            std::string::npos)
      << chart.text;
  // The left value begins with these four characters, so they would appear if it were written raw.
  // The chart's own bold tag is followed by the right value, which begins with "a".
  EXPECT_EQ(chart.text.find("<b>&"), std::string::npos) << "nothing of the report unescaped";
}

TEST(ComparisonTest, TheCommandLineShowsBothSidesAndCounts) {
  const std::string left = test::FixturePath("compare_left.txt");
  const std::string right = test::FixturePath("compare_right.txt");
  const CliRun ascii = RunCliWith({"--compare", "--ascii", left, right});
  EXPECT_EQ(ascii.status, 0) << ascii.err;
  // The second line of the output holds a differing cell as the left value, an arrow and the right
  // value. The eleven differences leave the status at 0 here, while --exit-code turns the same
  // comparison into 3.
  EXPECT_EQ(test::SplitAtLf(ascii.out).at(1), R"("+3"->"+2")");
  EXPECT_EQ(test::SplitAtLf(ascii.out).back(), "11 cells differ");
  EXPECT_EQ(RunCliWith({"--compare", "--exit-code", left, right}).status, 3);
  // A comparison that differs but cannot be written is a failure, not a difference.
  const test::ScratchFolder folder;
  // The folder "missing" is not created in the scratch folder, so the output file cannot be
  // opened.
  const CliRun unwritten =
      RunCliWith({"--compare", "--exit-code", "-o", folder.PathOf("missing/out.txt"), left, right});
  EXPECT_EQ(unwritten.status, 1) << unwritten.err;
  EXPECT_TRUE(unwritten.err.starts_with("zqv2grid-cli: Cannot write file ")) << unwritten.err;
  const CliRun same = RunCliWith({"--compare", "--exit-code", left, left});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(test::SplitAtLf(same.out).back(), "0 cells differ");
  EXPECT_EQ(RunCliWith({"--compare", "-", right}, "INSURANCE INDEX\n+2\n").status, 0)
      << "standard input on one side";
}

TEST(ComparisonTest, AReportThatFailsIsNamedAndNothingIsWritten) {
  const test::TempFile badFile("HARD STANDING\n", "bad.txt");
  const std::string bad = badFile.Path();
  const std::string good = test::FixturePath("compare_left.txt");
  const std::string failure = bad + ":1: 'HA' is not a valid integer value";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // A bad report fails on either side, and the left one failing does not keep the right one from
  // being read: with both bad, the message comes twice.
  const Case cases[] = {
      {{"--compare", bad, good}, "zqv2grid-cli: " + failure + "\n"},
      {{"--compare", good, bad}, "zqv2grid-cli: " + failure + "\n"},
      {{"--compare", bad, bad}, "zqv2grid-cli: " + failure + "\nzqv2grid-cli: " + failure + "\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCliWith(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(ComparisonTest, UsageErrorsExitWithTwo) {
  const std::string left = test::FixturePath("compare_left.txt");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--compare", left}, "--compare takes two reports, LEFT and RIGHT"},
      {{"--compare", left, left, left}, "--compare takes two reports, LEFT and RIGHT"},
      {{"--compare", "--output-dir", "out", left, left},
       "--compare and --output-dir exclude each other"},
      {{"--compare", "--format", "xlsx", left, left}, "xlsx cannot show a comparison"},
      {{"--compare", "-", "-"}, "standard input can be read for one report only"},
      {{"--ascii", left}, "--ascii and --exit-code go with --compare"},
      {{"--exit-code", left}, "--ascii and --exit-code go with --compare"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCliWith(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err,
              "zqv2grid-cli: " + c.message + "\nTry 'zqv2grid-cli --help' for more information.\n");
  }
}

}  // namespace
}  // namespace zqv
