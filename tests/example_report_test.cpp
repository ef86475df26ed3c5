/*
 * Loads a sample report, converts it and compares the whole resulting text with a stored
 * expectation.
 */
#include <gtest/gtest.h>

#include "core/convert/convert_report.h"
#include "core/files/report_loader.h"
#include "test_files.h"

namespace zqv {
namespace {

TEST(ExampleReportTest, SampleReportGivesItsExpectedResult) {
  WorkingLines lines;
  LoadReportFile(lines, test::ExamplePath("sample_report.txt"));
  TableSet tables;
  // Conversion works on the loaded lines themselves, so the comparison below must come after it.
  ConvertReport(lines, tables);
  EXPECT_EQ(lines.JoinedText(), test::ReadBytes(test::ExamplePath("sample_report.expected.txt")));
}

}  // namespace
}  // namespace zqv
