/*
 * Write returns nothing, so a failed write shows only when Flush is called, which hands back the
 * earliest reason even if its own flush succeeds.
 */
#include "core/files/byte_sink.h"

#include <cerrno>

#include "core/files/error_text.h"

namespace zqv {

void FileSink::Write(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    Failed();
  }
}

std::optional<std::string> FileSink::Flush() {
  if (std::fflush(stream_) != 0) Failed();
  return failure_;
}

void FileSink::Failed() {
  if (!failure_) failure_ = errno != 0 ? ErrorText(errno) : "write error";
}

}  // namespace zqv
