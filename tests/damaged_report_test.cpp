// The two sample reports damaged as real damage happens (a copy cut short, an editor, a forum
// paste), written into a scratch folder and converted as the command line converts a file: every
// damage that leaves a wrong cell or a lost one is warned (or noted, where the report fails) on
// the line that did it; clean variations of the samples stay clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/convert/conversion_failure.h"
#include "core/convert/convert_report.h"
#include "core/report/header_kinds.h"
#include "core/report/line_phrases.h"
#include "test_files.h"

namespace zqv {
namespace {

// A report as its lines, split at CR LF as the samples are written.
using Lines = std::vector<std::string>;

// Splits at CR LF only, so a lone CR or LF stays inside its line. The rest after the last break
// counts as a line unless it is empty: "a\r\nb" and "a\r\nb\r\n" both give two lines.
Lines LinesOf(const std::string& text) {
  Lines lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

// Ends the last line too, so it undoes LinesOf exactly only for a text that ended in CR LF. A
// damage that needs an unfinished last line has to cut the text after this call.
std::string TextOf(const Lines& lines, std::string_view lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(lineEnd);
  return text;
}

// Both files are read once, on the first call, and shared by the tests after that. Callers get a
// const reference and copy the lines before they change them. A name other than "h17" gives the
// sample report.
const Lines& Sample(std::string_view name) {
  static const Lines sample = LinesOf(test::ReadBytes(test::ExamplePath("sample_report.txt")));
  static const Lines h17 = LinesOf(test::ReadBytes(test::ExamplePath("h17_report.txt")));
  return name == "h17" ? h17 : sample;
}

// The 1-based number of the sample's first line that is `line` exactly.
std::size_t LineNumberOf(const Lines& lines, std::string_view line) {
  const auto found = std::find(lines.begin(), lines.end(), line);
  // Throwing makes a test fail at the header it looks for if the sample no longer holds it,
  // instead of going on with a number past the end.
  if (found == lines.end()) throw std::logic_error("no such line: " + std::string(line));
  return static_cast<std::size_t>(found - lines.begin()) + 1;
}

// A sample cut into its entries, each from its header to the line before the next header (the
// last to the sample's end), after what comes before the first.
struct Entries {
  Lines before;
  // The first line of an entry is its header, which the tests below rely on when they choose
  // entries by their front line.
  std::vector<Lines> entries;
  Lines after;  // the footer, after the last entry's last value line
};

// Starts a new entry at a header line and adds the lines that follow to it. The lines need at
// least one header, and the last entry at least one line that begins with "Determined", as the
// loop that cuts off the footer stops there.
Entries EntriesOf(const Lines& lines) {
  Entries split;
  for (const std::string& line : lines) {
    const LinePhrases phrases = FindLinePhrases(line);
    // A line counts as a header if it has a header's kind, is not noise and does not begin with an
    // asterisk. EntryOf and Damaged apply the same test, so the three agree on where an entry
    // begins.
    const bool header =
        phrases.kind != HeaderKind::kValueLine && !phrases.noise && !line.starts_with("*");
    // The entry is opened before the line is added, so the header becomes its first line. Until
    // the first header comes, lines go to `before`.
    if (header) split.entries.emplace_back();
    (split.entries.empty() ? split.before : split.entries.back()).push_back(line);
  }
  Lines& last = split.entries.back();
  while (!last.back().starts_with("Determined")) {
    // The lines are taken from the end backwards, so putting them at the front keeps the footer in
    // its order.
    split.after.insert(split.after.begin(), last.back());
    last.pop_back();
  }
  return split;
}

// Undoes EntriesOf: a split that was not changed gives back the same lines in the same order.
// Tests drop or reorder entries in between and keep what stands before and after them.
Lines Joined(const Entries& split) {
  Lines lines = split.before;
  for (const Lines& entry : split.entries) lines.insert(lines.end(), entry.begin(), entry.end());
  lines.insert(lines.end(), split.after.begin(), split.after.end());
  return lines;
}

// What one conversion left behind. `failure` is empty when the report converted; when it is set,
// the tests look at its note in place of the findings.
struct Converted {
  TableSet tables;
  ReportDiagnosis diagnosis;
  std::optional<ConversionFailure> failure;
};

// Converts `text` written as a file into a scratch folder, as the command line converts it.
std::unique_ptr<Converted> ConvertAsAFile(const std::string& text) {
  const test::TempFile file(text);
  auto converted = std::make_unique<Converted>();
  // The conversion writes straight into the object through references, so the object is made
  // first, and what a failing conversion had already put into it can still be read.
  converted->failure = FailureOf(
      [&] {
        ConvertReportFile(file.Path(), "report.txt", converted->tables, converted->diagnosis);
      },
      &converted->diagnosis);
  return converted;
}

// ---- One row per damage.

struct Expected {
  // The line is 1-based and counted in the damaged text, not in the sample: a deleted line moves
  // those below it up by one, an inserted one moves them down.
  std::size_t line;
  FindingKind kind;
  std::string words;  // in its message
};

struct Damage {
  std::string name;
  // A plain function pointer, so the lambdas in the table can capture nothing. It is called in the
  // test body, so the samples are not read while the tests are being registered.
  std::string (*damaged)();
  // Compared in order and in number, so one finding too many fails the row as surely as one
  // missing.
  std::vector<Expected> found;  // the findings, or with a failure the note alone
};

// GoogleTest finds this function by the argument's type and prints a row by its name; without it,
// a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// The sample with line `number` (1-based) replaced by `by`, deleted (nullopt), or with `by`
// inserted after it.
std::string Replaced(std::string_view sample, std::size_t number, const std::string& by) {
  // Works on a copy, as the sample is shared. The line count stays the same, so the finding is
  // expected on `number` itself.
  Lines lines = Sample(sample);
  lines.at(number - 1) = by;
  return TextOf(lines);
}
std::string Deleted(std::string_view sample, std::size_t number) {
  Lines lines = Sample(sample);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(number) - 1);
  return TextOf(lines);
}
std::string InsertedAfter(std::string_view sample, std::size_t number, const std::string& line) {
  Lines lines = Sample(sample);
  // Numbers are 1-based and iterators count from 0, so begin() + number points just below line
  // `number`. The new line gets number + 1.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(number), line);
  return TextOf(lines);
}
// Finds the line by its text, so a row need not give the header's number twice; the number in the
// expected finding is still that of the header in the sample.
std::string HeaderReplaced(std::string_view header, const std::string& by) {
  return Replaced("sample", LineNumberOf(Sample("sample"), header), by);
}

// Lines of the sample that the damages below touch: an entry of hard 16 against 8 (its header
// on line 451, its index on 458 and its surrender line on 459) and one of insurance.
constexpr std::size_t kHard16Against8 = 451;
constexpr std::size_t kColumnTitles = 452;
constexpr std::size_t kHandCount = 457;
constexpr std::size_t kIndexLine = 458;
constexpr std::size_t kSurrenderLine = 459;
constexpr std::size_t kHard13Against5Value = 118;

class DamagedReportTest : public testing::TestWithParam<Damage> {};

// Converts the damaged text and compares what was found with the row, one finding at a time. Of
// each message a part is enough, so a row can leave out wording that it does not test.
TEST_P(DamagedReportTest, IsWarnedOnTheLineThatDidIt) {
  const Damage& damage = GetParam();
  const std::unique_ptr<Converted> converted = ConvertAsAFile(damage.damaged());
  std::vector<Finding> found = converted->diagnosis.Findings();
  if (converted->failure) {
    // A failure stops this test here if it has no note, as the next line reads the note. The note
    // then replaces the findings, so a row about a failing report lists that one alone.
    ASSERT_TRUE(converted->failure->note.has_value()) << converted->failure->message;
    found = {*converted->failure->note};
  }
  // The counts must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(found.size(), damage.found.size()) << testing::PrintToString(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].line, damage.found[i].line) << found[i].message;
    EXPECT_EQ(found[i].kind, damage.found[i].kind) << found[i].message;
    EXPECT_NE(found[i].message.find(damage.found[i].words), std::string::npos)
        << found[i].message << "\nlacks: " << damage.found[i].words;
  }
}

// Each row makes one test, and the lambda at the end gives it the row's name. GoogleTest wants
// these names unique and made of letters and digits, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Samples, DamagedReportTest,
    testing::Values(
        Damage{
            "CutOffInANoiseLine",
            [] { return test::ReadBytes(test::ExamplePath("sample_report.txt")).substr(0, 73964); },
            {{1815, FindingKind::kReportCutShort,
              "the report seems to end in the middle of a line; entries after it are "
              "missing"}}},
        Damage{"CutOffInAValueLine",
               [] {
                 const std::string sample = test::ReadBytes(test::ExamplePath("sample_report.txt"));
                 // Keeps three characters of the value, so the text ends in "Alw" with no line
                 // break after it.
                 return sample.substr(0, sample.find("Always Hit") + 3);
               },
               {{68, FindingKind::kReportCutShort, "seems to end in the middle of a line"}}},
        Damage{"CutOffInASurrenderLine",
               [] {
                 const std::string sample = test::ReadBytes(test::ExamplePath("sample_report.txt"));
                 // Twenty characters are "Determined surrender", so the cut falls inside the
                 // prefix and nothing of the index is left.
                 return sample.substr(0, sample.find("Determined surrender index") + 20);
               },
               {{69, FindingKind::kReportCutShort, "seems to end in the middle of a line"}}},
        Damage{"CutOffInAHeader",
               [] {
                 const std::string sample = test::ReadBytes(test::ExamplePath("sample_report.txt"));
                 // Twenty-three characters are "HARD STANDING 12 versus": the hand is there, but
                 // the up-card is lost.
                 return sample.substr(0, sample.find("HARD STANDING 12 versus 3 up") + 23);
               },
               {{25, FindingKind::kReportCutShort, "seems to end in the middle of a line"}}},
        Damage{"PrefixMisspelled",
               [] { return Replaced("sample", kHard13Against5Value, "Deteremined index(es): -1"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue,
                 "this value line does not begin with \"Determined index(es): \" "
                 "(\"Deteremined index(es): -1\"); its whole text is stored"}}},
        Damage{"PrefixWithoutParentheses",
               [] { return Replaced("sample", kHard13Against5Value, "Determined indexes: +3"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue,
                 "does not begin with \"Determined index(es): \""}}},
        Damage{"PrefixAlone",
               [] { return Replaced("sample", kHard13Against5Value, "Determined index(es):"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue,
                 "(\"Determined index(es):\"); its whole text is stored"}}},
        Damage{"PrefixWithATab",
               [] { return Replaced("sample", kHard13Against5Value, "Determined index(es):\t-1"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue, "does not begin with"}}},
        Damage{
            "PrefixWithANonBreakingSpace",
            [] { return Replaced("sample", kHard13Against5Value, "Determined index(es):\xA0-1"); },
            {{kHard13Against5Value, FindingKind::kReportTextAsValue, "does not begin with"}}},
        Damage{"PrefixWithoutItsColon",
               [] { return Replaced("sample", kHard13Against5Value, "Determined index(es) D"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue, "does not begin with"}}},
        Damage{"SurrenderPrefixMisspelled",
               [] { return Replaced("sample", kSurrenderLine, "Determined surrender indx: Sur"); },
               {{kSurrenderLine, FindingKind::kReportTextAsValue,
                 "this surrender line does not begin with \"Determined surrender index: \""}}},
        Damage{"IndexLineDeleted",
               [] { return Deleted("sample", kIndexLine); },
               {{kIndexLine, FindingKind::kIndexLineMissing,
                 "this is a surrender line (\"Determined surrender index: +4\"), read as the "
                 "index of the header on line 451: that entry's index line is missing"}}},
        Damage{"SurrenderLineDeleted",
               [] { return Deleted("sample", kSurrenderLine); },
               {{kHard16Against8, FindingKind::kSurrenderLineMissing,
                 "this entry has no surrender line, though 29 other hard-standing entries "
                 "against 7 to A have one; its surrender cell stays empty"}}},
        Damage{"SpacesBelowAHeader",
               [] { return InsertedAfter("sample", kHard16Against8, "      "); },
               {{kHard16Against8 + 1, FindingKind::kReportTextAsValue,
                 "this line of spaces is no value, but it was read as the value of the header "
                 "on line 451; below it, line 459 was read as that header's surrender line, and "
                 "line 460 belongs to no header"}}},
        // A line that is no value line read as one, shown to be none by the value line it
        // pushed out of place.
        Damage{"APageNumberBelowAHeader",
               [] { return InsertedAfter("sample", kHandCount, "17"); },
               {{kHandCount + 1, FindingKind::kReportTextAsValue,
                 "this line, \"17\", is no value line, but it was read as the value of the "
                 "header on line 451; below it, line 459 was read as that header's surrender "
                 "line, and line 460 belongs to no header"}}},
        Damage{"APageFooterBelowAHeader",
               [] { return InsertedAfter("sample", kHandCount, "Page 14 of 40"); },
               {{kHandCount + 1, FindingKind::kReportTextAsValue,
                 "this line, \"Page 14 of 40\", is no value line"}}},
        // Values that are no index, stored as they stand.
        Damage{"LettersForDigits",
               [] { return Replaced("sample", kHard13Against5Value, "Determined index(es): -l"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue,
                 "this value, \"-l\", is stored as it stands but is no index: an index is a "
                 "number such as +3"}}},
        Damage{"ASpreadsheetsFormula",
               [] { return Replaced("sample", kHard13Against5Value, "Determined index(es): =-1"); },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue, "\"=-1\", is stored"}}},
        Damage{"APageNumberGluedOn",
               [] {
                 // The number follows the index after some spaces, as when a page number is copied
                 // along with the line. The prefix is intact, so the finding quotes only what
                 // comes after it.
                 return Replaced("sample", kHard13Against5Value, "Determined index(es): -1   23");
               },
               {{kHard13Against5Value, FindingKind::kReportTextAsValue, "\"-1   23\", is stored"}}},
        Damage{"ASurrenderIndexWithALetterForADigit",
               [] { return Replaced("sample", kSurrenderLine, "Determined surrender index: +4O"); },
               {{kSurrenderLine, FindingKind::kReportTextAsValue, "\"+4O\", is stored"}}},
        Damage{"TwoLinesRunTogether",
               [] {
                 Lines lines = Sample("sample");
                 lines[kIndexLine - 1] += lines[kSurrenderLine - 1];
                 lines.erase(lines.begin() + kSurrenderLine - 1);
                 return TextOf(lines);
               },
               {{kIndexLine, FindingKind::kReportTextAsValue,
                 "this line is two run together, \"Determined index(es): +7\" and \"Determined "
                 "surrender index: +4\", and it was read as the value of the header on line "
                 "451"}}},
        Damage{"HandCountMisspelled",
               [] { return Replaced("sample", kHandCount, "Nmber of hands played: 400000000"); },
               {{kHandCount, FindingKind::kReportTextAsValue,
                 "this is no value line but a noise line written otherwise (\"Nmber of hands "
                 "played: 400000000\"), and it was read as the value of the header on line "
                 "451"}}},
        Damage{"ColumnTitlesWithTabs",
               [] { return Replaced("sample", kColumnTitles, "\tSTAND\t\t\tHIT"); },
               {{kColumnTitles, FindingKind::kReportTextAsValue, "noise line written otherwise"}}},
        Damage{"ASecondIndexLine",
               [] { return InsertedAfter("sample", kIndexLine, "Determined index(es): +5"); },
               {{kIndexLine + 1, FindingKind::kNotASurrenderLine,
                 "this is no surrender line (\"Determined index(es): +5\"); it was read as the "
                 "surrender line of the header on line 451; the line below it, line 460, "
                 "belongs to no header and is ignored"}}},
        Damage{"AValueLineWithANoisePhrase",
               [] {
                 return Replaced("sample", kHard13Against5Value,
                                 "Determined index(es): D  (Number of hands: 400000000)");
               },
               {{kHard13Against5Value, FindingKind::kValueDroppedAsNoise,
                 "this value line holds the noise phrase \"Number of\" and is dropped with the "
                 "noise, so the header on line 111 stores nothing"}}},
        Damage{"ASoftHandWithItsAce",
               [] {
                 // The up-card is the third character of the hand and up-card put together: "18"
                 // and "2" give "182" and so 2, but "A,7" and "9" give "A,79" and so 7. The value
                 // lands in another column, which is why this needs a warning.
                 return HeaderReplaced("SOFT STANDING 18 versus 2 up",
                                       "SOFT STANDING A,7 versus 9 up");
               },
               {{586, FindingKind::kIgnoredCharacters,
                 "this header is read as up-card 7 (the third character of \"A,79\"); \"9\" is "
                 "ignored, and the value replaces soft standing against 7"}}},
        // Headers a copy or a typist changed: the report fails there, and the note says why.
        Damage{"HeaderWithATab",
               [] {
                 return HeaderReplaced("HARD STANDING 16 versus T up",
                                       "HARD STANDING\t16 versus T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise, "a tab where a space belongs"}}},
        Damage{"HeaderWithANonBreakingSpace",
               [] {
                 // A0 is the non-breaking space as a single Windows-1252 byte. The "v" after it is
                 // no hexadecimal digit, so the escape ends where it should.
                 return HeaderReplaced("HARD STANDING 16 versus T up",
                                       "HARD STANDING 16\xA0versus T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise,
                 "a non-breaking space where a space belongs"}}},
        Damage{"HeaderWithAZeroWidthSpace",
               [] {
                 // The three bytes are U+200B in UTF-8. They come after an ordinary space, so the
                 // header looks right on screen although it holds characters that do not belong
                 // there.
                 return HeaderReplaced("HARD STANDING 16 versus T up",
                                       "HARD STANDING 16 \xE2\x80\x8Bversus T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise, "zero-width space"}}},
        Damage{"HeaderWithVs",
               [] {
                 return HeaderReplaced("HARD STANDING 16 versus T up", "HARD STANDING 16 vs T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise, "\"vs\" where \"versus\" belongs"}}},
        Damage{"HeaderWithVerus",
               [] {
                 return HeaderReplaced("HARD STANDING 16 versus T up",
                                       "HARD STANDING 16 verus T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise, "\"verus\" where \"versus\" belongs"}}},
        Damage{
            "HeaderWithVerses",
            [] {
              return HeaderReplaced("HARD STANDING 16 versus T up", "HARD STANDING 16 verses T up");
            },
            {{471, FindingKind::kHeaderWrittenOtherwise, "\"verses\" where \"versus\" belongs"}}},
        Damage{"HeaderQuotedFromAForum",
               [] {
                 // The words of the header are untouched; the quote mark and space put before it
                 // are enough to make it another line.
                 return HeaderReplaced("HARD STANDING 16 versus T up",
                                       "> HARD STANDING 16 versus T up");
               },
               {{471, FindingKind::kHeaderWrittenOtherwise, "quote mark \">\" before it"}}},
        Damage{
            "SoftHandWithoutItsComma",
            [] {
              return HeaderReplaced("SOFT DOUBLING A,7 versus 5 up",
                                    "SOFT DOUBLING A7 versus 5 up");
            },
            {{1468, FindingKind::kHeaderWrittenOtherwise, "\"A7\" where reports write \"A,7\""}}},
        Damage{"PairOfTensAsTen",
               [] {
                 // Reports write a ten as "T". The note has to name the card that was written
                 // otherwise, not merely the line.
                 return HeaderReplaced("SPLITTING (DAS) T,T versus 5 up",
                                       "SPLITTING (DAS) 10,10 versus 5 up");
               },
               {{2440, FindingKind::kHeaderWrittenOtherwise, "\"10\" where reports write \"T\""}}},
        Damage{"AFullStopAfterUp",
               [] {
                 return HeaderReplaced("HARD DOUBLING 9 versus 2 up",
                                       "HARD DOUBLING 9 versus 2 up.");
               },
               {{856, FindingKind::kHeaderWrittenOtherwise, "\".\" after \"up\""}}},
        Damage{"AFullStopAfterUpReadAsACard",
               [] {
                 // The same full stop as in the row before, but against an ace the finding
                 // expected is one of ignored characters, not of a header written otherwise.
                 return HeaderReplaced("HARD DOUBLING 11 versus A up",
                                       "HARD DOUBLING 11 versus A up.");
               },
               {{1117, FindingKind::kIgnoredCharacters, "\".\" after \"up\""}}}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// ---- Clean variations.

TEST(DamagedReportTest, CleanVariationsOfTheSamplesStayClean) {
  // Makes named copies of one sample, each altered in a way that must raise no finding. Each
  // starts from the unaltered lines, so the variations do not add up, and the name tells in a
  // failure message which one it was.
  const auto variations = [](const Lines& lines) {
    std::vector<std::pair<std::string, std::string>> all;
    all.emplace_back("as it is", TextOf(lines));
    all.emplace_back("LF", TextOf(lines, "\n"));
    all.emplace_back("CR", TextOf(lines, "\r"));
    std::string mixed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Lines end in LF, CR and CR LF in turn. In this order a CR is followed by a line that ends
      // in CR LF, so even an empty line there cannot turn a CR and a lone LF into one break.
      mixed.append(lines[i]).append(i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
    }
    all.emplace_back("mixed line ends", mixed);
    std::string unterminated = TextOf(lines);
    // Takes off the CR LF that TextOf put after the last line. The line itself is whole, so this
    // must not be taken for a report cut short.
    unterminated.resize(unterminated.size() - 2);
    all.emplace_back("no final line break", unterminated);
    Lines noFooter = lines;
    while (!noFooter.back().starts_with("Determined")) noFooter.pop_back();
    std::string noFooterText = TextOf(noFooter);
    all.emplace_back("no footer", noFooterText);
    // The text now ends in the last value itself, with neither a footer nor a line break to show
    // that it is complete.
    noFooterText.resize(noFooterText.size() - 2);
    all.emplace_back("no footer and no final line break", noFooterText);
    // With one surrender line gone, the others show that it is missing, as in the row
    // SurrenderLineDeleted. With all of them gone there is nothing to compare with, and their
    // absence must pass as clean.
    Lines noSurrender;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(noSurrender),
                 [](const std::string& line) { return !line.starts_with("Determined surrender"); });
    all.emplace_back("no surrender lines", TextOf(noSurrender));
    // Leaves a value line right below its header, so the reading must not depend on a fixed number
    // of lines between the two.
    Lines noNoise;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(noNoise),
                 [](const std::string& line) { return !FindLinePhrases(line).noise; });
    all.emplace_back("no noise", TextOf(noNoise));
    Lines moreNoise;
    for (const std::string& line : lines) {
      moreNoise.push_back(line);
      // The added lines come right below the header, between it and its value, where a line not
      // recognised as noise would be read as the value.
      if (line.starts_with("HARD") || line.starts_with("SOFT") || line.starts_with("SPLIT")) {
        moreNoise.push_back("Number of simulations: 12");
        moreNoise.push_back("TC +3  Stand Adv.: -1.000%   Hit Adv.: -1.100%");
      }
    }
    all.emplace_back("more noise", TextOf(moreNoise));
    // Some sections only, and the sections in another order.
    Entries someSections = EntriesOf(lines);
    // Keeps the hard hands and one of the splitting sections. Whole sections left out must not be
    // warned, unlike a gap inside a table, which a test further down expects to be.
    std::erase_if(someSections.entries, [](const Lines& entry) {
      return !entry.front().starts_with("HARD") && !entry.front().starts_with("SPLITTING (DAS)");
    });
    all.emplace_back("some sections only", TextOf(Joined(someSections)));
    Entries reversed = EntriesOf(lines);
    // Only the order of the entries is turned round; the lines within an entry stay as they were,
    // so a value still follows its header.
    std::reverse(reversed.entries.begin(), reversed.entries.end());
    all.emplace_back("the entries in reverse order", TextOf(Joined(reversed)));
    // Values as a person writes them.
    const std::string_view values[] = {
        "+3",  "-0",   "+3.5", "+3 to +5",      "+1, +4", "+2 (est.)", "\"+2\" ?",
        "n/a", "none", "?",    "Always Double", "S",      "Sur"};
    Lines written = lines;
    std::size_t next = 0;
    for (std::string& line : written) {
      // Gives the thirteen values to the first thirteen index lines and leaves the others alone.
      // Surrender lines do not match, as their second word is another.
      if (line.starts_with("Determined index(es): ") && next < std::size(values)) {
        line = "Determined index(es): " + std::string(values[next++]);
      }
    }
    all.emplace_back("values as a person writes them", TextOf(written));
    return all;
  };
  for (const std::string_view sample : {"sample", "h17"}) {
    for (const auto& [name, text] : variations(Sample(sample))) {
      const std::unique_ptr<Converted> converted = ConvertAsAFile(text);
      EXPECT_FALSE(converted->failure.has_value()) << sample << ", " << name;
      for (const Finding& finding : converted->diagnosis.Findings()) {
        // Reports the finding and goes on, so one run shows the findings of all variations of both
        // samples.
        ADD_FAILURE() << sample << ", " << name << ": line " << finding.line << ": "
                      << finding.message;
      }
    }
  }
}

// ---- Seeded random damage against a plain reference: the cells the damaged entry holds.

// The cells an entry's header names: its table's cell and, for hard standing, its surrender
// cell; what each holds, and whether anything was stored there.
std::vector<std::string> CellsOf(const TableSet& tables, const HeaderInfo& header) {
  std::vector<std::string> cells;
  const auto add = [&](const IndexTable& table, int row, int col) {
    // Leaves out a place that is not in the table, such as row 0 of a header cut short. The list
    // can then be shorter or empty, but it is so for both reports that are compared.
    if (row < 1 || col < 1 || row > table.Rows() || col > table.Columns()) return;
    // The word in front tells a stored empty value from a cell without an entry; the text alone
    // would be equal for both.
    cells.push_back((table.Stored(row, col) ? "stored " : "empty ") + table.Cell(row, col));
  };
  if (header.kind == HeaderKind::kInsurance) {
    // The insurance table is read at its one fixed cell, whatever row and column the header holds.
    add(tables.InsuranceIndex, 1, 1);
    return cells;
  }
  add(tables.*InfoOf(header.kind).table, header.row, header.col);
  if (header.kind == HeaderKind::kHardStanding) {
    // Surrender columns begin at a later up-card than those of hard standing, so the column is
    // moved back by the offset. Where that gives less than 1, the up-card has no surrender cell
    // and `add` skips it.
    add(tables.Surrender, header.row, header.col - kSurrenderColumnOffset);
  }
  return cells;
}

// The header of the entry line `number` (1-based) belongs to: the last header at or above it.
std::optional<std::pair<std::size_t, HeaderInfo>> EntryOf(const Lines& lines, std::size_t number) {
  for (std::size_t at = std::min(number, lines.size()); at >= 1; --at) {
    const LinePhrases phrases = FindLinePhrases(lines[at - 1]);
    if (phrases.noise || phrases.kind == HeaderKind::kValueLine || lines[at - 1].starts_with('*')) {
      continue;
    }
    try {
      return std::pair(at, ParseHeader(lines[at - 1]));
    } catch (const ConversionError&) {
      // The cut-off line is still the header of its entry, so the search ends here instead of
      // going on to the entry above.
      return std::pair(at, HeaderInfo{phrases.kind, 0, 0});  // a header cut short: no cell
    }
  }
  return std::nullopt;
}

// One damage and where its warning may stand. The text goes to the converter, while the line
// numbers and the header form the reference, worked out here without the converter's findings.
struct RandomDamage {
  std::string what;
  std::string text;
  std::size_t damagedLine;  // in the damaged report's numbering
  std::size_t entryHeader;  // the header of the damaged entry, in the damaged numbering
  std::size_t entryEnd;     // its last line, in the damaged numbering
  HeaderInfo entry;
};

// The lines that belong to the entry whose header is on `header`, up to the next header.
std::size_t EntryEnd(const Lines& lines, std::size_t header) {
  std::size_t end = header;
  while (end < lines.size()) {
    const LinePhrases phrases = FindLinePhrases(lines[end]);
    if (!phrases.noise && phrases.kind != HeaderKind::kValueLine) break;
    ++end;
  }
  return end;
}

// Picks one of five damages and a place for it. The result is empty if no line fits or no header
// stands at or above the damage; the caller skips that round. Each draw moves the generator on, so
// a draw added here changes the damages of the rounds after it.
std::optional<RandomDamage> Damaged(const Lines& lines, std::mt19937& random) {
  // Gathers the 1-based numbers of the lines that fit and draws one of them. An empty list is
  // answered first, as the remainder by its size could not be taken.
  const auto pick = [&](auto wanted) -> std::optional<std::size_t> {
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (wanted(lines[i])) numbers.push_back(i + 1);
    }
    if (numbers.empty()) return std::nullopt;
    return numbers[random() % numbers.size()];
  };
  const auto isValue = [](const std::string& line) { return line.starts_with("Determined"); };
  const auto isNoise = [](const std::string& line) { return FindLinePhrases(line).noise; };
  const auto isHeader = [](const std::string& line) {
    const LinePhrases phrases = FindLinePhrases(line);
    return !phrases.noise && phrases.kind != HeaderKind::kValueLine && !line.starts_with('*');
  };
  Lines damaged = lines;
  RandomDamage damage;
  std::size_t line = 0;
  switch (random() % 5) {
    case 0: {  // cut at a random byte
      const std::string text = TextOf(lines);
      // The cut is below the text's size, so at least one byte is lost. At 0 nothing is left, no
      // entry is found and the round is skipped.
      const std::size_t cut = random() % text.size();
      damage.text = text.substr(0, cut);
      damage.what = "cut at byte " + std::to_string(cut);
      // The kept text is split anew, so its last line may be half a line. This case returns by
      // itself because TextOf at the end would put a line break after that half and so undo part
      // of the damage.
      const Lines kept = LinesOf(damage.text);
      line = kept.size();
      const auto entry = EntryOf(kept, line);
      if (!entry) return std::nullopt;
      damage.damagedLine = line;
      damage.entryHeader = entry->first;
      damage.entryEnd = line;
      damage.entry = entry->second;
      return damage;
    }
    case 1: {  // a value line deleted
      const auto number = pick(isValue);
      if (!number) return std::nullopt;
      line = *number;
      // `line` keeps the number of the deleted line, which now belongs to the one that moved up.
      damaged.erase(damaged.begin() + static_cast<std::ptrdiff_t>(line) - 1);
      damage.what = "line " + std::to_string(line) + " deleted";
      break;
    }
    case 2: {  // a value line's beginning mistyped
      const auto number = pick(isValue);
      if (!number) return std::nullopt;
      line = *number;
      std::string& text = damaged[line - 1];
      // The prefix "Determined index(es): " has 22 characters, so positions 0 to 21 damage the
      // prefix and leave the index alone. The surrender prefix is longer still, so the same holds
      // for it.
      const std::size_t at = random() % 22;
      switch (random() % 3) {
        case 0:
          text.erase(at, 1);
          break;
        case 1:
          text.insert(at, 1, static_cast<char>('a' + random() % 26));
          break;
        default:
          // A second letter stands ready for the case that the first is there already, so the text
          // does change.
          text[at] = text[at] == 'x' ? 'y' : 'x';
          break;
      }
      damage.what = "line " + std::to_string(line) + " mistyped: " + text;
      break;
    }
    case 3: {  // a line of spaces after a header
      const auto number = pick(isHeader);
      if (!number) return std::nullopt;
      // One to eight spaces go right below the header, before its noise and its value, and the new
      // line has the header's number plus one.
      damaged.insert(damaged.begin() + static_cast<std::ptrdiff_t>(*number),
                     std::string(1 + random() % 8, ' '));
      line = *number + 1;
      damage.what = "spaces after line " + std::to_string(*number);
      break;
    }
    default: {  // a noise line mistyped
      const auto number = pick(isNoise);
      if (!number) return std::nullopt;
      line = *number;
      std::string& text = damaged[line - 1];
      // Stays within the first 20 characters, or within the line if that is shorter, so the
      // position exists.
      const std::size_t at = random() % std::min<std::size_t>(text.size(), 20);
      if (random() % 2 == 0) {
        text.erase(at, 1);
      } else {
        text[at] = text[at] == 'q' ? 'z' : 'q';
      }
      damage.what = "line " + std::to_string(line) + " mistyped: " + text;
      break;
    }
  }
  damage.text = TextOf(damaged);
  // The entry is looked up in the damaged lines, so its numbers are those the findings use.
  const auto entry = EntryOf(damaged, line);
  if (!entry) return std::nullopt;
  damage.damagedLine = line;
  damage.entryHeader = entry->first;
  // Stretches the range to the damaged line where that lies below the end found for the entry.
  damage.entryEnd = std::max(line, EntryEnd(damaged, entry->first));
  damage.entry = entry->second;
  return damage;
}

TEST(DamagedReportTest, RandomDamageToAnEntrysCellsIsWarnedOnItsLines) {
  // The seed is fixed, and the numbers are cut down by remainder instead of a library
  // distribution, whose results may differ between libraries, so a failing round comes back in the
  // next run.
  std::mt19937 random(20261216);
  int checked = 0;
  for (int round = 0; round < 400; ++round) {
    const std::string_view name = round % 2 == 0 ? "sample" : "h17";
    const Lines& lines = Sample(name);
    const std::optional<RandomDamage> damage = Damaged(lines, random);
    if (!damage) continue;
    // The undamaged samples are converted once and kept for the rounds that follow, as the
    // reference for what the cells should hold.
    static const std::unique_ptr<Converted> sample = ConvertAsAFile(TextOf(Sample("sample")));
    static const std::unique_ptr<Converted> h17 = ConvertAsAFile(TextOf(Sample("h17")));
    const Converted& original = name == "h17" ? *h17 : *sample;
    const std::unique_ptr<Converted> converted = ConvertAsAFile(damage->text);
    SCOPED_TRACE(std::string(name) + ": " + damage->what);
    const bool failed = converted->failure.has_value();
    // Damage that left the entry's cells as they were needs no warning. A failed conversion is not
    // passed over in this way: it has to explain itself in its note.
    if (!failed &&
        CellsOf(converted->tables, damage->entry) == CellsOf(original.tables, damage->entry)) {
      continue;  // nothing of the damaged entry is lost or wrong
    }
    ++checked;
    std::vector<Finding> found = converted->diagnosis.Findings();
    if (failed) {
      ASSERT_TRUE(converted->failure->note.has_value()) << converted->failure->message;
      found = {*converted->failure->note};
    }
    // The damaged line or another line of the same entry will do, since a lost surrender line, for
    // one, is reported on the entry's header.
    const bool named = std::any_of(found.begin(), found.end(), [&](const Finding& finding) {
      return finding.line == damage->damagedLine ||
             (finding.line >= damage->entryHeader && finding.line <= damage->entryEnd);
    });
    EXPECT_TRUE(named) << "lines " << damage->entryHeader << " to " << damage->entryEnd
                       << ", found " << found.size();
  }
  // Rounds without effect are skipped, so the test could pass without checking anything; this
  // bound shows that more than a quarter of the 400 did count.
  EXPECT_GT(checked, 100) << "damages that changed a cell";
}

// A line that is no value line (a page number or footer, a word, markup), put in at random
// between a header and its value line, is warned on that line, with the cell it took.
TEST(DamagedReportTest, ALineBetweenAHeaderAndItsValueIsWarnedOnItself) {
  std::mt19937 random(20261218);
  // "+5" is the hard case here: it reads like an index, but without the prefix it is no value line
  // and has to be reported like the others.
  const std::string intruders[] = {"17",        "- 3 -", "Page 14 of 40", "up", "<p>",
                                   "continued", "+5",    "Strategy"};
  for (int round = 0; round < 60; ++round) {
    const std::string_view name = round % 2 == 0 ? "sample" : "h17";
    Lines lines = Sample(name);
    std::vector<std::size_t> valueLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with("Determined index(es): ")) valueLines.push_back(i);
    }
    const std::size_t at = valueLines[random() % valueLines.size()];
    const std::string& intruder = intruders[random() % std::size(intruders)];
    // `at` counts from 0, so the intruder goes in just above the value line and has the 1-based
    // number at + 1. The value line itself moves one down.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), intruder);
    SCOPED_TRACE(std::string(name) + ": \"" + intruder + "\" put in as line " +
                 std::to_string(at + 1));
    const std::unique_ptr<Converted> converted = ConvertAsAFile(TextOf(lines));
    std::vector<Finding> found = converted->diagnosis.Findings();
    if (converted->failure) {  // a value line pushed into a surrender column that is none
      ASSERT_TRUE(converted->failure->note.has_value()) << converted->failure->message;
      found = {*converted->failure->note};
    }
    ASSERT_FALSE(found.empty());
    // Only the first finding is held to the intruder's line, as the value it pushed down may raise
    // others.
    EXPECT_EQ(found.front().line, at + 1) << found.front().message;
    EXPECT_NE(found.front().cell.kind, HeaderKind::kValueLine) << "names the cell it took";
  }
}

// A run of entries deleted from the middle of a table the report fills is warned at the jump:
// on the line of the entry after them, naming the first cell that lost its entry.
TEST(DamagedReportTest, EntriesDeletedFromATableAreWarnedAtTheJump) {
  std::mt19937 random(20261218);
  for (int round = 0; round < 40; ++round) {
    const std::string_view name = round % 2 == 0 ? "sample" : "h17";
    Entries split = EntriesOf(Sample(name));
    std::vector<std::size_t> hardStanding;
    for (std::size_t i = 0; i < split.entries.size(); ++i) {
      if (split.entries[i].front().starts_with("HARD STANDING")) hardStanding.push_back(i);
    }
    // Not the table's first or last entry, and the next one left.
    const std::size_t count = 1 + random() % 6;
    // With n entries, `first` runs from 1 to n - count - 2. For n = 100 and count = 6 that is 1 to
    // 92, so the last possible run is 92 to 97 and two entries remain after it. The table must
    // have more than count + 2 entries, thus at least nine.
    const std::size_t first = hardStanding[1 + random() % (hardStanding.size() - count - 2)];
    // Copied before the erase, which removes the entry it comes from.
    const std::string lostHeader = split.entries[first].front();
    // Removes neighbours in the whole list of entries, which relies on the hard-standing entries
    // standing together in the sample.
    split.entries.erase(split.entries.begin() + static_cast<std::ptrdiff_t>(first),
                        split.entries.begin() + static_cast<std::ptrdiff_t>(first + count));
    const Lines lines = Joined(split);
    // After the erase, the same position holds the entry that followed the run, and the jump is
    // reported on its header.
    const std::size_t nextHeader =
        LineNumberOf(lines, split.entries[first].front());  // the entry after the run
    SCOPED_TRACE(std::string(name) + ": " + std::to_string(count) + " entries from \"" +
                 lostHeader + "\" deleted");
    const std::unique_ptr<Converted> converted = ConvertAsAFile(TextOf(lines));
    ASSERT_FALSE(converted->failure.has_value());
    const std::vector<Finding>& found = converted->diagnosis.Findings();
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found[0].message);
    EXPECT_EQ(found[0].line, nextHeader);
    EXPECT_EQ(found[0].kind, FindingKind::kEntriesSkipped);
    // Takes the two characters after "HARD STANDING ": from "HARD STANDING 12 versus 3 up" that is
    // "12", and the message must then hold "12 against ".
    const std::string hand = lostHeader.substr(std::string("HARD STANDING ").size(), 2);
    EXPECT_NE(found[0].message.find(hand + " against "), std::string::npos) << found[0].message;
  }
}

}  // namespace
}  // namespace zqv
