/*
 * Runs the command-line converter within the test process and checks its exit status, its standard
 * output and the wording on standard error. Most tests go through the runner, which gives the
 * program temporary files as its streams and hands back what was written to them. Two tests call
 * RunCli directly, because they need a full device or a terminal as standard output. The statuses
 * told apart are 0 for success, 1 for a report or result that failed, 2 for a refused command line
 * and 4 for warnings under --strict. The help text and the result without entries are compared
 * with fixture files, so a change to either needs its fixture changed too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

#include "cli/cli_app.h"
#include "cli/cli_help.h"
#include "cli_runner.h"
#include "core/text/text_encoding.h"
#include "core/text/windows1252.h"
#include "test_files.h"

namespace zqv {
namespace {

using test::CliRun;
using test::RunCliWith;

// The result of a report without entries. It is read once, while the globals are initialised and
// before a test runs. A report of noise and an empty file must both give exactly these bytes.
const std::string kEmptyResult = test::ReadBytes(test::FixturePath("empty_result.txt"));

// The report ends its line with CR and LF, yet the result must match the fixture byte for byte.
// --no-warnings is needed for the last check: a report without entries otherwise earns a warning
// on standard error.
TEST(CliTest, PrintsTheResultLinesEachEndedByLf) {
  const test::TempFile report("no headers at all\r\n");
  const CliRun run = RunCliWith({"--no-warnings", report.Path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kEmptyResult);
  EXPECT_EQ(run.err, "");
}

TEST(CliTest, AMinusReadsStandardInput) {
  const CliRun run = RunCliWith({"-"}, "INSURANCE INDEX\r\nDetermined index(es): +3\r\n");
  EXPECT_EQ(run.status, 0);
  // The value is the second line of the result. at() throws if there are fewer lines, so a short
  // result fails the test instead of being read past its end.
  EXPECT_EQ(test::SplitAtLf(run.out).at(1), R"("+3")");
}

TEST(CliTest, FailuresPrintOneLineAndNoResultWithANoteWhereOneExplains) {
  const test::TempFile malformed(
      "Number of hands: 2\nINSURANCE INDEX\nSOFT DOUBLING A,7 versus T up\n", "bad.txt");
  const test::TempFile outside("HARD STANDING 16 versus 5 up\r\n+1\r\nNever Surrender\r\n",
                               "outside.txt");
  // The length is given because a string made from the literal alone would end before the NUL: 15
  // characters of text, the newline and the NUL make 17.
  const test::TempFile withNul(std::string("INSURANCE INDEX\n\0", 17), "with-nul.txt");
  const std::string folder = std::filesystem::path(withNul.Path()).parent_path().string();
  std::vector<std::pair<std::string, std::string>> cases = {
      {malformed.Path(), malformed.Path() + ":3: 'T' is not a valid integer value"},
      // The error, then the note that explains it.
      {outside.Path(), outside.Path() + ":1: Range check error\n" + outside.Path() +
                           ":3: note: a second value line below a header for an up-card of 2 to "
                           "6, which has no surrender index (\"Never Surrender\"); it was read as "
                           "the surrender line of the header on line 1"},
      {withNul.Path(), "Cannot read file \"" + withNul.Path() +
                           "\". It contains a NUL byte and is not a plain text report"},
      {"/nonexistent/zqv.txt",
       "Cannot open file \"/nonexistent/zqv.txt\". No such file or directory"},
  };
#ifndef _WIN32  // Windows opens no folder, and allows no tab or newline in a name
  // A folder opens, but cannot be read.
  cases.push_back({folder, "Cannot read file \"" + folder + "\". Is a directory"});
  // Control characters in a name are escaped, so that one failure stays one line.
  const test::TempFile oddName("HARD STANDING\n", "tab\there\nnewline.txt");
  const std::string oddFolder = std::filesystem::path(oddName.Path()).parent_path().string();
  cases.push_back({oddName.Path(),
                   oddFolder + "/tab\\there\\nnewline.txt:1: 'HA' is not a valid integer value"});
#endif
  // The status is 1 in each case and standard output stays empty, so whoever reads the output
  // through a pipe gets no partial result.
  for (const auto& [report, message] : cases) {
    const CliRun run = RunCliWith({report});
    EXPECT_EQ(run.status, 1) << report;
    EXPECT_EQ(run.out, "") << report;
    EXPECT_EQ(run.err, "zqv2grid-cli: " + message + "\n");
  }
}

TEST(CliTest, ReportsNamedInAnyScriptAreOpenedAndNamed) {
  const std::string name = "R\xC3\xA9sum\xC3\xA9 \xE5\xA0\xB1\xE5\x91\x8A.txt";  // Résumé 報告
  const test::TempFile good("INSURANCE INDEX\n+3\n", name);
  EXPECT_EQ(test::SplitAtLf(RunCliWith({good.Path()}).out).at(1), R"("+3")");
  const test::TempFile bad("HARD STANDING\n", name);
  // Bytes above 0x7F stand in the message as they were given; it is control characters that are
  // escaped.
  EXPECT_EQ(RunCliWith({bad.Path()}).err,
            "zqv2grid-cli: " + bad.Path() + ":1: 'HA' is not a valid integer value\n");
}

#ifndef _WIN32  // a Windows name is UTF-16: every name there is one of Unicode
// A report's name in bytes that are not UTF-8 ("caf\xE9" as Windows-1252 writes "café") is
// written as UTF-8 wherever a format names the report; messages name it as it was given.
TEST(CliTest, ANameThatIsNotUtf8IsWrittenAsUtf8) {
  // The name holds the single byte E9, which is not valid UTF-8 before a full stop. The formats
  // must turn it into the two bytes C3 A9, or the whole HTML or JSON output would no longer be
  // UTF-8.
  const test::ScratchFolder folder;
  const std::string report = folder.Add("caf\xE9.txt", "INSURANCE INDEX\n+3\n");
  const std::string other = folder.Add("other.txt", "INSURANCE INDEX\n+2\n");
  const CliRun chart = RunCliWith({"--format", "html", report});
  EXPECT_NE(chart.out.find("<title>caf\xC3\xA9.txt</title>"), std::string::npos) << chart.out;
  const CliRun compared = RunCliWith({"--compare", "--format", "json", report, other});
  EXPECT_NE(compared.out.find("\"left\": \"caf\xC3\xA9.txt\""), std::string::npos);
  // The order is reversed here, so that the odd name is also tried as the second report of a
  // comparison.
  const CliRun comparedChart = RunCliWith({"--compare", "--format", "html", other, report});
  for (const CliRun& run : {chart, compared, comparedChart}) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsUtf8(run.out)) << run.out;
  }
  const std::string bad = folder.Add("bad\xE9.txt", "HARD STANDING\n");
  // The message keeps the byte E9 unchanged, so that the name in it still leads to the file.
  EXPECT_EQ(RunCliWith({bad}).err,
            "zqv2grid-cli: " + bad + ":1: 'HA' is not a valid integer value\n");
}
#endif

TEST(CliTest, OutputThatCannotBeWrittenFailsWithTheReason) {
  // Linux offers /dev/full, a device on which writes fail as if the disk had no space left. Where
  // it cannot be opened, the test is skipped.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  const std::string reportPath = test::ExamplePath("sample_report.txt");
  const std::string result = "cannot write the result to standard output: No space left on device";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--help"}, "cannot write the help to standard output: No space left on device"},
      {{"--version"}, "cannot write the version to standard output: No space left on device"},
      {{reportPath}, result},
      // Larger than a stream's buffer: a write fails before the last flush does.
      {{"--format", "html", reportPath}, result},
      {{"--format", "json", reportPath}, result},
  };
  for (const auto& [args, message] : cases) {
    // A new error stream for each case, so that the first line read back belongs to this case.
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    const std::vector<std::string_view> views(args.begin(), args.end());
    // Standard input can be null because none of these command lines reads it.
    EXPECT_EQ(RunCli(views, {nullptr, full, err}), 1) << message;
    std::rewind(err);
    char line[256] = {};
    EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
    // fgets keeps the newline, so this comparison also proves that the message ends its line.
    EXPECT_EQ(std::string(line), "zqv2grid-cli: " + message + "\n");
    std::fclose(err);
    // The stream is shared by all cases and its error mark stays set until cleared. Without this,
    // a later case could fail because of an earlier write and not its own.
    std::clearerr(full);
  }
  std::fclose(full);
}

#ifndef _WIN32  // a terminal made with POSIX calls
TEST(CliTest, AWorkbookIsNeverWrittenToATerminal) {
  // A pseudo-terminal gives the program a real terminal to detect even where the tests run without
  // one. O_NOCTTY keeps it from becoming the controlling terminal of the test process.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The other end can be opened only after grantpt and unlockpt, in this order; ptsname then gives
  // its path.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::FILE* terminal = std::fopen(ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  std::FILE* err = std::tmpfile();
  const std::string report = test::ExamplePath("sample_report.txt");
  const std::vector<std::string_view> args = {"--format", "xlsx", report};
  // Refused as a usage error, status 2, since the report is fine and another destination would do.
  EXPECT_EQ(RunCli(args, {nullptr, terminal, err}), 2);
  std::rewind(err);
  char line[256] = {};
  EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_STREQ(line, "zqv2grid-cli: cannot write xlsx to a terminal; use -o FILE or a pipe\n");
  std::fclose(err);
  std::fclose(terminal);
  // The master end stays open until here, as closing it earlier would hang up the terminal under
  // test.
  close(master);

  // The runner's standard output is a temporary file and not a terminal, so the same command line
  // now succeeds.
  const CliRun piped = RunCliWith({"--format", "xlsx", report});  // a file: written
  EXPECT_EQ(piped.status, 0);
  EXPECT_TRUE(piped.out.starts_with("PK\x03\x04")) << "a zip archive";
}
#endif

// Standard input has no file name to use as a title. The chart calls it "standard input", whereas
// warnings name it "-".
TEST(CliTest, TheChartOfStandardInputIsHeadedSo) {
  const CliRun run = RunCliWith({"--format", "html", "-"}, "INSURANCE INDEX\n+3\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("<h1>standard input</h1>"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("<title>standard input</title>"), std::string::npos);
}

TEST(CliTest, UsageErrorsExitWithTwo) {
  // In turn: no report at all, two reports without --output-dir, an unknown long option and an
  // unknown short one. The two reports do not exist, so status 2 also shows that the command line
  // is judged before a file is opened.
  const std::vector<std::string> cases[] = {{}, {"a.txt", "b.txt"}, {"--frobnicate"}, {"-x"}};
  for (const auto& args : cases) {
    const CliRun run = RunCliWith(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Try 'zqv2grid-cli --help'"), std::string::npos) << run.err;
  }
}

// Warnings go to standard error after the result, which they never change; --no-warnings
// leaves them out and --strict makes them a status of their own.
TEST(CliTest, WarningsFollowTheResultAndStrictGivesFour) {
  const std::string warned = test::FixturePath("warned_report.txt");
  // This run gives the result without its warnings, the measure for the two runs that follow.
  const CliRun quiet = RunCliWith({"--no-warnings", warned});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  const CliRun run = RunCliWith({warned});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, quiet.out);
  EXPECT_EQ(run.err,
            warned +
                ":3: warning: this looks like a header but is none (\"SOFT STANDNG 18 versus "
                "9 up\"); its entry is lost, and its value belongs to no header\n" +
                warned +
                ":5: warning: this entry is given again (first on line 1), and its value "
                "replaces the earlier one\n");
  const CliRun strict = RunCliWith({"--strict", warned});
  EXPECT_EQ(strict.status, 4);
  EXPECT_EQ(strict.out, quiet.out) << "the result is still written";
  // --no-warnings silences the text but not the count: --strict still gives 4.
  EXPECT_EQ(RunCliWith({"--strict", "--no-warnings", warned}).status, 4);
  // --strict changes nothing for a report without warnings.
  EXPECT_EQ(RunCliWith({"--strict", test::ExamplePath("sample_report.txt")}).status, 0);
  // A result that cannot be written is a failure, whatever the report warns of.
  const test::ScratchFolder folder;
  // The folder "missing" does not exist, so the write fails. Status 1 for the failure then
  // outweighs the 4 that the warnings would give.
  const CliRun unwritten = RunCliWith({"--strict", "-o", folder.PathOf("missing/out.txt"), warned});
  EXPECT_EQ(unwritten.status, 1) << unwritten.err;
  EXPECT_TRUE(unwritten.err.starts_with("zqv2grid-cli: Cannot write file ")) << unwritten.err;

  const CliRun empty = RunCliWith({"-"}, "");
  EXPECT_EQ(empty.err,
            "-: warning: no entry found: the report is empty, all noise, or not a "
            "strategy-index report\n")
      << "a finding about the whole report names no line";

  std::string repeated;
  // The first entry is new and the other 150 repeat it, which makes 150 warnings. 100 of them are
  // listed, and the last line counts the remaining 50.
  for (int i = 0; i < 151; ++i) repeated += "INSURANCE INDEX\n+3\n";
  const CliRun many = RunCliWith({"-"}, repeated);
  EXPECT_TRUE(many.err.ends_with("\n-: warning: 50 more warnings not shown\n")) << many.err;
}

TEST(CliTest, EachReportOfABatchGetsItsOwnWarningsAndAFailureOutweighsThem) {
  const test::ScratchFolder folder;
  const std::string clean = folder.Add("clean.txt", "INSURANCE INDEX\n+3\n");
  const std::string warned = folder.Add("warned.txt", "INSURANCE INDEX\n+3\nINSURANCE INDEX\n+2\n");
  const std::string bad = folder.Add("bad.txt", "HARD STANDING\n");
  const std::string results = folder.PathOf("results");
  // The clean report adds nothing to standard error, and the one with a warning is enough to make
  // the status of the batch 4.
  const CliRun batch = RunCliWith({"--strict", "--output-dir", results, clean, warned});
  EXPECT_EQ(batch.status, 4);
  EXPECT_EQ(batch.err, warned +
                           ":3: warning: this entry is given again (first on line 1), and its "
                           "value replaces the earlier one\n");
  // The report with a warning comes first and the failing one second, so the 4 already earned has
  // to give way to 1.
  EXPECT_EQ(RunCliWith({"--strict", "--output-dir", results, warned, bad}).status, 1);
  // A comparison follows the same rule: a warning in either report counts under --strict, here one
  // in the second.
  const CliRun compared = RunCliWith({"--compare", "--strict", clean, warned});
  EXPECT_EQ(compared.status, 4);
  EXPECT_TRUE(compared.err.starts_with(warned + ":3: warning:")) << compared.err;
}

TEST(CliTest, JsonListsTheWarningsAndTheDescription) {
  const CliRun run = RunCliWith({"--format", "json", "--no-warnings", "-"},
                                "* Rules: H17\nINSURANCE INDEX\n+3\nINSURANCE INDEX\n+2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with(
      "  \"description\": [\"Rules: H17\"],\n"
      "  \"warnings\": [\n"
      "    {\"line\": 4, \"message\": \"this entry is given again (first on line 2), and its "
      "value replaces the earlier one\"}\n"
      "  ],\n  \"warningsNotListed\": 0\n}\n"))
      << run.out;
  // Without findings both lists are still there, but empty, so a reader of the JSON can rely on
  // the keys.
  const CliRun none = RunCliWith({"--format", "json", "-"}, "INSURANCE INDEX\n+3\n");
  EXPECT_TRUE(none.out.ends_with(
      "  \"description\": [],\n  \"warnings\": [],\n  \"warningsNotListed\": 0\n}\n"))
      << none.out;
  // Beyond the 100 listed, the rest are counted.
  std::string repeated;
  for (int i = 0; i < 151; ++i) repeated += "INSURANCE INDEX\n+3\n";
  const CliRun many = RunCliWith({"--format", "json", "--no-warnings", "-"}, repeated);
  EXPECT_TRUE(many.out.ends_with("\"}\n  ],\n  \"warningsNotListed\": 50\n}\n")) << many.out;
}

TEST(CliTest, TxtIsAnotherNameForText) {
  constexpr std::string_view kReport = "INSURANCE INDEX\n+3\n";
  const CliRun text = RunCliWith({"--format", "text", "-"}, kReport);
  const CliRun txt = RunCliWith({"--format=txt", "-"}, kReport);
  EXPECT_EQ(txt.status, 0) << txt.err;
  EXPECT_EQ(txt.out, text.out);
  // Format names are matched with their letter case, so TXT is unknown. The message lists the main
  // names and leaves out the alias txt.
  const CliRun unknown = RunCliWith({"--format", "TXT", "-"}, kReport);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with(
      "zqv2grid-cli: unknown format 'TXT' (text, tsv, csv, json, html, xlsx)\n"))
      << unknown.err;
}

// A description fills its lines up to the width exactly, and goes on under its column.
TEST(CliTest, HelpDescriptionsWrapAtTheirWidth) {
  const std::string indent(kDescriptionIndent, ' ');
  // 31 letters, a space and 32 letters make 64 characters, exactly the width.
  const std::string sixtyFour = std::string(31, 'a') + ' ' + std::string(32, 'b');
  const std::string longWord(70, 'w');
  // One more letter makes 65, so the break falls at the space and the second word moves down. A
  // separate "c" would need 66 and moves down alone. A word of 70 is longer than a line: it is
  // kept whole on its own line. The first line has no indent; each later one has.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {sixtyFour, sixtyFour},
      {sixtyFour + "c", std::string(31, 'a') + '\n' + indent + std::string(32, 'b') + 'c'},
      {sixtyFour + " c", sixtyFour + '\n' + indent + 'c'},
      {"x " + longWord + " y", "x\n" + indent + longWord + '\n' + indent + 'y'},
  };
  for (const auto& [text, wrapped] : cases) {
    EXPECT_EQ(WrappedDescription(text), wrapped) << text;
  }
}

TEST(CliTest, HelpVersionAndDoubleDash) {
  // The help as it stands, wrapping included, checked in beside the tests.
  const std::string expectedHelp = test::ReadBytes(test::FixturePath("help.expected"));
  for (const std::string option : {"--help", "-h"}) {
    const CliRun help = RunCliWith({option});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, expectedHelp) << option;
  }
  for (const std::string option : {"--version", "-V"}) {
    const CliRun version = RunCliWith({option});
    EXPECT_EQ(version.status, 0);
    // Just the major version is fixed here, so a new minor version does not break the test.
    EXPECT_TRUE(version.out.starts_with("zqv2grid-cli 1.")) << version.out;
  }

  // An empty report whose name looks like an option. It has to be given without its folder, since
  // a full path would not begin with a dash; so the run takes place in the file's own folder.
  const test::TempFile dashed("", "-dashed.txt");
  // After "--" an argument is a report, whatever it begins with.
  const CliRun run = test::RunCliIn(dashed.Folder().Path(), {"--", "-dashed.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kEmptyResult);
}

}  // namespace
}  // namespace zqv
