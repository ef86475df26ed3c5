// The diagnosis beside the conversion: for a table of damaged reports, exactly the findings and
// lines expected, and a result byte for byte that of the conversion alone; clean reports give
// none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diagnosis/diagnosed_conversion.h"
#include "core/report/report_converter.h"
#include "core/text/conversion_error.h"
#include "report_generator.h"
#include "test_files.h"
#include "test_results.h"

namespace zqv {
namespace {

struct Found {
  std::size_t line;
  FindingKind kind;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* os) {
  *os << "line " << found.line << " kind " << static_cast<int>(found.kind);
}

struct Diagnosed {
  std::string outcome;  // the result text, or "LINE: error"
  ReportDiagnosis diagnosis;
};

Diagnosed Diagnose(std::string_view report) {
  Diagnosed diagnosed;
  try {
    TableSet tables;
    ConvertAndDiagnoseText(report, "report.txt", tables, diagnosed.diagnosis);
    diagnosed.outcome = test::ResultText(tables);
  } catch (const ConversionError& error) {
    diagnosed.outcome = std::to_string(error.SourceLine()) + ": " + error.what();
  }
  return diagnosed;
}

std::vector<Found> FoundIn(const ReportDiagnosis& diagnosis) {
  std::vector<Found> found;
  for (const Finding& finding : diagnosis.Findings()) found.push_back({finding.line, finding.kind});
  return found;
}

struct DamagedReport {
  std::string name;
  std::string report;
  std::vector<Found> found;
};

void PrintTo(const DamagedReport& report, std::ostream* os) { *os << report.name; }

class DiagnosisTest : public testing::TestWithParam<DamagedReport> {};

TEST_P(DiagnosisTest, FindsExactlyWhatIsLostAndChangesNothing) {
  const DamagedReport& damaged = GetParam();
  const Diagnosed diagnosed = Diagnose(damaged.report);
  EXPECT_EQ(FoundIn(diagnosed.diagnosis), damaged.found);
  EXPECT_EQ(diagnosed.outcome, test::ConvertedAsRead(damaged.report)) << "the result unchanged";
  for (const Finding& finding : diagnosed.diagnosis.Findings()) {
    EXPECT_FALSE(finding.message.empty());
  }
}

constexpr auto kNoEntry = FindingKind::kNoEntry;
constexpr auto kRepeated = FindingKind::kRepeatedEntry;
constexpr auto kWithoutValue = FindingKind::kHeaderWithoutValue;
constexpr auto kLooksLikeHeader = FindingKind::kLooksLikeHeader;
constexpr auto kIgnored = FindingKind::kIgnoredCharacters;
constexpr auto kPreamble = FindingKind::kDroppedWithPreamble;
constexpr auto kNoise = FindingKind::kHeaderDroppedAsNoise;
constexpr auto kNoHeader = FindingKind::kValueWithoutHeader;
constexpr auto kNotSurrender = FindingKind::kNotASurrenderLine;

INSTANTIATE_TEST_SUITE_P(
    Reports, DiagnosisTest,
    testing::Values(
        DamagedReport{"Empty", "", {{0, kNoEntry}}},
        DamagedReport{
            "AllNoise", "TC +1  Stand Adv.: -3%\r\nNumber of hands: 5\r\n", {{0, kNoEntry}}},
        DamagedReport{"NotAReport", "Dear player,\nsee you at the tables.\n", {{0, kNoEntry}}},
        DamagedReport{"RepeatedEntry",
                      "INSURANCE INDEX\n+2\nHARD DOUBLING 9 versus 2 up\n+1\n"
                      "INSURANCE INDEX\n+3\n",
                      {{5, kRepeated}}},
        DamagedReport{"RepeatedSoftHand",
                      "SOFT STANDING 18 versus 9 up\nS\nSOFT STANDING 19 versus 9 up\nS\n"
                      "SOFT STANDING 18 versus 9 up\nH\n",
                      {{5, kRepeated}}},  // 19 replacing 18 is by design; 18 again is not
        DamagedReport{"RepeatedSoftHandWrittenOtherwise",
                      "SOFT STANDING 18 versus 9 up\nS\nsoft standing 18 VERSUS 9 UP\nH\n"
                      "SOFT STANDING 18 versus 9 up \nS\n",
                      {{3, kRepeated}, {5, kRepeated}}},
        DamagedReport{"HeaderOnTheLastLine",
                      "INSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up\n",
                      {{3, kWithoutValue}}},
        DamagedReport{"HeaderFollowedByAHeader",
                      "HARD DOUBLING 9 versus 2 up\nHARD DOUBLING 9 versus 3 up\n+1\n",
                      {{1, kWithoutValue}}},
        DamagedReport{"MisspelledLeadIn",
                      "INSURANCE INDEX\n+3\nSOFT STANDNG 18 versus 9 up\n"
                      "Determined index(es): Always Stand\n",
                      {{3, kLooksLikeHeader}}},
        DamagedReport{"MisspelledKeywordWithoutVersus",
                      "INSURANCE INDX\nDetermined index(es): +3\n",
                      {{0, kNoEntry}, {1, kLooksLikeHeader}}},
        DamagedReport{"MisspelledHeaderReadAsASurrenderLine",
                      test::ReadBytes(test::FixturePath("misspelled_header_report.txt")),
                      {{5, kLooksLikeHeader}}},
        DamagedReport{"MisspelledHeaderReadAsAValue",
                      "HARD DOUBLING 9 versus 2 up\nHARD DUBLING 9 versus 3 up\n+1\n",
                      {{2, kLooksLikeHeader}}},
        DamagedReport{"IgnoredCharacters",
                      "HARD STANDING 16 versus T up (rerun)\n0\nDetermined surrender index: 1\n",
                      {{1, kIgnored}}},
        DamagedReport{"TenForT", "HARD STANDING 16 versus 10 up\n0\n", {{1, kIgnored}}},
        DamagedReport{"NoteAtTheEnd",
                      "* Rules: S17\nINSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up\n+1\n"
                      "*  my note\n",
                      {{6, kPreamble}}},
        DamagedReport{"HeaderDroppedAsNoise",
                      "INSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up Number of hands: 5\n+1\n",
                      {{3, kNoise}}},
        DamagedReport{"ValueWithoutHeader",
                      "INSURANCE INDEX\n+3\nDetermined index(es): +1\n",
                      {{3, kNoHeader}}},
        DamagedReport{"AnotherEntrysValueAsSurrenderLine",
                      "HARD STANDING 16 versus T up\nDetermined index(es): 0\n"
                      "HARD DOUBLING 9 versus 2 up Number of hands\nDetermined index(es): +1\n",
                      {{3, kNoise}, {4, kNotSurrender}}},
        DamagedReport{"SecondValueBelowAHeaderWithoutSurrender",
                      "HARD STANDING 16 versus 5 up\n+1\nNever Surrender\n",
                      {{3, kNotSurrender}}},
        DamagedReport{"TheSampleCutShort",
                      "INSURANCE INDEX\nDetermined index(es): +3\n"
                      "HARD STANDING 12 versus 2 up\n",
                      {{3, kWithoutValue}}}),
    [](const testing::TestParamInfo<DamagedReport>& info) { return info.param.name; });

TEST(DiagnosisTest, CleanReportsGiveNoFinding) {
  for (const char* sample : {"sample_report.txt", "h17_report.txt"}) {
    const Diagnosed diagnosed = Diagnose(test::ReadBytes(test::ExamplePath(sample)));
    EXPECT_EQ(FoundIn(diagnosed.diagnosis), std::vector<Found>{}) << sample;
  }
  // Generated reports of every size that holds each entry once, complete or cut off between
  // entries: the generator's cycle of entries is about 3,900 lines (300 kB).
  for (const auto shape : {bench::ReportShape::kRealistic, bench::ReportShape::kDense}) {
    const std::string twoCycles = bench::MakeSyntheticReport(800 << 10, shape);
    const std::size_t cycle =
        twoCycles.find("\r\nINSURANCE INDEX", twoCycles.find("INSURANCE INDEX") + 1);
    ASSERT_NE(cycle, std::string::npos);
    EXPECT_GT(cycle, 20'000u);
    for (std::size_t size = 1024; size < cycle; size += cycle / 150) {  // past the preamble
      const std::string report = bench::MakeSyntheticReport(size, shape);
      if (report.size() > cycle) break;
      const Diagnosed diagnosed = Diagnose(report);
      EXPECT_EQ(FoundIn(diagnosed.diagnosis), std::vector<Found>{}) << report.size() << " bytes";
    }
  }
}

TEST(DiagnosisTest, TheNoteOfAFailureNamesTheLineThatCausedIt) {
  const Diagnosed diagnosed =
      Diagnose(test::ReadBytes(test::FixturePath("misspelled_header_report.txt")));
  EXPECT_EQ(diagnosed.outcome, "3: Range check error");
  const Finding* note = diagnosed.diagnosis.NoteOn(3);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->line, 5u);
  EXPECT_EQ(note->message,
            "this looks like a header but is none (\"HARD STANDNG 14 versus 7 up\"); it was read "
            "as the surrender line of the header on line 3");
  // A failure nothing explains has no note: a header too short to read.
  EXPECT_EQ(Diagnose("HARD STANDING\n+1\n").diagnosis.NoteOn(1), nullptr);
}

TEST(DiagnosisTest, TheDescriptionIsTheLinesThatBeginWithAStar) {
  const Diagnosed sample = Diagnose(test::ReadBytes(test::ExamplePath("sample_report.txt")));
  EXPECT_EQ(sample.diagnosis.Description(),
            (std::vector<std::string>{
                "Rules: 6 decks, dealer stands on soft 17, DAS, late surrender",
                "Penetration 5/6, 400,000,000 hands per index",
                "Sections: INSURANCE INDEX, HARD STANDING, SOFT STANDING, HARD DOUBLING,",
                "SOFT DOUBLING, SPLITTING (DAS), SPLITTING (no DAS)"}));
  EXPECT_EQ(Diagnose("INSURANCE INDEX\n+3\n").diagnosis.Description(), std::vector<std::string>{});
}

TEST(DiagnosisTest, FindingsAreCappedAndTheRestCounted) {
  std::string report;
  for (int i = 0; i < 150; ++i) report += "INSURANCE INDEX\n+3\n";
  const Diagnosed diagnosed = Diagnose(report);
  EXPECT_EQ(diagnosed.diagnosis.Findings().size(), ReportDiagnosis::kMostFindings);
  EXPECT_EQ(diagnosed.diagnosis.FindingsLeftOut(), 149 - ReportDiagnosis::kMostFindings);
}

}  // namespace
}  // namespace zqv
