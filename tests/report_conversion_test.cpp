#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/files/report_loader.h"
#include "core/report/report_converter.h"
#include "report_generator.h"
#include "test_files.h"
#include "test_results.h"

namespace zqv {
namespace {

using test::ExpectedResult;

// Converts the report loaded whole, and checks that converting it as it is read agrees.
std::string Converted(std::string_view report) {
  WorkingLines lines;
  LoadReportText(lines, report, "report.txt");
  TableSet tables;
  ConvertReport(lines, tables);
  EXPECT_EQ(lines.Count(), 63u);
  EXPECT_EQ(test::ConvertedAsRead(report), lines.JoinedText()) << "line by line";
  return lines.JoinedText();
}

struct Failure {
  std::string message;
  std::size_t sourceLine = 0;
  std::string linesLeft;  // the working lines as the failed conversion left them
};

Failure FailedConversion(std::string_view report) {
  WorkingLines lines;
  LoadReportText(lines, report, "report.txt");
  TableSet tables;
  try {
    ConvertReport(lines, tables);
  } catch (const ConversionError& error) {
    EXPECT_EQ(test::ConvertedAsRead(report),
              std::to_string(error.SourceLine()) + ": " + error.what())
        << "line by line";
    return {error.what(), error.SourceLine(), lines.JoinedText()};
  }
  ADD_FAILURE() << "converted without error";
  return {};
}

TEST(ConvertReportTest, ReportsWithoutHeadersGiveTheAllEmptyResult) {
  const std::string empty = ExpectedResult();
  EXPECT_EQ(empty, test::ReadBytes(test::FixturePath("empty_result.txt")));
  for (const char* report : {"", "\r\n\r\n", "Number of hands: 5\nTC +1 Stand Adv.: 0.1\n\n",
                             "Determined index(es): 0\n", "just text\n***\nmore text\n"}) {
    EXPECT_EQ(Converted(report), empty) << report;
  }
}

TEST(ConvertReportTest, HardStandingTakesItsValueAndItsSurrenderLine) {
  const std::string report =
      "HARD STANDING 16 versus T up\r\n"
      "          STAND                     HIT\r\n"
      "TC +0  Stand Adv.: -0.54   Hit Adv.: -0.55\r\n"
      "\r\n"
      "Determined index(es): 0\r\n"
      "Determined surrender index: Always Surrender\r\n";
  EXPECT_EQ(Converted(report), ExpectedResult([](TableSet& t) {
              t.HardStanding.Store(5, 9, R"("0")");
              t.Surrender.Store(5, 4, R"("Sur")");
            }));
}

TEST(ConvertReportTest, EveryKindStoresItsRewrittenValue) {
  const std::string report =
      "INSURANCE INDEX\n"
      "Determined index(es): +3\n"
      "SOFT STANDING 18 versus 9 up\n"
      "Determined index(es): Always Hit\n"
      "HARD DOUBLING 11 versus A up\n"
      "Determined index(es): +1\n"
      "SOFT DOUBLING A,7 versus 2 up\n"
      "determined index(es): always double\n"
      "SPLITTING (DAS) T,T versus 6 up\n"
      "Determined index(es): +4\n"
      "SPLITTING (no DAS) 9,9 versus 7 up\n"
      "Never Split\n"
      "HARD STANDING 12 versus 4 up\n"
      "Determined index(es): 0 \"approx\"\n";
  EXPECT_EQ(Converted(report), ExpectedResult([](TableSet& t) {
              t.InsuranceIndex.Store(1, 1, R"("+3")");
              t.SoftStanding.Store(1, 8, R"("H")");
              t.HardDoubling.Store(5, 10, R"("+1")");
              t.SoftDoubling.Store(6, 1, R"("D")");
              t.SplittingDas.Store(9, 5, R"("+4")");
              t.SplittingNoDas.Store(8, 6, R"("-")");
              t.HardStanding.Store(1, 3, R"("0 ""approx""")");
            }));
}

TEST(ConvertReportTest, ALineOfSpacesIsAValueLine) {
  EXPECT_EQ(Converted("HARD DOUBLING 9 versus 2 up\n   \n"),
            ExpectedResult([](TableSet& t) { t.HardDoubling.Store(3, 1, R"("   ")"); }));
}

TEST(ConvertReportTest, AHeaderWithoutItsOwnValueLineStoresNothing) {
  // Last line; followed by another header (whose own value is stored); and a hard-standing
  // header followed by another one, which must not take the next header's value as its
  // surrender index (up-card 5 would even put it outside the surrender table).
  EXPECT_EQ(Converted("HARD DOUBLING 9 versus 2 up\n"), ExpectedResult());
  EXPECT_EQ(Converted("SOFT STANDING 18 versus 9 up\nHARD DOUBLING 9 versus 2 up\n+1\n"),
            ExpectedResult([](TableSet& t) { t.HardDoubling.Store(3, 1, R"("+1")"); }));
  EXPECT_EQ(Converted("HARD STANDING 16 versus 5 up\n"
                      "HARD STANDING 15 versus T up\n"
                      "Determined index(es): +4\n"),
            ExpectedResult([](TableSet& t) { t.HardStanding.Store(4, 9, R"("+4")"); }));
  EXPECT_EQ(Converted("HARD STANDING 16 versus T up\n"
                      "HARD STANDING 15 versus T up\n"
                      "Determined index(es): +4\n"
                      "Determined surrender index: 0\n"),
            ExpectedResult([](TableSet& t) {
              t.HardStanding.Store(4, 9, R"("+4")");
              t.Surrender.Store(4, 4, R"("0")");
            }));
}

TEST(ConvertReportTest, ALaterValueForTheSameCellReplacesTheEarlierOne) {
  EXPECT_EQ(Converted("INSURANCE INDEX\n+2\nINSURANCE INDEX\n+3\n"),
            ExpectedResult([](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+3")"); }));
}

TEST(ConvertReportTest, NoiseLinesGoEvenWhenTheyHoldAHeader) {
  EXPECT_EQ(Converted("HARD DOUBLING 9 versus 2 up NUMBER OF hands\n"
                      "INSURANCE INDEX\n"
                      "TC +3   Insure adv.: 0.2\n"
                      "DOUBLING NO DOUBLING\n"
                      "         doubling               no doubling\n"
                      "Determined index(es): +3\n"),
            ExpectedResult([](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+3")"); }));
}

TEST(ConvertReportTest, ThePreambleEndsWithTheLastLineStartingWithAStar) {
  EXPECT_EQ(
      Converted("INSURANCE INDEX\n"
                "*****\n"
                "* Sections: HARD DOUBLING 9 versus 2 up\n"
                "+1\n"
                "*****\n"
                "HARD DOUBLING 10 versus 2 up\n"
                "Not a star * line\n"),
      ExpectedResult([](TableSet& t) { t.HardDoubling.Store(4, 1, R"("Not a star * line")"); }));
}

TEST(ConvertReportTest, AFailureInThePreambleDoesNotCount) {
  // Read line by line, the malformed header fails before the star line shows it is preamble.
  EXPECT_EQ(Converted("HARD STANDING\nINSURANCE INDEX\n+2\n*\nINSURANCE INDEX\n+3\n"),
            ExpectedResult([](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+3")"); }));
}

TEST(ConvertReportTest, AStarLineOnTheFirstLineIsPreambleToo) {
  // Kept, it would read as the insurance header and take the line below as its value.
  EXPECT_EQ(Converted("** INSURANCE INDEX report **\nDetermined index(es): 9\n"), ExpectedResult());
}

struct ReportCase {
  std::string name;
  std::string report;
  std::function<void(TableSet&)> stores;  // what the report must store; none for no stores
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << testing::PrintToString(c.report); }

class ConvertReportCaseTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ConvertReportCaseTest, GivesTheResultOfItsStores) {
  EXPECT_EQ(Converted(GetParam().report), ExpectedResult(GetParam().stores));
}

// Each noise phrase alone, between a header and its value: dropped, so the value still pairs.
std::vector<ReportCase> NoisePhraseCases() {
  const std::string_view phrases[] = {
      "Number of",
      " Adv.:",
      "STAND HIT",
      "DOUBLING NO DOUBLING",
      "SPLITTING NO SPLITTING",
      "          STAND                     HIT",
      "         DOUBLING               NO DOUBLING",
      "         SPLITTING              NO SPLITTING",
  };
  std::vector<ReportCase> cases;
  for (std::size_t i = 0; i < std::size(phrases); ++i) {
    cases.push_back({"NoisePhrase" + std::to_string(i + 1),
                     "HARD DOUBLING 9 versus 2 up\n" + std::string(phrases[i]) + "\n+1\n",
                     [](TableSet& t) { t.HardDoubling.Store(3, 1, R"("+1")"); }});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(NoisePhrases, ConvertReportCaseTest, testing::ValuesIn(NoisePhraseCases()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Pairing, ConvertReportCaseTest,
    testing::Values(
        // Without its leading space "Adv.:" is no noise phrase: the line is a value.
        ReportCase{"AdvWithoutLeadingSpaceIsAValue", "HARD DOUBLING 9 versus 2 up\nAdv.: +1\n",
                   [](TableSet& t) { t.HardDoubling.Store(3, 1, R"("Adv.: +1")"); }},
        // The insurance rule removes the prefix only: no verdict is shortened.
        ReportCase{"InsuranceValueIsNotShortened",
                   "INSURANCE INDEX\nDetermined index(es): Always Hit\n",
                   [](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("Always Hit")"); }},
        // A star line makes all above it preamble, a waiting header included.
        ReportCase{"StarLineBetweenHeaderAndValue", "HARD DOUBLING 9 versus 2 up\n*\n+1\n", {}},
        ReportCase{"StarLineBeforeTheSurrenderLine",
                   "HARD STANDING 16 versus T up\n0\n* cut\nNever Surrender\n",
                   {}},
        ReportCase{
            "StarLineAfterANoiseLine", "HARD DOUBLING 9 versus 2 up\nNumber of hands\n*\n+1\n", {}},
        // Only a hard-standing header takes a second line, as its surrender index.
        ReportCase{"SoftStandingTakesOneLine", "SOFT STANDING 18 versus 9 up\n+1\n+2\n",
                   [](TableSet& t) { t.SoftStanding.Store(1, 8, R"("+1")"); }},
        ReportCase{"HardDoublingTakesOneLine", "HARD DOUBLING 9 versus 9 up\n+1\n+2\n",
                   [](TableSet& t) { t.HardDoubling.Store(3, 8, R"("+1")"); }},
        ReportCase{"SplittingTakesOneLine", "SPLITTING (DAS) 9,9 versus 9 up\n+1\n+2\n",
                   [](TableSet& t) { t.SplittingDas.Store(8, 8, R"("+1")"); }},
        ReportCase{"InsuranceTakesOneLine", "INSURANCE INDEX\n+1\n+2\n",
                   [](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+1")"); }},
        // A star line that holds a noise phrase is dropped as noise before it could count.
        ReportCase{"StarLineThatIsNoise", "INSURANCE INDEX\n* Number of decks: 6\n+3\n",
                   [](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+3")"); }}),
    [](const auto& info) { return info.param.name; });

TEST(ConvertReportTest, ErrorsNameTheReportLineAndLeaveTheCleanedReport) {
  struct Case {
    std::string report;
    std::string message;
    std::size_t sourceLine;
    std::string linesLeft;
  };
  const Case cases[] = {
      // A cell outside its table fails on the header's line.
      {"*preamble\r\nNumber of hands: 1\r\n\r\nHARD STANDING 16 versus 10 up\r\n0\r\n",
       "Range check error", 4, "HARD STANDING 16 versus 10 up\n0\n"},
      // A surrender line below a header for up-cards 2 to 6 has no column.
      {"HARD STANDING 16 versus 5 up\nDetermined index(es): +1\nNever Surrender\n",
       "Range check error", 1,
       "HARD STANDING 16 versus 5 up\nDetermined index(es): +1\nNever Surrender\n"},
      {"HARD DOUBLING 12 versus A up\rx\rSOFT DOUBLING A,7 versus 6 up\r\r", "Range check error", 1,
       "HARD DOUBLING 12 versus A up\nx\nSOFT DOUBLING A,7 versus 6 up\n"},
      // A malformed header fails on its own line, also when read as the line below another.
      {"INSURANCE INDEX\nSOFT DOUBLING A,7 versus T up\n+1\n", "'T' is not a valid integer value",
       2, "INSURANCE INDEX\nSOFT DOUBLING A,7 versus T up\n+1\n"},
      {"x\n\n\nHARD STANDING\n", "'HA' is not a valid integer value", 4, "x\nHARD STANDING\n"},
      // Of two malformed headers the first one's error is the one reported.
      {"HARD STANDING\nx\nSOFT DOUBLING A,7 versus T up\n", "'HA' is not a valid integer value", 1,
       "HARD STANDING\nx\nSOFT DOUBLING A,7 versus T up\n"},
  };
  for (const Case& c : cases) {
    const Failure failure = FailedConversion(c.report);
    EXPECT_EQ(failure.message, c.message) << c.report;
    EXPECT_EQ(failure.sourceLine, c.sourceLine) << c.report;
    EXPECT_EQ(failure.linesLeft, c.linesLeft) << c.report;
  }
}

// A failure's context is the cleaned report's lines on either side of the failing one, with
// their numbers in the report; fewer where the report begins or ends.
TEST(ConvertReportTest, AFailuresContextIsTheCleanedLinesAroundIt) {
  struct Case {
    const char* report;
    std::size_t around;
    std::vector<std::size_t> numbers;  // of the context's lines
    std::size_t failing;               // its place among them
  };
  const Case cases[] = {
      {"INSURANCE INDEX\n+3\nNumber of hands: 1\nHARD STANDING 16 versus 1 up\n0\n"
       "HARD DOUBLING 9 versus 2 up\n+1\n",
       1,
       {2, 4, 5},
       1},
      {"INSURANCE INDEX\n+3\nNumber of hands: 1\nHARD STANDING 16 versus 1 up\n0\n"
       "HARD DOUBLING 9 versus 2 up\n+1\n",
       2,
       {1, 2, 4, 5, 6},
       2},
      {"HARD STANDING 16 versus 1 up\n0\n", 2, {1, 2}, 0},
      {"INSURANCE INDEX\n+3\nHARD STANDING 16 versus 1 up\n0\n", 2, {1, 2, 3, 4}, 2},
      {"INSURANCE INDEX\n+3\nHARD STANDING 16 versus 1 up\n0\n", 0, {3}, 0},
      // The preamble is no part of it, the line that ends it included.
      {"INSURANCE INDEX\n* notes\n+3\nHARD STANDING 16 versus 1 up\n0\n", 3, {3, 4, 5}, 1},
      {"* notes\n+3\nHARD STANDING 16 versus 1 up\n0\n", 3, {2, 3, 4}, 1},
      {"* notes\n* more\n\nHARD STANDING 16 versus 1 up\n0\n", 3, {4, 5}, 0},
  };
  for (const Case& c : cases) {
    WorkingLines lines;
    LoadReportText(lines, c.report, "report.txt");
    TableSet tables;
    std::optional<ConversionFailure> failure = FailureOf([&] { ConvertReport(lines, tables); });
    ASSERT_TRUE(failure.has_value()) << c.report;
    LoadReportText(lines, c.report, "report.txt",
                   [](const ReportLine& line) { return SurvivesNoiseFilter(line.text); });
    CutPreamble(lines);
    AddContext(*failure, lines, c.around);
    std::vector<std::size_t> numbers;
    for (const ConversionFailure::NumberedLine& line : failure->context) {
      numbers.push_back(line.number);
    }
    EXPECT_EQ(numbers, c.numbers) << c.report << " around " << c.around;
    EXPECT_EQ(failure->failing, c.failing) << c.report;
    EXPECT_EQ(failure->context.at(c.failing).text, "HARD STANDING 16 versus 1 up");
    // Read again from the file, keeping only the lines around it: the same context.
    const test::TempFile file(c.report);
    ConversionFailure read = *failure;
    std::FILE* stream = std::fopen(file.Path().c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    AddContext(read, stream, "report.txt", c.around);
    std::fclose(stream);
    ASSERT_EQ(read.context.size(), failure->context.size()) << c.report;
    for (std::size_t i = 0; i < read.context.size(); ++i) {
      EXPECT_EQ(read.context[i].number, failure->context[i].number) << c.report;
      EXPECT_EQ(read.context[i].text, failure->context[i].text) << c.report;
    }
    EXPECT_EQ(read.failing, failure->failing) << c.report;
  }
}

// A report of some megabytes with CR LF line breaks, the same with LF only, CR only (which once
// took time growing with the square of its lines) and every line its own break: one result and
// one diagnosis.
TEST(ConvertReportTest, EveryLineBreakConvertsAlikeAtSize) {
  const std::string crLf = bench::MakeSyntheticReport(std::size_t{4} << 20);
  const auto converted = [](std::string_view report) {
    TableSet tables;
    ReportDiagnosis diagnosis;
    ConvertReportText(report, "report.txt", tables, diagnosis);
    std::string outcome = test::ResultText(tables);
    for (const Finding& finding : diagnosis.Findings()) {
      outcome.append(std::to_string(finding.line)).append(": ").append(finding.message) += '\n';
    }
    return outcome;
  };
  std::mt19937 random(20261218);
  std::string lf, cr, mixed;
  for (std::size_t from = 0; from < crLf.size();) {
    const std::size_t end = crLf.find("\r\n", from);
    const std::string_view line = std::string_view(crLf).substr(from, end - from);
    constexpr std::string_view kBreaks[] = {"\n", "\r", "\r\n", "\r"};
    lf.append(line) += '\n';
    cr.append(line) += '\r';
    // An LF right after a CR would join two breaks into one.
    const bool afterCr = line.empty() && !mixed.empty() && mixed.back() == '\r';
    mixed.append(line).append(kBreaks[random() % 3 + (afterCr ? 1 : 0)]);
    from = end + 2;
  }
  const std::string expected = converted(crLf);
  EXPECT_EQ(converted(lf), expected);
  EXPECT_EQ(converted(cr), expected);
  EXPECT_EQ(converted(mixed), expected);
}

TEST(ConvertReportTest, AFailedConversionLeavesNothingForTheNext) {
  TableSet tables;
  WorkingLines lines;
  LoadReportText(lines, "INSURANCE INDEX\n+3\nHARD STANDING 16 versus 1 up\n0\n", "a.txt");
  EXPECT_THROW(ConvertReport(lines, tables), ConversionError);
  LoadReportText(lines, "HARD DOUBLING 9 versus 2 up\n+1\n", "b.txt");
  ConvertReport(lines, tables);
  EXPECT_EQ(lines.JoinedText(),
            ExpectedResult([](TableSet& t) { t.HardDoubling.Store(3, 1, R"("+1")"); }));
}

}  // namespace
}  // namespace zqv
