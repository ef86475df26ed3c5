#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "core/files/line_splitter.h"
#include "core/files/report_line.h"
#include "core/text/text_encoding.h"

namespace zqv {

// The most bytes a read may take; more fails with ReportTooLargeError(message) before the
// excess is handed on. No limit by default.
struct ReadLimit {
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
  std::string_view message;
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
  // for a NUL byte (the report is no plain text), ReportTooLargeError past the limit. Once the
  // sink wants no more, what is filled is neither kept nor checked.
  void Filled(std::size_t bytes);
  // No more bytes come: hands on the last line.
  void Finish();
  // Whether the sink still wants lines; once it does not, nothing more need be fed.
  [[nodiscard]] bool WantsMore() const { return wantsMore_; }
  // The encoding of the bytes fed so far.
  [[nodiscard]] TextEncoding Encoding() const { return encoding_.Encoding(); }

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
  EncodingSniffer encoding_;
  bool wantsMore_ = true;
};

}  // namespace zqv
