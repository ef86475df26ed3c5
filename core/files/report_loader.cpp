#include "core/files/report_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "core/files/file_handle.h"
#include "core/files/report_file_error.h"
#include "core/files/utf8_path.h"

namespace zqv {
namespace {

// Reports are read in pieces of this size.
constexpr std::size_t kPiece = std::size_t{1} << 20;

void RefuseNulBytes(std::string_view bytes, std::string_view name) {
  if (bytes.find('\0') != std::string_view::npos) {
    ThrowCannotReadFile(name, "It contains a NUL byte and is not a plain text report");
  }
}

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

[[noreturn]] void ThrowCannotRead(std::string_view name, int error) {
  ThrowCannotReadFile(name, std::strerror(error));
}

// The bytes left to read in a stream, where it can tell (a regular file); 0 otherwise.
std::size_t BytesLeft(std::FILE* stream, std::string_view name) {
  const long at = std::ftell(stream);
  if (at < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(stream);
  if (std::fseek(stream, at, SEEK_SET) != 0) ThrowCannotRead(name, errno);
  return end > at ? static_cast<std::size_t>(end - at) : 0;
}

// Makes room for one more piece after the `filled` bytes in use. The room is kept from piece
// to piece, so that it is not zeroed again for every piece. A line that outgrows the buffer is
// given room for the rest of the file at once, where the file's size is known: one allocation,
// of which only what is read is ever touched, instead of copies of an ever longer line. Where
// that much cannot be had, or the size is not known, the room doubles.
void MakeRoom(std::string& buffer, std::size_t filled, std::size_t bytesLeft) {
  if (buffer.size() - filled >= kPiece) return;
  if (buffer.capacity() - filled < kPiece) {
    try {
      buffer.reserve(bytesLeft > 0 ? filled + bytesLeft + kPiece : 2 * filled + kPiece);
    } catch (const std::bad_alloc&) {
      if (bytesLeft == 0) throw;
      buffer.reserve(2 * filled + kPiece);
    }
  }
  buffer.resize(filled + kPiece);
}

// Reads a stream piece by piece and hands its lines on.
class StreamReader {
 public:
  StreamReader(std::FILE* stream, std::string_view name, const LineSink& sink,
               const ReadLimit& limit)
      : stream_(stream),
        name_(name),
        sink_(sink),
        limit_(limit),
        bytesLeft_(BytesLeft(stream, name)) {
    buffer_.reserve(2 * kPiece);
  }

  void Run() {
    for (bool atEnd = false; !atEnd;) {
      atEnd = ReadPiece();
      HandOnLines(atEnd);
    }
  }

 private:
  // Appends the next piece to the buffer; true at the end of the stream.
  bool ReadPiece() {
    MakeRoom(buffer_, filled_, bytesLeft_);
    char* const piece = buffer_.data() + filled_;
    const std::size_t got = std::fread(piece, 1, kPiece, stream_);
    filled_ += got;
    if (std::ferror(stream_)) ThrowCannotRead(name_, errno);
    read_ += got;
    bytesLeft_ -= std::min(bytesLeft_, got);
    if (read_ > limit_.bytes) throw ReportTooLargeError(std::string(limit_.message));
    // Checked piece by piece, so an endless device like /dev/zero stops at its first NUL.
    RefuseNulBytes({piece, got}, name_);
    return got < kPiece;
  }

  void HandOnLines(bool atEnd) {
    std::size_t start = 0;
    while (const auto line = splitter_.Next(Filled().substr(start), atEnd)) {
      if (start == 0 && line->length >= kPiece) {
        HandOver(*line);
        continue;
      }
      sink_({Filled().substr(start, line->length), ++lineNumber_});
      start += line->next;
    }
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(start),
              buffer_.begin() + static_cast<std::ptrdiff_t>(filled_), buffer_.begin());
    filled_ -= start;
  }

  std::string_view Filled() const { return std::string_view(buffer_).substr(0, filled_); }

  // Hands on a long line at the front of the buffer as a string of its own, which the receiver
  // may keep; what follows it (less than a piece) goes on in a fresh buffer. Either way the
  // long line's memory goes once it has been handed on.
  void HandOver(const LineSplitter::Line& line) {
    std::string rest = buffer_.substr(line.next, filled_ - line.next);
    rest.reserve(2 * kPiece);
    filled_ = rest.size();
    buffer_.resize(line.length);
    sink_({buffer_, ++lineNumber_, &buffer_});
    buffer_ = std::move(rest);
  }

  std::FILE* stream_;
  std::string_view name_;
  const LineSink& sink_;
  const ReadLimit& limit_;
  std::size_t bytesLeft_;
  std::size_t read_ = 0;
  std::size_t lineNumber_ = 0;
  std::string buffer_;      // from the start of the line being read, and room for what follows
  std::size_t filled_ = 0;  // the bytes of the buffer read so far
  LineSplitter splitter_;
};

LineSink Keeping(WorkingLines& lines, LineFilter keep) {
  return [&lines, keep](const ReportLine& line) {
    if (keep(line.text)) lines.Append(line.text, line.number);
  };
}

// Replaces `lines` with what `read` hands to a sink, or leaves them as they were.
template <typename Read>
void LoadWith(WorkingLines& lines, LineFilter keep, Read read) {
  WorkingLines loaded;
  read(Keeping(loaded, keep));
  lines = std::move(loaded);
}

}  // namespace

void ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink,
                const ReadLimit& limit) {
  StreamReader(stream, name, sink, limit).Run();
}

void ReadReportFile(const std::filesystem::path& path, std::string_view name,
                    const LineSink& sink) {
  const std::string pathName = name.empty() ? Utf8FromPath(path) : std::string();
  if (name.empty()) name = pathName;
  const FileHandle file(OpenFile(path, "rb"));
  if (!file) ThrowCannotOpenFile(name, std::strerror(errno));
  ReadReport(file.get(), name, sink);
}

void ReadReportText(std::string_view text, std::string_view name, const LineSink& sink) {
  RefuseNulBytes(text, name);
  LineSplitter splitter;
  std::size_t number = 0;
  while (const auto line = splitter.Next(text, true)) {
    sink({text.substr(0, line->length), ++number});
    text.remove_prefix(line->next);
  }
}

void LoadReportFile(WorkingLines& lines, const std::filesystem::path& path, LineFilter keep,
                    std::string_view name) {
  LoadWith(lines, keep, [&](const LineSink& sink) { ReadReportFile(path, name, sink); });
}

void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep) {
  LoadWith(lines, keep, [&](const LineSink& sink) { ReadReportText(text, name, sink); });
}

void LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name, LineFilter keep,
                const ReadLimit& limit, const LineSink& seen) {
  LoadWith(lines, keep, [&](const LineSink& sink) {
    if (!seen) return ReadReport(stream, name, sink, limit);
    ReadReport(
        stream, name,
        [&](const ReportLine& line) {
          seen(line);
          sink(line);
        },
        limit);
  });
}

}  // namespace zqv
