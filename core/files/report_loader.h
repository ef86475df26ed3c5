#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/files/report_line.h"
#include "core/text/working_lines.h"

namespace zqv {

// Reading a report: its bytes are split into lines at CR LF, lone CR and lone LF (a line break
// at the very end adds no empty last line), and each line is numbered as it stood in the
// report. Reports are read in pieces, so nothing is held but the line being read and the lines
// a caller keeps.
//
// Failures are ReportFileError: a file that does not open ("Cannot open file "<name>".
// <the system's reason>"), a read that fails ("Cannot read file "<name>". <reason>"), and a
// report with a NUL byte, which is not plain text and is refused.

// Receives a report's lines in order.
using LineSink = std::function<void(const ReportLine& line)>;

// The most bytes a read may take; more fails with ReportTooLargeError(message) before the
// excess is handed on. No limit by default.
struct ReadLimit {
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
  std::string_view message;
};

void ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink,
                const ReadLimit& limit = {});
// `name` names the report in errors; the path when empty.
void ReadReportFile(const std::filesystem::path& path, std::string_view name, const LineSink& sink);
void ReadReportText(std::string_view text, std::string_view name, const LineSink& sink);

// Finds the line breaks in report text that arrives piece by piece. What it has searched of
// an unfinished line it does not search again, so a very long line costs one pass.
class LineSplitter {
 public:
  struct Line {
    std::size_t length;  // the line's bytes, from the start of the text
    std::size_t next;    // where the line after it starts
  };

  // The first complete line of `text`. A line is complete once its break is known: a CR as
  // the last byte may still be followed by an LF. With `atEnd`, `text` is all that is left of
  // the report, and a rest without a break is the last line.
  std::optional<Line> Next(std::string_view text, bool atEnd) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* const from = begin + searched_;
    // memchr for the LF, then for an earlier CR only inside that stretch.
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', end - from));
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', (lf ? lf : end) - from));
    const char* const lineBreak = cr ? cr : lf;
    if (lineBreak == nullptr) {
      searched_ = text.size();
      if (!atEnd || text.empty()) return std::nullopt;
      searched_ = 0;
      return Line{text.size(), text.size()};
    }
    if (cr == end - 1 && !atEnd) {
      searched_ = text.size() - 1;
      return std::nullopt;
    }
    searched_ = 0;
    const auto length = static_cast<std::size_t>(lineBreak - begin);
    const bool crLf = cr != nullptr && lineBreak + 1 < end && lineBreak[1] == '\n';
    return Line{length, length + (crLf ? 2 : 1)};
  }

 private:
  std::size_t searched_ = 0;
};

// A report's bytes fed in as they arrive, as a stream is read or a page reads a file, handed on
// line by line as ReadReport hands on a stream's: the same lines, numbers and errors. It holds
// the line being read and the piece it is in, never the report.
class ReportFeed {
 public:
  // `expectedBytes`: how many bytes the report has, where known (0 where not): a long line is
  // then given room for the rest at once.
  ReportFeed(std::string_view name, const LineSink& sink, std::size_t expectedBytes = 0,
             const ReadLimit& limit = {});

  // Room for up to `most` more bytes, which the caller fills and tells of with Filled.
  [[nodiscard]] std::span<char> Room(std::size_t most);
  // `bytes` of the room were filled: hands on every line now complete. Throws ReportFileError
  // for a NUL byte (the report is no plain text), ReportTooLargeError past the limit.
  void Filled(std::size_t bytes);
  // No more bytes come: hands on the last line.
  void Finish();

 private:
  void HandOnLines(bool atEnd);
  void HandOver(const LineSplitter::Line& line);
  [[nodiscard]] std::string_view Lines() const {
    return std::string_view(buffer_).substr(0, filled_);
  }

  std::string_view name_;  // the caller's, which outlives the feed
  LineSink sink_;
  ReadLimit limit_;
  std::size_t bytesLeft_;
  std::size_t read_ = 0;
  std::size_t lineNumber_ = 0;
  std::string buffer_;      // from the start of the line being read, and room for what follows
  std::size_t filled_ = 0;  // the bytes of the buffer read so far
  LineSplitter splitter_;
};

// Decides which lines are kept when a report is loaded; true keeps the line.
using LineFilter = bool (*)(std::string_view line);

[[nodiscard]] inline bool KeepEveryLine(std::string_view) { return true; }

// Replaces `lines` with the report's lines that `keep` accepts. On an error `lines` is left
// as it was.
void LoadReportFile(WorkingLines& lines, const std::filesystem::path& path,
                    LineFilter keep = KeepEveryLine, std::string_view name = {});
void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep = KeepEveryLine);
// Likewise from an open stream, taking at most `limit` bytes. `seen`, where given, is shown
// every line as it is read, kept or not.
void LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name, LineFilter keep,
                const ReadLimit& limit, const LineSink& seen = {});

}  // namespace zqv
