/*
 * Opens a report and, on POSIX systems, checks the opened descriptor for its kind and then its
 * size before handing over a stream set back to blocking reads. Each refusal is thrown, so callers
 * need not test the returned handle for null.
 */
#include "core/files/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/files/error_text.h"
#include "core/files/report_file_error.h"
#include "core/files/utf8_path.h"

namespace zqv {

#ifdef _WIN32
FileHandle OpenRegularFile(const std::filesystem::path& path, std::string_view name,
                           const ReadLimit&) {
  FileHandle file(OpenFile(path, "rb"));
  if (!file) ThrowCannotOpenFile(name, ErrorText(errno));
  return file;
}
#else
FileHandle OpenRegularFile(const std::filesystem::path& path, std::string_view name,
                           const ReadLimit& limit) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) ThrowCannotOpenFile(name, ErrorText(errno));
  // The handle owns the descriptor only once fdopen succeeds: from then on a throw closes both,
  // while before that the descriptor must be closed by hand.
  FileHandle file(::fdopen(descriptor, "rb"));
  if (!file) {
    // close may overwrite errno, so fdopen's reason is saved first.
    const int error = errno;
    ::close(descriptor);
    ThrowCannotOpenFile(name, ErrorText(error));
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) ThrowCannotOpenFile(name, ErrorText(errno));
  // As the command line finds it: a folder opens, but cannot be read.
  if (S_ISDIR(status.st_mode)) ThrowCannotReadFile(name, ErrorText(EISDIR));
  if (!S_ISREG(status.st_mode)) ThrowCannotOpenFile(name, "Not a regular file");
  // A file of exactly limit.bytes passes; one byte more is refused.
  if (static_cast<std::uintmax_t>(status.st_size) > limit.bytes) {
    throw ReportTooLargeError(std::string(limit.message));
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return file;
}
#endif

}  // namespace zqv
