/*
 * Exercises report reading through its four entry routes: a whole text, a file, an open stream and
 * a feed filled piece by piece. Helpers turn what each route yields into numbered lines, so that
 * routes can be compared with each other as well as with literal expectations. The piecewise tests
 * take the whole-text result as their reference, and the literal table for that route is what
 * anchors them. Failure tests compare the exact error message, and some first load an old report
 * to see that a failed load leaves it in place.
 */
#include "core/files/report_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/files/file_handle.h"
#include "core/files/report_feed.h"
#include "core/files/report_file_error.h"
#include "core/files/utf8_path.h"
#include "expect_error.h"
#include "test_files.h"

namespace zqv {
namespace {

// Owns a copy of the text, so a collected line stays valid after the WorkingLines or the sink call
// it came from is gone.
struct NumberedLine {
  std::size_t number;
  std::string text;
  bool operator==(const NumberedLine&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails; PrintToString shows
// the line's control bytes as escapes.
void PrintTo(const NumberedLine& line, std::ostream* os) {
  *os << line.number << ':' << testing::PrintToString(line.text);
}

std::vector<NumberedLine> LinesOf(const WorkingLines& lines) {
  std::vector<NumberedLine> all;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    all.push_back({lines.SourceLineNumber(i), std::string(lines.Get(i))});
  }
  return all;
}

std::vector<NumberedLine> LoadedText(std::string_view text, LineFilter keep = KeepEveryLine) {
  WorkingLines lines;
  LoadReportText(lines, text, "r.txt", keep);
  return LinesOf(lines);
}

std::vector<NumberedLine> LoadedFile(std::string_view text, LineFilter keep = KeepEveryLine) {
  const test::TempFile file(text);
  WorkingLines lines;
  LoadReportFile(lines, file.Path(), keep);
  return LinesOf(lines);
}

TEST(LoadReportTest, SplitsAtCrLfLoneCrAndLoneLfAndNumbersTheLines) {
  using Lines = std::vector<NumberedLine>;
  const std::pair<std::string, Lines> cases[] = {
      {"", {}},
      {"a", {{1, "a"}}},
      {"a\n", {{1, "a"}}},
      {"a\r\n", {{1, "a"}}},
      {"a\r", {{1, "a"}}},
      {"\n", {{1, ""}}},
      {"a\rb\nc\r\nd", {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}},
      {"a\n\nb\r\r\nc", {{1, "a"}, {2, ""}, {3, "b"}, {4, ""}, {5, "c"}}},
      {"a\n\r", {{1, "a"}, {2, ""}}},
      {"\r\n\r\n x \r\n", {{1, ""}, {2, ""}, {3, " x "}}},
      {"caf\xE9\n\xFF\xFE", {{1, "caf\xE9"}, {2, "\xFF\xFE"}}},
  };
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(LoadedText(text), lines) << testing::PrintToString(text);
    EXPECT_EQ(LoadedFile(text), lines) << testing::PrintToString(text);
  }
}

TEST(LoadReportTest, AFileReadInPiecesSplitsAsTheWholeText) {
  // Reads go in pieces of 1 MiB: line breaks and long lines across the seams.
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  const std::string texts[] = {
      mebibyte.substr(1) + "\r\nb",  // CR LF across the first seam
      mebibyte.substr(1) + "\rb",    // a lone CR at the end of the first piece
      mebibyte.substr(1) + "\r",     // ... that ends the report
      mebibyte + "\nb\r",            // LF right after the seam
      "a\r\n" + mebibyte + mebibyte + mebibyte + "\rlast",  // a line over several pieces
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(LoadedFile(text), LoadedText(text)) << text.size();
  }
}

// The lines of `text` fed in pieces of the sizes `pieces` gives in turn, as a page feeds a
// file's chunks.
std::vector<NumberedLine> Fed(std::string_view text, std::vector<std::size_t> pieces) {
  std::vector<NumberedLine> lines;
  ReportFeed feed("r.txt", [&lines](const ReportLine& line) {
    lines.push_back({line.number, std::string(line.text)});
    return true;
  });
  // The body and the step use the same entry of pieces, since turn advances only after its size is
  // added. Sizes {3, 1} cut "abcdef" into "abc", "d" and "ef", substr clipping the last. The list
  // must not be empty, and a list of zeros alone would never advance.
  for (std::size_t at = 0, turn = 0; at < text.size(); at += pieces[turn++ % pieces.size()]) {
    const std::string_view bytes = text.substr(at, pieces[turn % pieces.size()]);
    // Each piece takes three steps in this order: ask for room, copy the bytes in, then tell the
    // feed how many were written.
    const std::span<char> room = feed.Room(bytes.size());
    std::copy(bytes.begin(), bytes.end(), room.begin());
    feed.Filled(bytes.size());
  }
  // Until this call the feed cannot know that the text has ended, so a last line without a break,
  // such as "a", depends on it.
  feed.Finish();
  return lines;
}

TEST(ReportFeedTest, LinesFedInPiecesOfAnySizeAreTheWholeTextsLines) {
  // Size 1 puts a seam between the CR and LF of each pair, while 3 << 20 exceeds these short texts
  // and feeds each in one go.
  const std::vector<std::vector<std::size_t>> pieces = {{1}, {2}, {3}, {1000}, {3 << 20}};
  for (const std::string_view text :
       {"", "a", "a\r", "a\r\nb\rc\n\nd\r\r\ne", "\r\n\r\n x \r\n", "\r", "\n\r\r"}) {
    for (const std::vector<std::size_t>& sizes : pieces) {
      EXPECT_EQ(Fed(text, sizes), LoadedText(text))
          << testing::PrintToString(text) << " in pieces of " << sizes.front();
    }
  }
  // A long line, handed over whole, fed in large pieces and small ones by turns, so that its
  // line breaks fall at a piece's end, at its start and inside it.
  const std::string mebibyte(std::size_t{1} << 20, 'x');
  // With the first list, the fifth piece takes the remaining 1,048,575 x's and ends with the CR;
  // "last" fills the sixth, and the final CR starts the seventh. With the second list, the fifth
  // piece holds 1,048,573 x's and then "\rla", so that CR falls inside it.
  const std::string longText = "a\r\n" + mebibyte + mebibyte + "\rlast\r";
  for (const std::vector<std::size_t>& sizes : std::vector<std::vector<std::size_t>>{
           {3, (1 << 20) - 1, 1, 1, 1 << 20, 4}, {1 << 20, 2, 1, 3, 1 << 20, 1, 1, 1}, {3 << 20}}) {
    EXPECT_EQ(Fed(longText, sizes), LoadedText(longText)) << "first piece " << sizes.front();
  }
}

// A NUL byte is refused in whichever piece it comes, the first or a later one.
TEST(ReportFeedTest, ANulByteInAnyPieceIsRefused) {
  // The length is given because construction from the bare literal would stop at the NUL. The NUL
  // is the fourth byte: pieces of 4 or 5 hold it in the first piece, smaller ones in a later one.
  const std::string withNul("a\nb\0c", 5);
  for (const std::size_t piece : {1, 2, 3, 4, 5}) {
    EXPECT_EQ(test::MessageOf<ReportFileError>([&] { Fed(withNul, {piece}); }),
              "Cannot read file \"r.txt\". It contains a NUL byte and is not a plain text report")
        << "in pieces of " << piece;
  }
}

// The empty check must come first, as an empty line has no text[0]. Anything up to 'Z' passes,
// digits included.
bool KeepsUpperCase(const ReportLine& line) { return !line.text.empty() && line.text[0] <= 'Z'; }

TEST(LoadReportTest, KeepsWhatTheFilterAcceptsWithItsNumber) {
  const std::vector<NumberedLine> kept = {{2, "KEEP"}, {4, "ALSO"}};
  EXPECT_EQ(LoadedText("drop\r\nKEEP\r\n\rALSO\ndrop", KeepsUpperCase), kept);
  EXPECT_EQ(LoadedFile("drop\r\nKEEP\r\n\rALSO\ndrop", KeepsUpperCase), kept);
}

TEST(LoadReportTest, AReportWithANulByteIsRefusedWhole) {
  // The NUL follows a complete first line, so a loader that stored lines as it went would already
  // have replaced the old report by then.
  const std::string withNul("INSURANCE INDEX\n\0+3\n", 20);
  const test::TempFile file(withNul, "with-nul.txt");
  WorkingLines lines;
  LoadReportText(lines, "old\n", "old.txt");
  EXPECT_EQ(
      test::MessageOf<ReportFileError>(
          [&] { LoadReportText(lines, withNul, "C:/reports/zqv.txt"); }),
      "Cannot read file \"C:/reports/zqv.txt\". It contains a NUL byte and is not a plain text "
      "report");
  EXPECT_THROW(LoadReportFile(lines, file.Path()), ReportFileError);
  EXPECT_EQ(LinesOf(lines), (std::vector<NumberedLine>{{1, "old"}}));
}

TEST(LoadReportTest, UnreadablePathsNameThePathAndTheReason) {
  // Supplies a folder that exists and, off Windows, a plain file to misuse as a folder in a path.
  const test::TempFile file("x");
  const std::string folder = std::filesystem::path(file.Path()).parent_path().string();
  const std::pair<std::string, std::string> cases[] = {
      {folder + "/missing.txt",
       "Cannot open file \"" + folder + "/missing.txt\". No such file or directory"},
#ifdef _WIN32
      {folder, "Cannot open file \"" + folder + "\". Permission denied"},
#else
      {file.Path() + "/below.txt",
       "Cannot open file \"" + file.Path() + "/below.txt\". Not a directory"},
      // A folder opens, and fails when it is read.
      {folder, "Cannot read file \"" + folder + "\". Is a directory"},
#endif
  };
  for (const auto& [path, message] : cases) {
    WorkingLines lines;
    EXPECT_EQ(test::MessageOf<ReportFileError>([&] { LoadReportFile(lines, path); }), message);
  }
}

#ifndef _WIN32  // pipes from a POSIX shell and /dev/zero
TEST(ReadReportTest, ReadsAPipeAndStopsAnEndlessDeviceAtItsFirstNul) {
  std::vector<NumberedLine> lines;
  const LineSink collect = [&](const ReportLine& line) {
    lines.push_back({line.number, std::string(line.text)});
    return true;
  };
  // The doubled backslashes reach the shell as \r and \n, which its printf turns into the actual
  // CR and LF.
  std::FILE* pipe = popen("printf 'a\\r\\nb'", "r");
  ASSERT_NE(pipe, nullptr);
  ReadReport(pipe, "-", collect);
  pclose(pipe);
  EXPECT_EQ(lines, (std::vector<NumberedLine>{{1, "a"}, {2, "b"}}));

  EXPECT_THROW(ReadReportFile("/dev/zero", "", collect), ReportFileError);
}

#endif

TEST(ReadReportTest, ALimitTakesAReportOfExactlyItsSizeAndNoMore) {
  constexpr std::size_t kLimit = 3u << 20;  // more than one piece of reading
  const std::string exact = std::string(kLimit - 1, 'x') + "\n";
  for (const std::size_t size : {kLimit - 1, kLimit, kLimit + 1}) {
    // The three sizes are the limit less its final LF, the limit exactly, and the limit plus a "y"
    // that begins a new line.
    const test::TempFile file(exact.substr(0, std::min(size, kLimit)) + (size > kLimit ? "y" : ""));
    const FileHandle stream(OpenFile(PathFromUtf8(file.Path()), "rb"));
    ASSERT_NE(stream, nullptr);
    std::size_t bytes = 0;
    const auto count = [&](const ReportLine& line) {
      bytes += line.text.size();
      return true;
    };
    if (size <= kLimit) {
      EXPECT_NO_THROW(ReadReport(stream.get(), "r.txt", count, {kLimit, "Too large"})) << size;
    } else {
      EXPECT_THROW(ReadReport(stream.get(), "r.txt", count, {kLimit, "Too large"}),
                   ReportFileError);
    }
  }
}

TEST(ReadReportTest, HandsOverALongLineWholeAndGoesOnAfterIt) {
  const std::string longLine(3u << 20, 'v');
  const test::TempFile file("first\n" + longLine + "\r\nlast\n");
  std::vector<NumberedLine> lines;
  std::string taken;
  ReadReportFile(file.Path(), "", [&](const ReportLine& line) {
    // The placeholder keeps a failure message short; the long text itself is compared through
    // taken.
    lines.push_back({line.number, line.text.size() > 100 ? "long" : std::string(line.text)});
    // A line with an owner can give up its text through Take, so the size and text are read first.
    // "last" must come without an owner here, or it would overwrite taken.
    if (line.owner != nullptr) taken = line.Take();
    return true;
  });
  EXPECT_EQ(lines, (std::vector<NumberedLine>{{1, "first"}, {2, "long"}, {3, "last"}}));
  EXPECT_EQ(taken, longLine);
}

#ifndef _WIN32  // a pipe from a POSIX shell
// A sink that wants no more lines gets none, and the reader reads no further than the piece it
// was reading: a stream, a text and a feed alike.
TEST(ReadReportTest, StopsWhereTheSinkWantsNoMore) {
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text.append("a line of the report\n");
  std::size_t handed = 0;
  const LineSink twoLines = [&handed](const ReportLine& line) {
    ++handed;
    return line.number < 2;
  };
  const test::TempFile file(text);
  const FileHandle stream(OpenFile(PathFromUtf8(file.Path()), "rb"));
  ReadReport(stream.get(), "r.txt", twoLines);
  EXPECT_EQ(handed, 2u);
  // Both lines lie in the first 42 bytes, so the stream's position shows how far reading went
  // beyond what the sink needed.
  EXPECT_LE(std::ftell(stream.get()), 1L << 20) << "read past the first piece";
  handed = 0;
  ReadReportText(text, "r.txt", twoLines);
  EXPECT_EQ(handed, 2u);
  handed = 0;
  ReportFeed feed("r.txt", twoLines);
  // Feeding goes on after the refusal on purpose: the later pieces and Finish must hand over
  // nothing more.
  for (std::size_t at = 0; at < text.size(); at += 100) {
    const std::string_view piece = std::string_view(text).substr(at, 100);
    const std::span<char> room = feed.Room(piece.size());
    std::copy(piece.begin(), piece.end(), room.begin());
    feed.Filled(piece.size());
  }
  feed.Finish();
  EXPECT_EQ(handed, 2u);
  EXPECT_FALSE(feed.WantsMore());
}

TEST(ReadReportTest, StopsAtTheLimitWhileReadingWithNothingLoaded) {
  // A pipe has no size to check beforehand: the limit holds for what is actually read.
  std::FILE* pipe = popen("yes INSURANCE | head -c 3000000", "r");
  ASSERT_NE(pipe, nullptr);
  WorkingLines lines;
  LoadReportText(lines, "old\n", "old.txt");
  // The message is the limit's own text alone, without the "Cannot read file" wording of the NUL
  // error.
  EXPECT_EQ(test::MessageOf<ReportFileError>([&] {
              LoadReport(lines, pipe, "-", KeepEveryLine, {std::size_t{2} << 20, "Too large"});
            }),
            "Too large");
  pclose(pipe);
  EXPECT_EQ(LinesOf(lines), (std::vector<NumberedLine>{{1, "old"}}));
}
#endif

}  // namespace
}  // namespace zqv
