#include "conversion/report_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "conversion/conversion_error.h"

namespace zqv {
namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
  throw ReportFileError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

// What is left to read of a seekable stream; 0 for one that cannot seek, like a pipe.
std::size_t RemainingSize(std::FILE* stream) {
  const long start = std::ftell(stream);
  if (start < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(stream);
  std::fseek(stream, start, SEEK_SET);
  return end > start ? static_cast<std::size_t>(end - start) : 0;
}

void RefuseNulBytes(std::string_view bytes, std::string_view name) {
  if (bytes.find('\0') != std::string_view::npos) {
    throw ReportFileError("Cannot read file \"" + std::string(name) +
                          "\". It contains a NUL byte and is not a plain text report");
  }
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ReadReportStream(std::FILE* stream, const std::string& name) {
  // Size the buffer once for a regular file, so a large report is held exactly once; pipes
  // and devices, or a file that grows meanwhile, are read on in chunks.
  std::string bytes(RemainingSize(stream), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
  std::vector<char> chunk(std::size_t{1} << 16);
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), stream)) > 0;) {
    // An endless device such as /dev/zero is refused at its first NUL instead of filling memory.
    RefuseNulBytes({chunk.data(), got}, name);
    bytes.append(chunk.data(), got);
  }
  if (std::ferror(stream)) ThrowCannotOpen(name, errno);
  return bytes;
}

std::string ReadReportFile(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowCannotOpen(path, errno);
  std::error_code notDirectory;
  if (std::filesystem::is_directory(path, notDirectory)) ThrowCannotOpen(path, EISDIR);
  return ReadReportStream(file.get(), path);
}

void LoadReport(WorkingLines& lines, std::string bytes, std::string_view name) {
  RefuseNulBytes(bytes, name);
  lines.AssignText(std::move(bytes));
}

}  // namespace zqv
