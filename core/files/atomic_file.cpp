#include "core/files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/files/utf8_path.h"

namespace zqv {
namespace {

[[noreturn]] void ThrowCannotWrite(const std::filesystem::path& path, const std::string& reason) {
  throw OutputFileError("cannot write " + Utf8FromPath(path) + ": " + reason);
}

// Creates a file beside `path` that no one else has; its name starts with a dot and ends in
// ".part", so that it is not taken for a result.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& path,
                                 std::filesystem::path& temporary) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".";
    name.append(Utf8FromPath(path.filename()))
        .append(".")
        .append(std::to_string(random() % 1000000));
    temporary = path;
    temporary.replace_filename(PathFromUtf8(name.append(".part")));
    if (std::FILE* file = OpenFile(temporary, "wbx")) return file;
    if (errno != EEXIST) ThrowCannotWrite(path, std::strerror(errno));
  }
  ThrowCannotWrite(path, "no temporary file could be created beside it");
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path,
                         const std::function<void(ByteSink& sink)>& write) {
  std::filesystem::path temporary;
  std::FILE* const file = CreateTemporaryBeside(path, temporary);
  FileSink sink(file);
  std::error_code ignored;
  try {
    write(sink);
  } catch (...) {
    std::fclose(file);
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  std::string failure = sink.Flush().value_or("");
  if (std::fclose(file) != 0 && failure.empty()) failure = std::strerror(errno);
  std::error_code renamed;
  if (failure.empty()) std::filesystem::rename(temporary, path, renamed);
  if (failure.empty() && renamed) failure = renamed.message();
  if (failure.empty()) return;
  std::filesystem::remove(temporary, ignored);
  ThrowCannotWrite(path, failure);
}

}  // namespace zqv
