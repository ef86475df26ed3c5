#include "core/files/report_feed.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/files/report_file_error.h"

namespace zqv {
namespace {

// A line this long is handed over as a string of its own (ReportLine::owner).
constexpr std::size_t kLongLine = std::size_t{1} << 20;

// Makes room for `most` more bytes after the `filled` bytes in use. The room is kept from piece
// to piece, so that it is not zeroed again for every piece. A long line still unfinished is
// given room for the rest of the report at once, where its size is known: one allocation, of
// which only what is read is ever touched, instead of copies of an ever longer line. Where that
// much cannot be had, or the size is not known, or the line is short, the room doubles.
void MakeRoom(std::string& buffer, std::size_t filled, std::size_t most, std::size_t bytesLeft) {
  if (buffer.size() - filled >= most) return;
  if (buffer.capacity() - filled < most) {
    bool reserved = false;
    if (filled >= kLongLine && bytesLeft > 0) {
      try {
        buffer.reserve(filled + bytesLeft + most);
        reserved = true;
      } catch (const std::bad_alloc&) {
      }
    }
    if (!reserved) buffer.reserve(2 * filled + most);
  }
  buffer.resize(filled + most);
}

}  // namespace

ReportFeed::ReportFeed(std::string_view name, const LineSink& sink, std::size_t expectedBytes,
                       const ReadLimit& limit)
    : name_(name), sink_(sink), limit_(limit), bytesLeft_(expectedBytes) {
  buffer_.reserve(2 * kLongLine);
}

std::span<char> ReportFeed::Room(std::size_t most) {
  MakeRoom(buffer_, filled_, most, bytesLeft_);
  return std::span(buffer_).subspan(filled_, most);
}

void ReportFeed::Filled(std::size_t bytes) {
  if (!wantsMore_) return;  // what comes after the last line wanted is neither kept nor checked
  const std::string_view piece(buffer_.data() + filled_, bytes);
  filled_ += bytes;
  read_ += bytes;
  bytesLeft_ -= std::min(bytesLeft_, bytes);
  if (read_ > limit_.bytes) throw ReportTooLargeError(std::string(limit_.message));
  // Checked piece by piece, so an endless device like /dev/zero stops at its first NUL.
  RefuseNulBytes(piece, name_);
  encoding_.Add(piece);
  HandOnLines(false);
}

void ReportFeed::Finish() { HandOnLines(true); }

void ReportFeed::HandOnLines(bool atEnd) {
  std::size_t start = 0;
  while (wantsMore_) {
    const auto line = splitter_.Next(Lines().substr(start), atEnd);
    if (!line) break;
    if (start == 0 && line->length >= kLongLine) {
      HandOver(*line);
      continue;
    }
    wantsMore_ =
        sink_({Lines().substr(start, line->length), ++lineNumber_, nullptr, !line->Terminated()});
    start += line->next;
  }
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(start),
            buffer_.begin() + static_cast<std::ptrdiff_t>(filled_), buffer_.begin());
  filled_ -= start;
}

// Hands on a long line at the front of the buffer as a string of its own, which the receiver
// may keep; what follows it goes on in a fresh buffer. Either way the long line's memory goes
// once it has been handed on.
void ReportFeed::HandOver(const LineSplitter::Line& line) {
  std::string rest = buffer_.substr(line.next, filled_ - line.next);
  rest.reserve(2 * kLongLine);
  filled_ = rest.size();
  buffer_.resize(line.length);
  wantsMore_ = sink_({buffer_, ++lineNumber_, &buffer_, !line.Terminated()});
  buffer_ = std::move(rest);
}

}  // namespace zqv
