/*
 * Reads a report from a stream, a file or a text in memory and hands its lines to a sink, or
 * gathers those a filter keeps into a WorkingLines. A file is opened and then read as a stream,
 * which passes piece by piece through a ReportFeed; a text is already whole, so it is split in
 * place without one. The loading functions run these readers through LoadWith, which supplies the
 * sink and replaces the caller's lines only once the read has succeeded.
 */
#include "core/files/report_loader.h"

#include <cerrno>
#include <utility>

#include "core/files/error_text.h"
#include "core/files/file_handle.h"
#include "core/files/line_splitter.h"
#include "core/files/report_file_error.h"
#include "core/files/utf8_path.h"

namespace zqv {
namespace {

// Reports are read in pieces of this size.
constexpr std::size_t kPiece = std::size_t{1} << 20;

[[noreturn]] void ThrowCannotRead(std::string_view name, int error) {
  ThrowCannotReadFile(name, ErrorText(error));
}

// The bytes left to read in a stream, where it can tell (a regular file); 0 otherwise.
std::size_t BytesLeft(std::FILE* stream, std::string_view name) {
  const long at = std::ftell(stream);
  // A stream that cannot tell or seek, such as a pipe, is no error: the size only helps the feed
  // make room.
  if (at < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(stream);
  // The position is at the end by now, so failing to go back must be an error: reading on from
  // there would make the report look empty.
  if (std::fseek(stream, at, SEEK_SET) != 0) ThrowCannotRead(name, errno);
  return end > at ? static_cast<std::size_t>(end - at) : 0;
}

// Replaces `lines` with the lines `read` hands to a sink that `keep` accepts, or leaves them as
// they were.
template <typename Read>
TextEncoding LoadWith(WorkingLines& lines, const LineFilter& keep, Read read) {
  WorkingLines loaded;
  const TextEncoding encoding = read([&loaded, &keep](const ReportLine& line) {
    // A line the filter turns down is skipped but does not end the reading.
    if (keep(line)) loaded.Append(line.text, line.number);
    return true;
  });
  lines = std::move(loaded);
  return encoding;
}

}  // namespace

TextEncoding ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink,
                        const ReadLimit& limit) {
  ReportFeed feed(name, sink, BytesLeft(stream, name), limit);
  for (;;) {
    const std::span<char> room = feed.Room(kPiece);
    const std::size_t got = std::fread(room.data(), 1, room.size(), stream);
    // Checked before the bytes are handed on, since a short read can mean an error as well as the
    // end.
    if (std::ferror(stream)) ThrowCannotRead(name, errno);
    feed.Filled(got);
    // With errors ruled out, a short read means the end. If the last bytes fill the room exactly,
    // one more round reads 0 bytes and stops here.
    if (got < room.size() || !feed.WantsMore()) break;
  }
  feed.Finish();
  return feed.Encoding();
}

TextEncoding ReadReportFile(const std::filesystem::path& path, std::string_view name,
                            const LineSink& sink) {
  // `name` is only a view, so the path's text needs a string that lives until the read is over.
  const std::string pathName = name.empty() ? Utf8FromPath(path) : std::string();
  if (name.empty()) name = pathName;
  const FileHandle file(OpenFile(path, "rb"));
  if (!file) ThrowCannotOpenFile(name, ErrorText(errno));
  return ReadReport(file.get(), name, sink);
}

TextEncoding ReadReportText(std::string_view text, std::string_view name, const LineSink& sink) {
  RefuseNulBytes(text, name);
  EncodingSniffer encoding;
  encoding.Add(text);
  LineSplitter splitter;
  std::size_t number = 0;
  while (const auto line = splitter.Next(text, true)) {
    // The length leaves out the line break and `next` steps past it: "ab\r\ncd" gives "ab", then
    // goes on at "cd".
    if (!sink({text.substr(0, line->length), ++number, nullptr, !line->Terminated()})) break;
    text.remove_prefix(line->next);
  }
  return encoding.Encoding();
}

TextEncoding LoadReportFile(WorkingLines& lines, const std::filesystem::path& path,
                            const LineFilter& keep, std::string_view name) {
  return LoadWith(lines, keep,
                  [&](const LineSink& sink) { return ReadReportFile(path, name, sink); });
}

TextEncoding LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                            const LineFilter& keep) {
  return LoadWith(lines, keep,
                  [&](const LineSink& sink) { return ReadReportText(text, name, sink); });
}

TextEncoding LoadReport(WorkingLines& lines, std::FILE* stream, std::string_view name,
                        const LineFilter& keep, const ReadLimit& limit) {
  return LoadWith(lines, keep,
                  [&](const LineSink& sink) { return ReadReport(stream, name, sink, limit); });
}

}  // namespace zqv
