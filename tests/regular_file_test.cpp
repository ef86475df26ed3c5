// The window's file policy: a regular file of at most the limit is read whole; anything larger,
// or anything but a regular file, is refused before a byte is handed on.
#include "core/files/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "core/files/error_text.h"
#include "core/files/report_file_error.h"
#include "core/files/report_loader.h"
#include "core/text/working_lines.h"
#include "expect_error.h"
#include "test_files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zqv {
namespace {

constexpr ReadLimit kLimit{64, "Text exceeds memo capacity"};

// Opens and loads the report as the window does: the size checked on opening where the system
// tells it, and the bytes counted as they are read everywhere.
std::size_t LoadedLines(const std::string& path) {
  const FileHandle file = OpenRegularFile(path, path, kLimit);
  WorkingLines lines;
  LoadReport(lines, file.get(), path, KeepEveryLine, kLimit);
  return lines.Count();
}

TEST(RegularFileTest, AReportOfExactlyTheLimitIsTakenAndOneByteMoreRefused) {
  const test::ScratchFolder folder;
  const std::string line(15, 'x');  // 16 bytes with its LF
  const std::string atLimit =
      folder.Add("at-limit.txt", line + '\n' + line + '\n' + line + '\n' + line + '\n');
  EXPECT_EQ(LoadedLines(atLimit), 4u);

  const std::string over = folder.Add("over.txt", test::ReadBytes(atLimit) + "y");
  EXPECT_EQ(test::MessageOf<ReportTooLargeError>([&] { (void)LoadedLines(over); }),
            "Text exceeds memo capacity");
}

#ifndef _WIN32  // FIFOs and devices as POSIX systems have them
TEST(RegularFileTest, AFifoOrADeviceIsRefusedWithoutWaiting) {
  const test::ScratchFolder folder;
  const std::string fifo = folder.PathOf("pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    EXPECT_EQ(test::MessageOf<ReportFileError>([&] { (void)LoadedLines(path); }),
              "Cannot open file \"" + path + "\". Not a regular file");
  }
}
#endif

// A front end that sets the user's locale, as Qt does, still says why a file cannot be read in
// the program's English and 8-bit encoding (German and Turkish texts hold letters beyond ASCII).
TEST(ErrorTextTest, IsEnglishInAnyLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  bool tried = false;
  for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    tried = true;
    EXPECT_STREQ(ErrorText(ENOENT), "No such file or directory") << locale;
    EXPECT_STREQ(ErrorText(EACCES), "Permission denied") << locale;
  }
  std::setlocale(LC_ALL, before.c_str());
  if (!tried) GTEST_SKIP() << "no other locale is installed here";
}

}  // namespace
}  // namespace zqv
