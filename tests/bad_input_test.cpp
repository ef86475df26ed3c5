// Reports no generator writes, converted end to end through the command line: each has a
// clear outcome and none crashes, hangs or loses a value.
#include <gtest/gtest.h>

#include <random>

#include "cli_runner.h"
#include "test_files.h"
#include "test_results.h"

namespace zqv {
namespace {

// The members are plain function pointers, so the lambdas that fill them below can capture
// nothing.
struct BadInput {
  // Also names the test, so it must be unique among the cases and hold only letters, digits and
  // underscores.
  std::string name;
  std::string (*bytes)();  // made only when its case runs: some are large
  int status;
  // The whole result, or the error with <report> for the report's path.
  std::string (*outcome)();
};

void PrintTo(const BadInput& input, std::ostream* os) { *os << input.name; }

// Reserves the whole size first, as the million headers below come to 29,000,000 bytes.
std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(piece);
  return text;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. A NUL would have
// the whole report refused, as in the NulBytes case.
std::string Garbage(std::size_t size) {
  std::mt19937 random(42);
  std::string bytes(size, ' ');
  for (char& c : bytes) c = static_cast<char>(1 + random() % 255);  // every byte but NUL
  return bytes;
}

std::string TenMegabytes() { return std::string(10u << 20, '7'); }

// No fill function is passed, so no cell holds a value: what a report must give that is read
// without error but yields no index.
std::string EmptyResult() { return test::ExpectedResult(); }

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, HasAClearOutcome) {
  const BadInput& input = GetParam();
  const test::TempFile report(input.bytes());
  // The outcome alone: what the diagnosis finds in such reports is tested on its own.
  const test::CliRun run = test::RunCliWith({"--no-warnings", report.Path()});
  EXPECT_EQ(run.status, input.status) << run.err;
  if (input.status == 0) {
    EXPECT_EQ(run.out, input.outcome());
    EXPECT_EQ(run.err, "");
  } else {
    std::string message = input.outcome();
    // The placeholder can stand more than once, as in EndsInsideAHeader, so it is replaced until
    // none is left; 8 is its length. The loop ends only if the path itself does not contain the
    // placeholder.
    for (std::size_t at; (at = message.find("<report>")) != std::string::npos;) {
      message.replace(at, 8, report.Path());
    }
    // A failed conversion must print no part of a result, even when entries before the error were
    // good.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zqv2grid-cli: " + message + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, BadInputTest,
    testing::Values(
        BadInput{"EmptyFile", [] { return std::string(); }, 0, EmptyResult},
        BadInput{"OnlyNoise",
                 [] { return Repeated("TC +1   Number of hands: 9   Adv.: +0.1%\r\n\r\n", 1000); },
                 0, EmptyResult},
        BadInput{"BinaryGarbage", [] { return Garbage(1 << 20); }, 0, EmptyResult},
        BadInput{"NulBytes", [] { return std::string(4096, '\0'); }, 1,
                 [] {
                   return std::string(
                       "Cannot read file \"<report>\". It contains a NUL byte and is not a plain "
                       "text report");
                 }},
        BadInput{
            "TenMegabyteValueLine",
            [] { return std::string("INSURANCE INDEX\n").append(TenMegabytes()).append("\n"); }, 0,
            [] {
              return test::ExpectedResult(
                  [](TableSet& t) { t.InsuranceIndex.Store(1, 1, '"' + TenMegabytes() + '"'); });
            }},
        BadInput{"TenMegabyteLineOfNothing", TenMegabytes, 0, EmptyResult},
        BadInput{"TenMegabyteHeader",
                 [] {
                   // The header is complete before its long tail, which must be passed over with
                   // the +1 still stored.
                   return std::string("HARD STANDING 16 versus T up ")
                       .append(TenMegabytes())
                       .append("\n+1\n");
                 },
                 0,
                 [] {
                   // Hard 16 against T is row 5, column 9: the rows count from 12 and the columns
                   // from 2.
                   return test::ExpectedResult(
                       [](TableSet& t) { t.HardStanding.Store(5, 9, R"("+1")"); });
                 }},
        BadInput{"MillionHeadersBackToBack",
                 [] { return Repeated("HARD STANDING 16 versus T up\n", 1000000); }, 0,
                 EmptyResult},
        BadInput{"MixedLineBreaks",
                 [] {
                   // CR, LF and CR LF each end a line here, and neither the noise line nor the
                   // empty one may part the first header from its value.
                   return std::string(
                       "INSURANCE INDEX\rNumber of hands\n\r\n+3\r\nSOFT STANDING 18 versus A "
                       "up\n+1\r");
                 },
                 0,
                 [] {
                   return test::ExpectedResult([](TableSet& t) {
                     t.InsuranceIndex.Store(1, 1, R"("+3")");
                     t.SoftStanding.Store(1, 10, R"("+1")");
                   });
                 }},
        BadInput{"HighBytesInKeywordsAndValues",
                 [] {
                   // \xC1 is the letter A with its top bit set and must not pass for it, so the
                   // first line is no header. The literal is split after \xB1 because the hex
                   // escape would otherwise take in the 3.
                   return std::string(
                       "HARD ST\xC1NDING 16 versus T up\nINSURANCE INDEX\nDetermined index(es): "
                       "\xB1"
                       "3\xA0\n");
                 },
                 0,
                 [] {
                   // The closing \xA0 belongs to the value and is not trimmed as a blank.
                   return test::ExpectedResult(
                       [](TableSet& t) { t.InsuranceIndex.Store(1, 1, "\"\xB1\x33\xA0\""); });
                 }},
        BadInput{"EndsInsideAHeader",
                 [] { return std::string("INSURANCE INDEX\n+3\nHARD STANDING 16 vers"); }, 1,
                 [] {
                   return std::string(
                       "<report>:3: 'v' is not a valid integer value\n<report>:3: note: the "
                       "report seems to end in the middle of a line; entries after it are "
                       "missing");
                 }},
        BadInput{"EndsWithAHeader",
                 [] { return std::string("INSURANCE INDEX\n+3\nHARD STANDING 16 versus T up"); }, 0,
                 [] {
                   // A last header without a value line is no error: it stores nothing, and the +3
                   // before it is kept.
                   return test::ExpectedResult(
                       [](TableSet& t) { t.InsuranceIndex.Store(1, 1, R"("+3")"); });
                 }}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

}  // namespace
}  // namespace zqv
