#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "cli/cli_app.h"
#include "tests/test_files.h"

namespace zqv {
namespace {

struct CliRun {
  int status;
  std::string out, err;
};

CliRun RunCliWith(std::vector<std::string_view> args, std::FILE* standardInput = nullptr) {
  std::ostringstream out, err;
  const int status = RunCli(args, standardInput, out, err);
  return {status, out.str(), err.str()};
}

const std::string kEmptyResult = test::ReadBytes(test::FixturePath("empty_result.txt"));

TEST(CliTest, PrintsTheResultLinesEachEndedByLf) {
  const test::TempFile report("no headers at all\r\n");
  const CliRun run = RunCliWith({report.Path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kEmptyResult);
  EXPECT_EQ(run.err, "");
}

TEST(CliTest, AMinusReadsStandardInput) {
  std::FILE* input = std::tmpfile();
  ASSERT_NE(input, nullptr);
  std::fputs("INSURANCE INDEX\r\nDetermined index(es): +3\r\n", input);
  std::rewind(input);
  const CliRun run = RunCliWith({"-"}, input);
  std::fclose(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(test::SplitAtLf(run.out).at(1), R"("+3")");
}

TEST(CliTest, FailuresPrintOneLineAndNoResult) {
  const test::TempFile malformed(
      "Number of hands: 2\nINSURANCE INDEX\nSOFT DOUBLING A,7 versus T up\n", "bad.txt");
  const test::TempFile outside("HARD STANDING 16 versus 5 up\r\n+1\r\nNever Surrender\r\n",
                               "outside.txt");
  const test::TempFile withNul(std::string("INSURANCE INDEX\n\0", 17), "nul.txt");
  const std::pair<std::string, std::string> cases[] = {
      {malformed.Path(), malformed.Path() + ":3: 'T' is not a valid integer value"},
      {outside.Path(), outside.Path() + ":1: Range check error"},
      {withNul.Path(), "Cannot read file \"" + withNul.Path() +
                           "\". It contains a NUL byte and is not a plain text report"},
      {"/nonexistent/zqv.txt",
       "Cannot open file \"/nonexistent/zqv.txt\". No such file or directory"},
  };
  for (const auto& [report, message] : cases) {
    const CliRun run = RunCliWith({report});
    EXPECT_EQ(run.status, 1) << report;
    EXPECT_EQ(run.out, "") << report;
    EXPECT_EQ(run.err, "zqv2grid-cli: " + message + "\n");
  }
}

TEST(CliTest, UsageErrorsExitWithTwo) {
  const std::vector<std::string_view> cases[] = {{}, {"a.txt", "b.txt"}, {"--frobnicate"}, {"-x"}};
  for (const auto& args : cases) {
    const CliRun run = RunCliWith(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Try 'zqv2grid-cli --help'"), std::string::npos) << run.err;
  }
}

TEST(CliTest, HelpVersionAndDoubleDash) {
  const CliRun help = RunCliWith({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: zqv2grid-cli REPORT\n"));

  const CliRun version = RunCliWith({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("zqv2grid-cli 1.")) << version.out;

  const test::TempFile dashed("", "-dashed.txt");
  const std::string folder = std::filesystem::path(dashed.Path()).parent_path().string();
  std::filesystem::current_path(folder);
  const CliRun run = RunCliWith({"--", "-dashed.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kEmptyResult);
}

}  // namespace
}  // namespace zqv
