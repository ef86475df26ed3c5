// The diagnosis beside the conversion: for a table of damaged reports, exactly the findings and
// lines expected, and a result byte for byte that of the conversion alone; clean reports give
// none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/convert/convert_report.h"
#include "core/diagnosis/finding_sentences.h"
#include "core/diagnosis/report_diagnosis.h"
#include "core/text/conversion_error.h"
#include "report_generator.h"
#include "test_files.h"
#include "test_results.h"

namespace zqv {
namespace {

// One expected or reported finding, cut down to what the tests compare. The field order is the
// order of the braces in the table below, so moving a field means rewriting every row. The message
// is compared word for word, so a changed sentence in the diagnosis shows up here.
struct Found {
  // Counted from 1 over the report as written, star and noise lines included; 0 marks a finding
  // about the report as a whole.
  std::size_t line;
  FindingKind kind;
  std::string message;
  // Comparing two vectors of Found with EXPECT_EQ needs this.
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Found;
// without it a failed comparison would show raw bytes. The kind is printed as its number, and
// PrintToString puts the message in quotes and escapes it.
void PrintTo(const Found& found, std::ostream* os) {
  *os << "{" << found.line << ", kind " << static_cast<int>(found.kind) << ", "
      << testing::PrintToString(found.message) << "}";
}

// What one run leaves behind, whether it ended in tables or in an error.
struct Diagnosed {
  std::string outcome;  // the result text, or "LINE: error"
  ReportDiagnosis diagnosis;
};

// Runs the conversion with a diagnosis beside it and turns either ending into text. The diagnosis
// lives outside the try block and is filled by reference, so what was found before a throw is
// still there for the caller. The tables are needed only for their text and end with the block.
Diagnosed Diagnose(std::string_view report) {
  Diagnosed diagnosed;
  try {
    TableSet tables;
    ConvertReportText(report, "report.txt", tables, diagnosed.diagnosis);
    diagnosed.outcome = test::ResultText(tables);
  } catch (const ConversionError& error) {
    // Gives a failure the form "3: Range check error". Only ConversionError is turned into text;
    // another type of exception leaves this function and fails the test.
    diagnosed.outcome = std::to_string(error.SourceLine()) + ": " + error.what();
  }
  return diagnosed;
}

// Keeps the order in which the diagnosis lists its findings. The comparison is between vectors, so
// the tests check that order as well as the contents.
std::vector<Found> FoundIn(const ReportDiagnosis& diagnosis) {
  std::vector<Found> found;
  for (const Finding& finding : diagnosis.Findings()) {
    found.push_back({finding.line, finding.kind, finding.message});
  }
  return found;
}

// One row of the table: a report and the findings it must give. GoogleTest makes the name part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
struct DamagedReport {
  std::string name;
  std::string report;
  // In the order the diagnosis gives them, which in these rows is by rising line. An empty list is
  // an expectation too: the report comes close to a damage but must give no finding.
  std::vector<Found> found;
};

// Names the row in GoogleTest's output in place of the whole report text.
void PrintTo(const DamagedReport& report, std::ostream* os) { *os << report.name; }

// Holds no state of its own; it only carries the row to the test body.
class DiagnosisTest : public testing::TestWithParam<DamagedReport> {};

// Converts each row twice, once with a diagnosis and once without. Both checks are EXPECT, so a
// wrong finding does not hide a changed result.
TEST_P(DiagnosisTest, FindsExactlyWhatIsLostAndChangesNothing) {
  const DamagedReport& damaged = GetParam();
  const Diagnosed diagnosed = Diagnose(damaged.report);
  EXPECT_EQ(FoundIn(diagnosed.diagnosis), damaged.found);
  // The comparison covers failures as well: the misspelled_header_report.txt row ends in an error,
  // and both sides must then give the same line and error text.
  EXPECT_EQ(diagnosed.outcome, test::ConvertedAsRead(damaged.report)) << "the result unchanged";
}

constexpr auto kNoEntry = FindingKind::kNoEntry;
constexpr auto kRepeated = FindingKind::kRepeatedEntry;
constexpr auto kWithoutValue = FindingKind::kHeaderWithoutValue;
// The sentence depends on where the line falls. After a finished entry, its own entry is lost;
// right below a header, it was read as that header's value; one line further, where a surrender
// line is due, it was read as that.
constexpr auto kLooksLikeHeader = FindingKind::kLooksLikeHeader;
// The finding quotes the part that was not read, with its inner spaces gone: "SPLITTING umber o"
// is told as "SPLITTINGumbero". In "versus 10 up" that part is "0", and the usual "up" is not
// counted in it.
constexpr auto kIgnored = FindingKind::kIgnoredCharacters;
constexpr auto kPreamble = FindingKind::kDroppedWithPreamble;
constexpr auto kNoise = FindingKind::kHeaderDroppedAsNoise;
// Quotes the line, cut when long. "Determined index(es): " has 22 characters, so 58 of the 70
// sevens fit before the dots, which makes 80 characters quoted.
constexpr auto kNoHeader = FindingKind::kValueWithoutHeader;
// Has two sentences, chosen by the up-card. Below a header against T the line stands where a
// surrender line belongs but is none; below one against 5 there is no surrender index at all, so a
// second value line is already too much.
constexpr auto kNotSurrender = FindingKind::kNotASurrenderLine;
constexpr auto kTextAsValue = FindingKind::kReportTextAsValue;

// Each row becomes a test of its own, named by the function at the end of the call, so a single
// damage can be run with a filter. Many rows come in pairs on either side of a limit, or differ by
// one line from a neighbour; when a rule of the diagnosis changes, look at the rows with empty
// lists too, since they show what must stay unreported.
INSTANTIATE_TEST_SUITE_P(
    Reports, DiagnosisTest,
    testing::Values(
        DamagedReport{
            "Empty",
            "",
            {{0, kNoEntry,
              "no entry found: the report is empty, all noise, or not a strategy-index report"}}},
        DamagedReport{
            "AllNoise",
            "TC +1  Stand Adv.: -3%\r\nNumber of hands: 5\r\n",
            {{0, kNoEntry,
              "no entry found: the report is empty, all noise, or not a strategy-index report"}}},
        DamagedReport{
            "NotAReport",
            "Dear player,\nsee you at the tables.\n",
            {{0, kNoEntry,
              "no entry found: the report is empty, all noise, or not a strategy-index report"}}},
        DamagedReport{"RepeatedEntry",
                      "INSURANCE INDEX\n+2\nHARD DOUBLING 9 versus 2 up\n+1\n"
                      "INSURANCE INDEX\n+3\n",
                      {{5, kRepeated,
                        "this entry is given again (first on line 1), and its value replaces the "
                        "earlier one"}}},
        DamagedReport{"RepeatedSoftHand",
                      "SOFT STANDING 18 versus 9 up\nS\nSOFT STANDING 19 versus 9 up\nS\n"
                      "SOFT STANDING 18 versus 9 up\nH\n",
                      {{5, kRepeated,
                        "this entry is given again (first on line 1), and its value replaces the "
                        "earlier one"}}},  // 19 replacing 18 is by design; 18 again is not
        DamagedReport{"RepeatedSoftHandWrittenOtherwise",
                      "SOFT STANDING 18 versus 9 up\nS\nsoft standing 18 VERSUS 9 UP\nH\n"
                      "SOFT STANDING 18 versus 9 up \nS\n",
                      {{3, kRepeated,
                        "this entry is given again (first on line 1), and its value replaces the "
                        "earlier one"},
                       {5, kRepeated,
                        "this entry is given again (first on line 3), and its value replaces the "
                        "earlier one"}}},
        DamagedReport{
            "HeaderOnTheLastLine",
            "INSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up\n",
            {{3, kWithoutValue, "this header is on the report's last line, so it stores nothing"}}},
        DamagedReport{
            "HeaderFollowedByAHeader",
            "HARD DOUBLING 9 versus 2 up\nHARD DOUBLING 9 versus 3 up\n+1\n",
            {{1, kWithoutValue,
              "this header is followed directly by another header, so it stores nothing"}}},
        DamagedReport{"MisspelledLeadIn",
                      "INSURANCE INDEX\n+3\nSOFT STANDNG 18 versus 9 up\n"
                      "Determined index(es): Always Stand\n",
                      {{3, kLooksLikeHeader,
                        "this looks like a header but is none (\"SOFT STANDNG 18 versus 9 up\"); "
                        "its entry is lost, and its value belongs to no header"}}},
        DamagedReport{
            "MisspelledKeywordWithoutVersus",
            "INSURANCE INDX\nDetermined index(es): +3\n",
            {{0, kNoEntry,
              "no entry found: the report is empty, all noise, or not a strategy-index report"},
             {1, kLooksLikeHeader,
              "this looks like a header but is none (\"INSURANCE INDX\"); its entry is lost, and "
              "its value belongs to no header"}}},
        DamagedReport{"MisspelledHeaderReadAsASurrenderLine",
                      test::ReadBytes(test::FixturePath("misspelled_header_report.txt")),
                      {{5, kLooksLikeHeader,
                        "this looks like a header but is none (\"HARD STANDNG 14 versus 7 up\"); "
                        "it was read as the surrender line of the header on line 3"}}},
        DamagedReport{"MisspelledHeaderReadAsAValue",
                      "HARD DOUBLING 9 versus 2 up\nHARD DUBLING 9 versus 3 up\n+1\n",
                      {{2, kLooksLikeHeader,
                        "this looks like a header but is none (\"HARD DUBLING 9 versus 3 up\"); it "
                        "was read as the value of the header on line 1"}}},
        DamagedReport{"IgnoredCharacters",
                      "HARD STANDING 16 versus T up (rerun)\n0\nDetermined surrender index: 1\n",
                      {{1, kIgnored,
                        "the end of this header, \"(rerun)\", is ignored: \"HARD STANDING 16 "
                        "versus T up (rerun)\""}}},
        DamagedReport{"IgnoredEndNotCarriedToTheNextHeader",
                      "HARD STANDING 16 versus T up (rerun)\n0\nHARD STANDING 15 versus T up\n0\n",
                      {{1, kIgnored,
                        "the end of this header, \"(rerun)\", is ignored: \"HARD STANDING 16 "
                        "versus T up (rerun)\""}}},
        // Written as reports write headers, it would read no cell either: only its end is told.
        DamagedReport{"AHeaderWhoseUsualFormReadsNoCell",
                      "HARD STANDING 1 6versus T upSPLITTING umber o\n+1\n",
                      {{1, kIgnored,
                        "the end of this header, \"SPLITTINGumbero\", is ignored: \"HARD "
                        "STANDING 1 6versus T upSPLITTING umber o\""}}},
        // A keyword two letters off looks like a header; three letters off, it does not.
        DamagedReport{"KeywordTwoLettersOff",
                      "INSURANCE INDEX\n+3\nINSURANC INDX\n",
                      {{3, kLooksLikeHeader,
                        "this looks like a header but is none (\"INSURANC INDX\"); its entry is "
                        "lost, and its value belongs to no header"}}},
        DamagedReport{"KeywordThreeLettersOff", "INSURANCE INDEX\n+3\nINSURAN INDX\n", {}},
        DamagedReport{
            "TenForT",
            "HARD STANDING 16 versus 10 up\n0\n",
            {{1, kIgnored,
              "the end of this header, \"0\", is ignored: \"HARD STANDING 16 versus 10 up\"; it "
              "has \"10\" where reports write \"T\""}}},
        DamagedReport{"NoteAtTheEnd",
                      "* Rules: S17\nINSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up\n+1\n"
                      "*  my note\n",
                      {{6, kPreamble,
                        "2 entries above this line are dropped with the preamble, since the line "
                        "begins with \"*\""}}},
        DamagedReport{"OneEntryDroppedWithThePreamble",
                      "INSURANCE INDEX\n+3\n* notes\nHARD DOUBLING 9 versus 2 up\n+1\n",
                      {{3, kPreamble,
                        "1 entry above this line is dropped with the preamble, since the line "
                        "begins with \"*\""}}},
        DamagedReport{"EveryEntryAboveTheLastStarIsCounted",
                      "INSURANCE INDEX\n+3\n* a\nHARD DOUBLING 9 versus 2 up\n+1\n* b\n",
                      {{6, kPreamble,
                        "2 entries above this line are dropped with the preamble, since the line "
                        "begins with \"*\""}}},
        DamagedReport{"ALongLineQuotedShort",
                      "INSURANCE INDEX\n+3\nDetermined index(es): " + std::string(70, '7') + "\n",
                      {{3, kNoHeader,
                        "this value belongs to no header and is ignored: \"Determined index(es): " +
                            std::string(58, '7') + "...\""}}},
        DamagedReport{"HeaderDroppedAsNoise",
                      "INSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up Number of hands: 5\n+1\n",
                      {{3, kNoise,
                        "this header holds the noise phrase \"Number of\" and is dropped with the "
                        "noise: \"HARD DOUBLING 9 versus 2 up Number of hands: 5\""}}},
        DamagedReport{
            "ValueWithoutHeader",
            "INSURANCE INDEX\n+3\nDetermined index(es): +1\n",
            {{3, kNoHeader,
              "this value belongs to no header and is ignored: \"Determined index(es): +1\""}}},
        DamagedReport{"AnotherEntrysValueAsSurrenderLine",
                      "HARD STANDING 16 versus T up\nDetermined index(es): 0\n"
                      "HARD DOUBLING 9 versus 2 up Number of hands\nDetermined index(es): +1\n",
                      {{3, kNoise,
                        "this header holds the noise phrase \"Number of\" and is dropped with the "
                        "noise: \"HARD DOUBLING 9 versus 2 up Number of hands\""},
                       {4, kNotSurrender,
                        "this is no surrender line (\"Determined index(es): +1\"); it was read as "
                        "the surrender line of the header on line 1"}}},
        DamagedReport{"SecondValueBelowAHeaderWithoutSurrender",
                      "HARD STANDING 16 versus 5 up\n+1\nNever Surrender\n",
                      {{3, kNotSurrender,
                        "a second value line below a header for an up-card of 2 to 6, which has no "
                        "surrender index (\"Never Surrender\"); it was read as the surrender line "
                        "of the header on line 1"}}},
        // Where a damage ends and a person's writing begins.
        DamagedReport{"TwoLettersAreNoCutVerdictButNoIndex",
                      "HARD STANDING 16 versus T up\nDetermined index(es): Al\n"
                      "HARD STANDING 15 versus T up\nDetermined index(es): Alw\n",
                      {{2, kTextAsValue,
                        "this value, \"Al\", is stored as it stands but is no index: an index is "
                        "a number such as +3 or -0.5, a list or range of them (+1, +4 or +3 to "
                        "+5), or a verdict such as \"Always Stand\""},
                       {4, kTextAsValue,
                        "this value is the beginning of a verdict alone (\"Determined index(es): "
                        "Alw\")"}}},
        // A line beginning with "*" starts the diagnosis afresh: a soft hand above it is no
        // earlier entry of one below it.
        DamagedReport{"ASoftHandAboveAndBelowAStarIsGivenOnce",
                      "SOFT STANDING 18 versus 9 up\nS\n* note\nSOFT STANDING 18 versus 9 up\nS\n",
                      {{3, kPreamble,
                        "1 entry above this line is dropped with the preamble, since the line "
                        "begins with \"*\""}}},
        // Column titles between a header and its value are noise, as in every report; their
        // "D" begins no value line.
        DamagedReport{"DoublingTitlesBetweenAHeaderAndItsValue",
                      "HARD DOUBLING 9 versus 2 up\n         DOUBLING               NO DOUBLING\n"
                      "Determined index(es): +1\nHARD STANDING 16 versus T up\n"
                      "DOUBLING NO DOUBLING\nDetermined index(es): 0\n",
                      {}},
        // A report that writes its values with their prefix has a bare line wrong where a
        // value line right below it belongs to no header; one typed with bare values has the
        // prefixed line wrong (ValueWithoutHeader).
        DamagedReport{"ABareLineAboveAValueLineIsNone",
                      "INSURANCE INDEX\nDetermined index(es): +3\nHARD DOUBLING 9 versus 2 up\n"
                      "17\nDetermined index(es): +1\n",
                      {{4, kTextAsValue,
                        "this line, \"17\", is no value line, but it was read as the value of "
                        "the header on line 3; the line below it, line 5, belongs to no header "
                        "and is ignored"}}},
        DamagedReport{"ThreeWordsAreTheReportsWords",
                      "HARD STANDING 16 versus T up\nsee the chart\n"
                      "HARD STANDING 15 versus T up\nsee chart\n",
                      {{2, kTextAsValue,
                        "this is no value line but words of the report (\"see the chart\"), and "
                        "it was read as the value of the header on line 1"}}},
        DamagedReport{"AWordFarLongerThanVersusIsNoVariantOfIt",
                      "HARD STANDING 16 versussssss T up\nDetermined index(es): -1\n",
                      {}},
        DamagedReport{"SurrenderLinesAsManyAsEntriesWithoutAreNoPattern",
                      "HARD STANDING 16 versus T up\nDetermined index(es): -1\n"
                      "Determined surrender index: +2\n"
                      "HARD STANDING 15 versus T up\nDetermined index(es): +4\n"
                      "INSURANCE INDEX\nDetermined index(es): +3\n",
                      {}},
        DamagedReport{"TheLastEntryWithoutSurrenderLineAfterOneWithIsNoCut",
                      "HARD STANDING 16 versus T up\nDetermined index(es): -1\n"
                      "Determined surrender index: +2\n"
                      "HARD STANDING 15 versus T up\nDetermined index(es): +4",
                      {}},
        DamagedReport{"ANoiseLineTakenPushesOneValueLineOnly",
                      "SOFT DOUBLING A,7 versus 3 up\nNmber of hands played: 400000000\n"
                      "Determined index(es): -1\nDetermined index(es): +2\n",
                      {{2, kTextAsValue,
                        "this is no value line but a noise line written otherwise (\"Nmber of "
                        "hands played: 400000000\"), and it was read as the value of the header "
                        "on line 1; the line below it, line 3, belongs to no header and is "
                        "ignored"},
                       {4, kNoHeader,
                        "this value belongs to no header and is ignored: \"Determined "
                        "index(es): +2\""}}},
        DamagedReport{"TheSampleCutShort",
                      "INSURANCE INDEX\nDetermined index(es): +3\n"
                      "HARD STANDING 12 versus 2 up\n",
                      {{3, kWithoutValue,
                        "this header is on the report's last line, so it stores nothing"}}}),
    [](const testing::TestParamInfo<DamagedReport>& info) { return info.param.name; });

// Checks the three forms of a label: the sentence alone, with its line, and with line and cell.
TEST(DiagnosisTest, AFindingIsLabelledByItsLineAndCell) {
  // The line is not set before the first check, which relies on a new Finding standing for the
  // whole report.
  Finding finding;
  finding.message = "the sentence";
  // The cell is passed but must not appear: without a line there is no place in the report for it
  // to name.
  EXPECT_EQ(LabelledFinding(finding, "HARD STANDING 16 against T"), "the sentence")
      << "the whole report's";
  finding.line = 1;
  EXPECT_EQ(LabelledFinding(finding), "Line 1: the sentence");
  finding.line = 12;
  EXPECT_EQ(LabelledFinding(finding, "HARD STANDING 16 against T"),
            "Line 12, HARD STANDING 16 against T: the sentence");
}

// Guards against false alarms, first on the two example reports and then on generated ones of many
// lengths.
TEST(DiagnosisTest, CleanReportsGiveNoFinding) {
  for (const char* sample : {"sample_report.txt", "h17_report.txt"}) {
    const Diagnosed diagnosed = Diagnose(test::ReadBytes(test::ExamplePath(sample)));
    // Compared with an empty vector, not asked whether it is empty, so that a failure prints the
    // findings.
    EXPECT_EQ(FoundIn(diagnosed.diagnosis), std::vector<Found>{}) << sample;
  }
  // Generated reports of every size that holds each entry once, complete or cut off between
  // entries: the generator's cycle of entries is about 3,900 lines (300 kB).
  for (const auto shape : {bench::ReportShape::kRealistic, bench::ReportShape::kDense}) {
    // 819,200 bytes, more than two cycles, so the entry that opens the cycle is sure to come a
    // second time. Measured for each shape, since their cycles may differ in length.
    const std::string twoCycles = bench::MakeSyntheticReport(800 << 10, shape);
    // The inner search finds the first "INSURANCE INDEX", and the outer one starts a character
    // later and so finds the next that begins a line. Its position is the length of the report up
    // to the first repeat.
    const std::size_t cycle =
        twoCycles.find("\r\nINSURANCE INDEX", twoCycles.find("INSURANCE INDEX") + 1);
    // Everything below is reckoned from the cycle, so the test stops here if no second entry was
    // found.
    ASSERT_NE(cycle, std::string::npos);
    // Shows that the place found is a true repeat and not a mention near the top. It also keeps
    // the step of the loop below at 133 bytes or more.
    EXPECT_GT(cycle, 20'000u);
    // About 150 sizes for each shape: a cycle of 300,000 bytes is walked in steps of 2,000.
    for (std::size_t size = 1024; size < cycle; size += cycle / 150) {  // past the preamble
      const std::string report = bench::MakeSyntheticReport(size, shape);
      // The size is only what is asked for, and the report may come out longer. One longer than
      // the cycle could hold an entry twice and rightly give a repeated-entry finding; later sizes
      // are larger still, so the loop ends.
      if (report.size() > cycle) break;
      const Diagnosed diagnosed = Diagnose(report);
      EXPECT_EQ(FoundIn(diagnosed.diagnosis), std::vector<Found>{}) << report.size() << " bytes";
    }
  }
}

// The conversion names the line where it failed, which need not be the damaged one. NoteOn leads
// from the first to the second.
TEST(DiagnosisTest, TheNoteOfAFailureNamesTheLineThatCausedIt) {
  const Diagnosed diagnosed =
      Diagnose(test::ReadBytes(test::FixturePath("misspelled_header_report.txt")));
  EXPECT_EQ(diagnosed.outcome, "3: Range check error");
  // Asked with the line of the error, not of the finding. The diagnosis is held in a local
  // variable, so it outlives the pointer used below.
  const Finding* note = diagnosed.diagnosis.NoteOn(3);
  // Has to be an ASSERT, since the next checks read through the pointer.
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->line, 5u);
  EXPECT_EQ(note->message,
            "this looks like a header but is none (\"HARD STANDNG 14 versus 7 up\"); it was read "
            "as the surrender line of the header on line 3");
  // A failure nothing explains has no note: a header too short to read.
  EXPECT_EQ(Diagnose("HARD STANDING\n+1\n").diagnosis.NoteOn(1), nullptr);
}

// Each star line gives one string, in the report's order and without its star. The last sentence
// of the sample runs over two lines and stays two strings.
TEST(DiagnosisTest, TheDescriptionIsTheLinesThatBeginWithAStar) {
  const Diagnosed sample = Diagnose(test::ReadBytes(test::ExamplePath("sample_report.txt")));
  EXPECT_EQ(sample.diagnosis.Description(),
            (std::vector<std::string>{
                "Rules: 6 decks, dealer stands on soft 17, DAS, late surrender",
                "Penetration 5/6, 400,000,000 hands per index",
                "Sections: INSURANCE INDEX, HARD STANDING, SOFT STANDING, HARD DOUBLING,",
                "SOFT DOUBLING, SPLITTING (DAS), SPLITTING (no DAS)"}));
  // A report without star lines has an empty description, and its entries do not get into it.
  EXPECT_EQ(Diagnose("INSURANCE INDEX\n+3\n").diagnosis.Description(), std::vector<std::string>{});
}

// The description keeps its first 32 lines, each to 200 bytes, without the stars and the
// spaces around the words; a line of stars alone adds nothing.
TEST(DiagnosisTest, TheDescriptionIsHeldToItsLimits) {
  // Tries three rules at once: a line of stars only, spaces on both sides of the words, and 250
  // letters where 200 are kept.
  std::string report = "*****\n*  " + std::string(250, 'w') + "  \n";
  // Forty more lines, past the limit on their own, and with two stars each to show that more than
  // one is taken off.
  for (int i = 1; i <= 40; ++i) report += "** line " + std::to_string(i) + "\n";
  // Copied into a local vector, because the result of Diagnose ends with this statement.
  const std::vector<std::string> description = Diagnose(report).diagnosis.Description();
  // An ASSERT, since front and back may not be called on an empty vector.
  ASSERT_EQ(description.size(), ReportDiagnosis::kMostDescriptionLines);
  // The long line comes first, so the line of stars above it took no place.
  EXPECT_EQ(description.front(), std::string(200, 'w'));
  EXPECT_EQ(description.back(), "line 31");
}

// A report with many damages must not grow the list without end, yet the reader still learns how
// many there were.
TEST(DiagnosisTest, FindingsAreCappedAndTheRestCounted) {
  std::string report;
  for (int i = 0; i < 150; ++i) report += "INSURANCE INDEX\n+3\n";
  const Diagnosed diagnosed = Diagnose(report);
  // Holds only while the limit is at most 149; with a higher one this test needs more copies.
  EXPECT_EQ(diagnosed.diagnosis.Findings().size(), ReportDiagnosis::kMostFindings);
  // Those kept and those left out together make 149, so none goes uncounted.
  EXPECT_EQ(diagnosed.diagnosis.FindingsLeftOut(), 149 - ReportDiagnosis::kMostFindings);
}

}  // namespace
}  // namespace zqv
