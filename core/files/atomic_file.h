#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/files/byte_sink.h"
#include "core/files/report_file_error.h"

namespace zqv {

// A file that could not be written: what() is "Cannot write file "<path>". <reason>".
class OutputFileError : public std::runtime_error {
 public:
  OutputFileError(const std::string& path, const std::string& reason)
      : std::runtime_error(CannotWriteFileMessage(path, reason)), reason_(reason) {}

  // Why, as the system says it.
  [[nodiscard]] const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// Writes a file so that it is there whole or not at all, and touches nothing but the result:
// - a regular file, or a name not taken yet, is written as a temporary file beside it, flushed
//   to the disk, and renamed over it once complete; it keeps the replaced file's mode (and its
//   owner, where the system allows);
// - a symbolic link is followed: its target is written so, and the link stays;
// - a device, a FIFO or a socket is opened and written in place, as a shell redirection does;
// - a folder is refused.
// On any failure, the temporary file is removed, the old file is left as it was, and
// OutputFileError is thrown; an error `write` throws is passed on, likewise leaving nothing
// behind.
void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(ByteSink& sink)>& write);

}  // namespace zqv
