#include "conversion/report_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "conversion/conversion_error.h"

namespace zqv {
namespace {

[[noreturn]] void ThrowCannotOpen(std::string_view name, int error) {
  ThrowCannotOpenFile(name, std::strerror(error));
}

void RefuseNulBytes(std::string_view bytes, std::string_view name) {
  if (bytes.find('\0') != std::string_view::npos) {
    throw ReportFileError("Cannot read file \"" + std::string(name) +
                          "\". It contains a NUL byte and is not a plain text report");
  }
}

// Cuts report text into lines and hands them on, numbering every line.
class LineSplitter {
 public:
  explicit LineSplitter(const LineSink& sink) : sink_(sink) {}

  // Hands on the complete lines at the start of `text` and returns how many bytes they used.
  // A line is complete once its break is known: a CR as the last byte may still be followed by
  // an LF. With `atEnd`, `text` is all that is left of the report.
  std::size_t TakeLines(std::string_view text, bool atEnd) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    while (start < end) {
      // memchr for the LF, then for an earlier CR only inside that stretch.
      const char* lf = static_cast<const char*>(std::memchr(start, '\n', end - start));
      const char* cr = static_cast<const char*>(std::memchr(start, '\r', (lf ? lf : end) - start));
      const char* lineBreak = cr ? cr : lf;
      if (!atEnd && (lineBreak == nullptr || cr == end - 1)) break;
      if (lineBreak == nullptr) {  // the last line, without a break
        sink_(std::string_view(start, end - start), ++lineNumber_);
        return text.size();
      }
      sink_(std::string_view(start, lineBreak - start), ++lineNumber_);
      start = lineBreak + 1;
      if (cr && start < end && *start == '\n') ++start;
    }
    return static_cast<std::size_t>(start - begin);
  }

 private:
  const LineSink& sink_;
  std::size_t lineNumber_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

LineSink Keeping(WorkingLines& lines, LineFilter keep) {
  return [&lines, keep](std::string_view line, std::size_t number) {
    if (keep(line)) lines.Append(line, number);
  };
}

}  // namespace

void ReadReport(std::FILE* stream, std::string_view name, const LineSink& sink) {
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  LineSplitter splitter(sink);
  std::vector<char> buffer(kChunk);
  std::size_t pending = 0;  // bytes of an unfinished line at the front of the buffer
  for (bool atEnd = false; !atEnd;) {
    // Reading at least as much as is pending keeps a very long line linear to scan.
    if (buffer.size() - pending < std::max(kChunk, pending)) buffer.resize(2 * pending + kChunk);
    const std::size_t wanted = buffer.size() - pending;
    const std::size_t got = std::fread(buffer.data() + pending, 1, wanted, stream);
    if (std::ferror(stream)) ThrowCannotOpen(name, errno);
    // Checked piece by piece, so an endless device like /dev/zero stops at its first NUL.
    RefuseNulBytes({buffer.data() + pending, got}, name);
    atEnd = got < wanted;
    const std::string_view filled(buffer.data(), pending + got);
    const std::size_t taken = splitter.TakeLines(filled, atEnd);
    pending = filled.size() - taken;
    std::memmove(buffer.data(), buffer.data() + taken, pending);
  }
}

void ReadReportFile(const std::string& path, std::string_view name, const LineSink& sink) {
  if (name.empty()) name = path;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowCannotOpen(name, errno);
  ReadReport(file.get(), name, sink);
}

void ReadReportText(std::string_view text, std::string_view name, const LineSink& sink) {
  RefuseNulBytes(text, name);
  LineSplitter(sink).TakeLines(text, true);
}

void LoadReportFile(WorkingLines& lines, const std::string& path, LineFilter keep,
                    std::string_view name) {
  WorkingLines loaded;
  ReadReportFile(path, name, Keeping(loaded, keep));
  lines = std::move(loaded);
}

void LoadReportText(WorkingLines& lines, std::string_view text, std::string_view name,
                    LineFilter keep) {
  WorkingLines loaded;
  ReadReportText(text, name, Keeping(loaded, keep));
  lines = std::move(loaded);
}

}  // namespace zqv
