// A report line far longer than any real one costs about its own size once: it is read into
// one buffer, handed over to the cell it becomes, rewritten there and written out from there.
// Checked under an address-space limit in a child process, so that the limit proves the bound
// whatever the machine has; and beyond the limit, running out of memory is an error like any
// other.
#include <gtest/gtest.h>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "cli/cli_app.h"
#include "test_files.h"

namespace zqv {
namespace {

constexpr std::size_t kLineBytes = std::size_t{96} << 20;

// A report whose one long line is `filler` repeated, after `before`.
class LongLineReport {
 public:
  LongLineReport(std::string_view before, char filler) : LongLineReport(before, {&filler, 1}) {}
  LongLineReport(std::string_view before, std::string_view filler) : file_("") {
    std::ofstream out(file_.Path(), std::ios::binary);
    out << before;
    std::string piece;
    while (piece.size() < (std::size_t{1} << 20)) piece.append(filler);
    for (std::size_t written = 0; written < kLineBytes; written += piece.size()) out << piece;
    out << '\n';
  }
  [[nodiscard]] std::string Path() const { return file_.Path(); }

 private:
  test::TempFile file_;
};

std::size_t AddressSpaceInUse() {
  std::size_t pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr || std::fscanf(statm, "%zu", &pages) != 1) std::abort();
  std::fclose(statm);
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs the command line on `report` with room for `room` more bytes of address space than
// are in use now, and exits with its status.
[[noreturn]] void ConvertWithRoom(const std::string& report, std::size_t room) {
  const rlimit limit{AddressSpaceInUse() + room, RLIM_INFINITY};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(99);
  std::FILE* nowhere = std::fopen("/dev/null", "w");
  const std::string_view args[] = {report};
  std::_Exit(RunCli(args, {stdin, nowhere, stderr}));
}

TEST(LongLineMemoryTest, ALongLineNeedsAtMostHalfAsMuchAgainAsItself) {
  const LongLineReport noise("Number of ", 'x');
  const LongLineReport value("INSURANCE INDEX\n", '7');
  const LongLineReport cell("HARD DOUBLING 9 versus 2 up\nDetermined index(es): ", '+');
  for (const std::string& report : {noise.Path(), value.Path(), cell.Path()}) {
    EXPECT_EXIT(ConvertWithRoom(report, kLineBytes * 3 / 2), testing::ExitedWithCode(0), "")
        << report;
  }
}

// A line that begins as a header and goes on as one, header after header: the conversion
// reduces it once, as its rule has it, and the diagnosis reads no more of it than a header
// can hold (it once split the whole line into words, three times over: 13 times its size).
TEST(LongLineMemoryTest, ALongHeaderLikeLineNeedsAtMostAboutTwiceItself) {
  const LongLineReport header("", "HARD STANDING 12 versus 2 up ");
  EXPECT_EXIT(ConvertWithRoom(header.Path(), kLineBytes * 5 / 2), testing::ExitedWithCode(0), "");
}

TEST(LongLineMemoryTest, RunningOutOfMemoryIsAnErrorLikeAnyOther) {
  const LongLineReport value("INSURANCE INDEX\n", '7');
  EXPECT_EXIT(ConvertWithRoom(value.Path(), kLineBytes / 2), testing::ExitedWithCode(1),
              "^zqv2grid-cli: .*report.txt: Out of memory\n$");
}

}  // namespace
}  // namespace zqv

#endif
