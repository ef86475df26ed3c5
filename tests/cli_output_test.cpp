// Results written to files: one report with -o, several with --output-dir.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli_runner.h"
#include "test_files.h"

namespace zqv {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::RunCliWith;

using ReportFolder = test::ScratchFolder;

constexpr std::string_view kGood = "INSURANCE INDEX\n+3\n";
constexpr std::string_view kBad = "HARD STANDING\n";

// The run that prints is the measure for the run that writes: both convert the same report, and
// the bytes of the file must equal the captured standard output.
TEST(CliOutputTest, OutputFileHoldsWhatStandardOutputWouldShow) {
  const ReportFolder folder;
  const std::string report = folder.Add("r.txt", kGood);
  for (const std::string format : {"text", "json"}) {
    // Both formats write to the same path, so the json run meets the text result of the run
    // before. Any bytes left over from that result would break the comparison below.
    const std::string out = folder.PathOf("out");
    const CliRun toFile = RunCliWith({"--format", format, "-o", out, report});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(test::ReadBytes(out), RunCliWith({"--format", format, report}).out) << format;
  }
  // Nothing but the report and the result may stay in the folder, so a helper file made while
  // writing has to be gone by the end of the run.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out", "r.txt"}));
}

// The output file spelled every way getopt_long takes it; "-o=FILE" names the file "=FILE".
TEST(CliOutputTest, TheOutputFileTakesTheUsualSpellings) {
  const struct {
    std::vector<std::string> options;
    std::string written;
  } cases[] = {
      {{"-o", "out"}, "out"},    {{"-oout"}, "out"},   {{"--output", "out"}, "out"},
      {{"--output=out"}, "out"}, {{"-o=out"}, "=out"}, {{"-o", "-out"}, "-out"},
  };
  // A new folder for each spelling keeps the results apart: the listing then shows the one name
  // this spelling produced.
  for (const auto& [options, written] : cases) {
    const ReportFolder folder;
    folder.Add("r.txt", kGood);
    std::vector<std::string> args = options;
    // The report is named without a folder, as the output is, so both names count from the working
    // folder that RunCliIn sets.
    args.push_back("r.txt");
    const CliRun run = test::RunCliIn(folder.Path(), args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The written name can stand first in the expected list because '-', '=' and 'o' all come
    // before the 'r' of r.txt in byte order.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{written, "r.txt"})) << options.front();
    // The text result does not depend on the report's name, so the same report through standard
    // input gives the expected bytes.
    EXPECT_EQ(test::ReadBytes(folder.PathOf(written)), RunCliWith({"-"}, kGood).out);
  }
}

// The output file exists before the run and the report fails at its first line. Opening the output
// for writing before the conversion has succeeded would empty it and lose the earlier result.
TEST(CliOutputTest, AFailedReportLeavesTheOutputFileAsItWas) {
  const ReportFolder folder;
  const std::string bad = folder.Add("bad.txt", kBad);
  const std::string out = folder.Add("out.txt", "earlier result\n");
  const CliRun run = RunCliWith({"-o", out, bad});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zqv2grid-cli: " + bad + ":1: 'HA' is not a valid integer value\n");
  EXPECT_EQ(test::ReadBytes(out), "earlier result\n");
  // The listing also rules out a partial result left under another name.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.txt", "out.txt"}));
}

// The bad report stands between two good ones. A batch that stopped at the first failure would
// still write one.csv, so it is two.csv that proves the run went on.
TEST(CliOutputTest, ABatchConvertsEveryReportThatCanBe) {
  const ReportFolder folder;
  const std::string one = folder.Add("one.txt", kGood);
  const std::string bad = folder.Add("bad.txt", kBad);
  const std::string two = folder.Add("two.report", kGood);
  // The results folder does not exist yet: the program makes it.
  const std::string out = folder.PathOf("results");
  const CliRun run = RunCliWith({"--format=csv", "--output-dir", out, one, bad, two});
  // One failed report makes the status of the whole batch 1, although the two others were written.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zqv2grid-cli: " + bad + ":1: 'HA' is not a valid integer value\n");
  // The format's ending replaces whatever ending the report had: one.txt gives one.csv and
  // two.report gives two.csv. The failed report leaves no bad.csv, not even an empty one.
  EXPECT_EQ(folder.Names("results"), (std::vector<std::string>{"one.csv", "two.csv"}));
  EXPECT_EQ(test::ReadBytes((fs::path(out) / "two.csv").string()),
            RunCliWith({"--format", "csv", two}).out);
}

TEST(CliOutputTest, OutputThatCannotBeMadeIsAFailureNamedInOneLine) {
  const ReportFolder folder;
  const std::string report = folder.Add("r.txt", kGood);
  // A plain file used below as if it were a folder, so that making "file/sub" fails with "Not a
  // directory".
  const std::string file = folder.Add("file", "");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The folder "nodir" plus newline is not made, so opening a file in it fails. Its name holds a
  // real newline, which the message must show as a backslash and an n to remain one line.
  const std::string oddOutput = folder.PathOf("nodir\n") + "/out.txt";
  const std::string belowAFile = file + "/sub";
  std::vector<Case> cases = {
      {{"--output-dir", belowAFile, report}, "cannot make " + file + "/sub: Not a directory"},
  };
#ifndef _WIN32  // Windows allows no newline in a name
  cases.push_back({{"-o", oddOutput, report},
                   "Cannot write file \"" + folder.PathOf("nodir\\n") +
                       "/out.txt\". No such file or directory"});
#endif
  for (const Case& c : cases) {
    const CliRun run = RunCliWith(c.args);
    // These failures come from the file system and not from the command line, so the status is 1,
    // not 2, and no hint about --help follows.
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, "zqv2grid-cli: " + c.message + "\n");
  }
}

// Two reports whose results would have the same name, as the file system compares names.
TEST(CliOutputTest, NamesThatClashOnTheFileSystemAreRefused) {
  const ReportFolder folder;
  const std::string upper = folder.Add("Same.txt", kGood);
  // The second report needs a folder of its own: where letter case does not count, Same.txt and
  // same.txt in one folder would be a single file.
  fs::create_directories(folder.PathOf("other"));
  const std::string lower = folder.Add("other/same.txt", kGood);
  const CliRun run = RunCliWith({"--output-dir", folder.PathOf("results"), upper, lower});
#if defined(_WIN32) || defined(__APPLE__)
  EXPECT_EQ(run.status, 2) << "one name, whatever its letter case";
  // The refusal comes before the output folder is made, so not even an empty folder is left.
  EXPECT_FALSE(fs::exists(folder.PathOf("results")));
#else
  EXPECT_EQ(run.status, 0) << run.err;
  // Where letter case counts, both results are written. 'S' comes before 's' in byte order, which
  // gives the order of the list.
  EXPECT_EQ(folder.Names("results"), (std::vector<std::string>{"Same.txt", "same.txt"}));
#endif
}

// A result never takes a report's place, whatever name leads to it: the run is refused before
// anything is converted, and every file stays as it was.
// `name` in --output-dir ".", as the system joins the two.
std::string InFolder(std::string_view name) { return (fs::path(".") / name).string(); }

TEST(CliOutputTest, NoResultIsWrittenOverAReport) {
  const ReportFolder folder;
  folder.Add("r.txt", kGood);
  folder.Add("s.txt", kGood);
  // This report already has the ending of a result: with --format csv and --output-dir "." its
  // result would be t.csv again.
  folder.Add("t.csv", kGood);
  // A hard link is a second name for the same file. No comparison of path texts can tell that
  // hard.txt and r.txt are one, so the check has to ask the file system.
  fs::create_hard_link(folder / "r.txt", folder / "hard.txt");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-o", "r.txt", "r.txt"}, "cannot write 'r.txt': it is the report 'r.txt'"},
      {{"-o", "./r.txt", "r.txt"}, "cannot write './r.txt': it is the report 'r.txt'"},
      {{"-o", "hard.txt", "r.txt"}, "cannot write 'hard.txt': it is the report 'r.txt'"},
      {{"--output-dir", ".", "r.txt", "s.txt"},
       "cannot write '" + InFolder("r.txt") + "': it is the report 'r.txt'"},
      {{"--format", "csv", "--output-dir", ".", "t.csv"},
       "cannot write '" + InFolder("t.csv") + "': it is the report 't.csv'"},
      {{"--compare", "-o", "s.txt", "r.txt", "s.txt"},
       "cannot write 's.txt': it is the report 's.txt'"},
  };
#ifndef _WIN32  // symbolic links need privileges on Windows
  // The target is relative and is resolved from the link's own folder, so link.txt leads to the
  // r.txt beside it.
  fs::create_symlink("r.txt", folder / "link.txt");
  const CliRun linked = test::RunCliIn(folder.Path(), {"-o", "link.txt", "r.txt"});
  EXPECT_EQ(linked.status, 2);
  EXPECT_EQ(linked.err.substr(0, linked.err.find('\n')),
            "zqv2grid-cli: cannot write 'link.txt': it is the report 'r.txt'");
#endif
  // Taken after the links are made, so they belong to the expected listing.
  const std::vector<std::string> names = folder.Names();
  for (const auto& [args, message] : cases) {
    const CliRun run = test::RunCliIn(folder.Path(), args);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "zqv2grid-cli: " + message + "\nTry 'zqv2grid-cli --help' for more information.\n");
    EXPECT_EQ(folder.Names(), names) << message;
    // The listing alone would miss a report overwritten in place, as its name would stay the same.
    // Hence the bytes of each report are compared after each case.
    for (const std::string_view name : {"r.txt", "s.txt", "t.csv"}) {
      EXPECT_EQ(test::ReadBytes(folder.PathOf(name)), kGood) << message << ": " << name;
    }
  }
}

// A batch of many thousands of names is planned with one lookup each (comparing every output
// name with every other took 15-48 s for 10,000): the clash of the last two is found, and
// nothing is converted.
TEST(CliOutputTest, ABatchOfThousandsIsPlannedWholeBeforeAnythingIsConverted) {
  // None of the reports named below exists. Status 2 instead of 1 therefore shows that the clash
  // was found before the program tried to open any of them.
  const ReportFolder folder;
  std::vector<std::string> args = {"--output-dir", folder.PathOf("results")};
  for (int report = 0; report < 20000; ++report) {
    args.push_back(folder.PathOf(std::string("r").append(std::to_string(report)).append(".txt")));
  }
  // The loop ends with r19999.txt, and this report has the same file name in another folder: both
  // results would be results/r19999.txt. The pair comes last, so the whole list must be looked
  // through.
  args.push_back(folder.PathOf("other/r19999.txt"));
  const CliRun run = RunCliWith(args);
  EXPECT_EQ(run.status, 2);
  // Appended: GCC 12 warns falsely about operator+ on a literal and a string here.
  std::string clash = "zqv2grid-cli: '";
  clash.append(folder.PathOf("r19999.txt")).append("' and '");
  clash.append(folder.PathOf("other/r19999.txt")).append("' would both be written to ");
  // Just the first line is compared, as the hint about --help follows it.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            clash.append((folder / "results" / "r19999.txt").string()));
  // The folder is still empty: the results folder was not made either.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{});
}

// Each case is refused with status 2, one line that names the cause and the hint about --help.
TEST(CliOutputTest, UsageErrorsComeBeforeAnythingIsConverted) {
  const ReportFolder folder;
  // Two reports with one file name in different folders: each can be read, but in a single output
  // folder both would become same.txt.
  const std::string a = folder.Add("same.txt", kGood);
  fs::create_directories(folder.PathOf("other"));
  const std::string b = folder.Add("other/same.txt", kGood);
  const std::string out = folder.PathOf("results");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--output-dir", out, a, b},
       "'" + a + "' and '" + b + "' would both be written to " +
           (fs::path(out) / "same.txt").string()},
      {{a, b}, "several reports need --output-dir"},
      {{"-o", out, "--output-dir", out, a}, "-o and --output-dir exclude each other"},
      {{"--format", "pdf", a}, "unknown format 'pdf' (text, tsv, csv, json, html, xlsx)"},
      {{"--format"}, "option '--format' needs a value"},
      {{"--output-dir", out, "-"}, "standard input cannot be converted into --output-dir"},
      {{"--formatcsv", a}, "unrecognized option '--formatcsv'"},
      // Names and values in messages are escaped, so that every message is one line.
      {{"--format", "\x01\x7F\r", a},
       "unknown format '\\x01\\x7F\\r' (text, tsv, csv, json, html, xlsx)"},
      {{"--\x1F\n", a}, "unrecognized option '--\\x1F\\n'"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCliWith(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err,
              "zqv2grid-cli: " + c.message + "\nTry 'zqv2grid-cli --help' for more information.\n");
  }
  // One check after the loop covers all the cases, since those with an output name share this
  // path.
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace zqv
