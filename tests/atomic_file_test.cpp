#include "core/files/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>
#endif

#include "core/files/utf8_path.h"
#include "core/text/text_encoding.h"
#include "core/text/windows1252.h"
#include "expect_error.h"
#include "test_files.h"

namespace zqv {
namespace {

namespace fs = std::filesystem;

using test::ScratchFolder;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string TextOf(const fs::path& path) { return test::ReadBytes(Utf8FromPath(path)); }

void WriteResult(const fs::path& path, std::string_view result) {
  WriteFileAtomically(path, [result](ByteSink& sink) { sink.Write(result); });
}

// Every way a write can fail: the message it gives, and that the folder holds afterwards just
// what it held before (no temporary file, the old file as it was).
struct FailureCase {
  std::string name;
  std::function<fs::path(const ScratchFolder& folder)> target;
  std::function<void(ByteSink& sink, const ScratchFolder& folder)> write;
  std::string reason;  // after "Cannot write file "<target>". "
};

std::vector<FailureCase> FailureCases() {
  const auto writesResult = [](ByteSink& sink, const ScratchFolder&) { sink.Write("result"); };
  return {
      {"MissingFolder", [](const ScratchFolder& f) { return f / "missing" / "out.txt"; },
       writesResult, "No such file or directory"},
      {"NameIsAFolder",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "folder");
         return f / "folder";
       },
       writesResult, "Is a directory"},
#ifndef _WIN32  // Windows words its own reason
      // The temporary file vanishes before it can take the old one's place.
      {"RenameFails", [](const ScratchFolder& f) { return f / "old.txt"; },
       [](ByteSink& sink, const ScratchFolder& f) {
         sink.Write("result");
         for (const auto& entry : fs::directory_iterator(f.Path())) {
           if (entry.path().extension() == ".part") fs::remove(entry.path());
         }
       },
       "No such file or directory"},
      // A loop of links is refused as the system refuses to open it: both links stay.
      {"LinkLoop",
       [](const ScratchFolder& f) {
         fs::create_symlink("b", f / "a");
         fs::create_symlink("a", f / "b");
         return f / "a";
       },
       writesResult, "Too many levels of symbolic links"},
#endif
  };
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class AtomicFileFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(AtomicFileFailureTest, SaysWhyAndLeavesEverythingAsItWas) {
  const FailureCase& c = GetParam();
  const ScratchFolder folder;
  WriteText(folder / "old.txt", "old");
  const fs::path target = c.target(folder);
  const std::vector<std::string> before = folder.Names();
  EXPECT_EQ(test::MessageOf<OutputFileError>([&] {
              WriteFileAtomically(target, [&](ByteSink& sink) { c.write(sink, folder); });
            }),
            "Cannot write file \"" + Utf8FromPath(target) + "\". " + c.reason);
  EXPECT_EQ(folder.Names(), before);
  EXPECT_EQ(TextOf(folder / "old.txt"), "old");
}

INSTANTIATE_TEST_SUITE_P(Writes, AtomicFileFailureTest, testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return info.param.name; });

TEST(AtomicFileTest, AnErrorOfTheWriterPassesOnAndLeavesNothingBehind) {
  const ScratchFolder folder;
  WriteText(folder / "old.txt", "old");
  EXPECT_THROW(WriteFileAtomically(folder / "old.txt",
                                   [](ByteSink& sink) {
                                     sink.Write("half a result");
                                     throw std::runtime_error("midway");
                                   }),
               std::runtime_error);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
  EXPECT_EQ(TextOf(folder / "old.txt"), "old");
}

#ifndef _WIN32  // a file-size limit, set in a child process of its own
// The result is written in small pieces that the stream buffers, so the system refuses them
// only when the file is flushed, synced and closed: under a file-size limit, that failure is
// reported with its reason, and the old file stays, with no temporary file beside it.
TEST(AtomicFileTest, AWriteRefusedOnlyWhenFlushedIsAFailureThatLeavesNothingBehind) {
  const ScratchFolder folder;
  WriteText(folder / "old.txt", "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    const rlimit limit{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    try {
      WriteFileAtomically(folder / "old.txt", [](ByteSink& sink) {
        for (int i = 0; i < 100; ++i) sink.Write("0123456789");
      });
    } catch (const OutputFileError& error) {
      _exit(error.Reason() == std::strerror(EFBIG) ? 0 : 3);
    }
    _exit(4);  // written whole past the limit: a failure reported as success
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no limit, 3: another reason, 4: no failure";
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"});
  EXPECT_EQ(TextOf(folder / "old.txt"), "old");
}
#endif

#ifndef _WIN32  // signals as POSIX systems send them
// An interrupt, a termination or a hang-up in the middle of a write removes the temporary
// file and ends the program as the signal would have; the old file stays as it was. The
// writer says when it is in the middle of the write, and then waits for the signal.
TEST(AtomicFileTest, ASignalDuringAWriteLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const ScratchFolder folder;
    WriteText(folder / "old.txt", "old");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // As a program started from a shell that ignores none of them (nohup would have it
      // ignore SIGHUP, which then stays ignored).
      for (const int each : {SIGINT, SIGTERM, SIGHUP}) std::signal(each, SIG_DFL);
      WriteFileAtomically(folder / "old.txt", [&](ByteSink& sink) {
        sink.Write(std::string(1 << 20, 'x'));
        if (write(ready[1], "!", 1) != 1) _exit(2);
        for (;;) pause();
      });
      _exit(3);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child never began to write";
    close(ready[0]);
    EXPECT_EQ(folder.Names().size(), 2u) << "the temporary file beside the old one";
    ASSERT_EQ(kill(child, signal), 0);
    int status = 0;
    // A child the signal does not end is ended after a while, and fails the test.
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
      if (waited == 3000) kill(child, SIGKILL);
      usleep(10000);
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.txt"}) << strsignal(signal);
    EXPECT_EQ(TextOf(folder / "old.txt"), "old");
  }
}
#endif

TEST(AtomicFileTest, ReplacesAFileWhole) {
  const ScratchFolder folder;
  WriteText(folder / "out.txt", "an old and longer text");
  WriteResult(folder / "out.txt", "new");
  EXPECT_EQ(TextOf(folder / "out.txt"), "new");
  WriteResult(folder / "fresh.txt", "fresh");
  EXPECT_EQ(TextOf(folder / "fresh.txt"), "fresh");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fresh.txt", "out.txt"}));
}

// A name as long as a folder entry can be (one byte and 127 two-byte characters: 255 bytes):
// the temporary file beside it takes as much of it as fits, cut between characters (its cut
// would fall inside one), and is at most as long.
TEST(AtomicFileTest, ANameAsLongAsTheSystemAllowsIsWritten) {
  const ScratchFolder folder;
  std::string name = "x";
  for (int character = 0; character < 127; ++character) name.append("\xC3\xA9");  // é
  const fs::path path = folder / name;
  std::vector<std::string> temporary;  // the names beside it while it is written
  for (const std::string_view text : {"first", "second"}) {
    WriteFileAtomically(path, [&](ByteSink& sink) {
      for (const std::string& other : folder.Names()) {
        if (other != name) temporary.push_back(other);
      }
      sink.Write(text);
    });
  }
  EXPECT_EQ(TextOf(path), "second");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{name});
  ASSERT_EQ(temporary.size(), 2u);
  for (const std::string& other : temporary) {
    EXPECT_LE(other.size(), 255u) << other;
    EXPECT_TRUE(IsUtf8(other)) << "cut between characters: " << other;
  }
}

#ifndef _WIN32  // links, FIFOs, devices and modes as POSIX systems have them

TEST(AtomicFileTest, TheReplacedFileKeepsItsMode) {
  const ScratchFolder folder;
  WriteText(folder / "out.txt", "old");
  fs::permissions(folder / "out.txt", fs::perms(0640));
  WriteResult(folder / "out.txt", "new");
  EXPECT_EQ(fs::status(folder / "out.txt").permissions(), fs::perms(0640));
}

TEST(AtomicFileTest, ALinkIsFollowedAndStays) {
  const ScratchFolder folder;
  WriteText(folder / "target.txt", "old");
  fs::create_symlink("target.txt", folder / "link.txt");
  WriteResult(folder / "link.txt", "new");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt")));
  EXPECT_EQ(TextOf(folder / "target.txt"), "new");

  // A dangling link makes its target, as a shell redirection does.
  fs::create_symlink("made.txt", folder / "dangling.txt");
  WriteResult(folder / "dangling.txt", "made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.txt")));
  EXPECT_EQ(TextOf(folder / "made.txt"), "made");
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"dangling.txt", "link.txt", "made.txt", "target.txt"}));
}

// Reads a FIFO in another thread: all of it, or only its first byte before it goes away.
std::future<std::string> ReadFifo(const fs::path& fifo, bool whole) {
  return std::async(std::launch::async, [fifo, whole] {
    std::ifstream in(fifo, std::ios::binary);
    if (!whole) return std::string(1, static_cast<char>(in.get()));
    return std::string(std::istreambuf_iterator<char>(in), {});
  });
}

TEST(AtomicFileTest, AFifoIsWrittenInPlaceForItsReader) {
  const ScratchFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::future<std::string> read = ReadFifo(folder / "fifo", true);
  WriteResult(folder / "fifo", "result");
  EXPECT_EQ(read.get(), "result");
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo"});
}

TEST(AtomicFileTest, AFifoWhoseReaderGoesAwayIsAWriteThatFails) {
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the programs have it
  const ScratchFolder folder;
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::future<std::string> read = ReadFifo(folder / "fifo", false);
  EXPECT_EQ(
      test::MessageOf<OutputFileError>([&] {
        WriteFileAtomically(folder / "fifo", [&](ByteSink& sink) {
          sink.Write("r");
          sink.Write(std::string(1 << 20, 'x'));  // more than a pipe holds: the reader has left
          read.wait();
          sink.Write(std::string(1 << 20, 'x'));
        });
      }),
      "Cannot write file \"" + Utf8FromPath(folder / "fifo") + "\". Broken pipe");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo"});
  std::signal(SIGPIPE, previous);
}

TEST(AtomicFileTest, ADeviceIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device needs root";
  const ScratchFolder folder;
  const fs::path device = folder / "null";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no device can be made here";
  }
  WriteResult(device, "result");
  EXPECT_TRUE(fs::is_character_file(device));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"null"});
}

#endif

}  // namespace
}  // namespace zqv
