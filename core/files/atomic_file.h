#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/files/byte_sink.h"

namespace zqv {

// A file that could not be written; the message names it and the reason.
class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a file so that it is there whole or not at all: `write` fills a temporary file beside
// it, which replaces the file only once complete. On any failure, the temporary file is removed
// and OutputFileError thrown ("cannot write <path>: <reason>"); an error `write` throws is
// passed on, likewise leaving nothing behind.
void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(ByteSink& sink)>& write);

}  // namespace zqv
