#include "conversion/report_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "tests/test_files.h"

namespace zqv {
namespace {

std::vector<std::string> LinesOf(const WorkingLines& lines) {
  std::vector<std::string> all;
  for (std::size_t i = 0; i < lines.Count(); ++i) all.emplace_back(lines.Get(i));
  return all;
}

TEST(LoadReportTest, SplitsAtCrLfLoneCrAndLoneLf) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    Lines lines;
    std::vector<std::size_t> sourceLines;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"a", {"a"}, {1}},
      {"a\n", {"a"}, {1}},
      {"a\r\n", {"a"}, {1}},
      {"\n", {""}, {1}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}, {1, 2, 3, 4}},
      {"a\n\nb\r\r\nc", {"a", "", "b", "", "c"}, {1, 2, 3, 4, 5}},
      {"a\n\r", {"a", ""}, {1, 2}},
      {"\r\n\r\n x \r\n", {"", "", " x "}, {1, 2, 3}},
      {"caf\xE9\n\xFF\xFE", {"caf\xE9", "\xFF\xFE"}, {1, 2}},
  };
  for (const Case& c : cases) {
    WorkingLines lines;
    LoadReport(lines, c.text, "r.txt");
    EXPECT_EQ(LinesOf(lines), c.lines) << testing::PrintToString(c.text);
    std::vector<std::size_t> sourceLines;
    for (std::size_t i = 0; i < lines.Count(); ++i)
      sourceLines.push_back(lines.SourceLineNumber(i));
    EXPECT_EQ(sourceLines, c.sourceLines) << testing::PrintToString(c.text);
  }
}

TEST(LoadReportTest, LinesKeepTheirSourceLineThroughDeletesButAppendedOnesHaveNone) {
  WorkingLines lines;
  LoadReport(lines, "keep\r\ndrop\r\n\r\nkeep too\rdrop\n", "r.txt");
  lines.DeleteIf([](std::string_view line) { return line != "keep" && line != "keep too"; });
  lines.DeleteFirst(1);
  lines.Append("new");
  EXPECT_EQ(LinesOf(lines), (std::vector<std::string>{"keep too", "new"}));
  EXPECT_EQ(lines.SourceLineNumber(0), 4u);
  EXPECT_EQ(lines.SourceLineNumber(1), 0u);
}

TEST(LoadReportTest, AReportWithANulByteIsRefusedWhole) {
  WorkingLines lines;
  LoadReport(lines, "old\n", "old.txt");
  try {
    LoadReport(lines, std::string("INSURANCE INDEX\n\0+3\n", 21), "C:/reports/zqv.txt");
    ADD_FAILURE() << "loaded a NUL byte";
  } catch (const ReportFileError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot read file \"C:/reports/zqv.txt\". It contains a NUL byte and is not a "
                 "plain text report");
  }
  EXPECT_EQ(LinesOf(lines), std::vector<std::string>{"old"});
}

TEST(ReadReportFileTest, ReadsTheBytesAsTheyAre) {
  const std::string bytes = "HARD STANDING 16 versus T up\r\n\xE9\r\n";
  const test::TempFile file(bytes);
  EXPECT_EQ(ReadReportFile(file.Path()), bytes);
}

TEST(ReadReportFileTest, UnreadablePathsNameThePathAndTheReason) {
  const test::TempFile file("x");
  const std::string folder = std::filesystem::path(file.Path()).parent_path().string();
  const std::pair<std::string, std::string> cases[] = {
      {folder + "/missing.txt", "No such file or directory"},
      {folder, "Is a directory"},
      {file.Path() + "/below.txt", "Not a directory"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      (void)ReadReportFile(path);
      ADD_FAILURE() << "read " << path;
    } catch (const ReportFileError& error) {
      EXPECT_EQ(error.what(), "Cannot open file \"" + path + "\". " + reason);
    }
  }
}

TEST(ReadReportStreamTest, ReadsAStreamThatCannotSeekAndStopsAtAnEndlessNul) {
  std::FILE* pipe = popen("printf 'a\\r\\nb'", "r");
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(ReadReportStream(pipe, "-"), "a\r\nb");
  pclose(pipe);

  std::FILE* zeros = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zeros, nullptr);
  EXPECT_THROW((void)ReadReportStream(zeros, "/dev/zero"), ReportFileError);
  std::fclose(zeros);
}

}  // namespace
}  // namespace zqv
