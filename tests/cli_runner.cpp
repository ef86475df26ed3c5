#include "cli_runner.h"

#include <cstdio>
#include <stdexcept>

#include "cli/cli_app.h"
#include "core/files/file_handle.h"

namespace zqv::test {
namespace {

FileHandle TemporaryFile() {
  FileHandle file(std::tmpfile());
  if (!file) throw std::runtime_error("no temporary file");
  return file;
}

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char piece[4096];
  for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;) {
    text.append(piece, got);
  }
  return text;
}

}  // namespace

CliRun RunCliWith(const std::vector<std::string_view>& args, std::string_view input) {
  const FileHandle in = TemporaryFile(), out = TemporaryFile(), err = TemporaryFile();
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in.get());
  std::rewind(in.get());
  const int status = RunCli(args, {in.get(), out.get(), err.get()});
  return {status, ReadAll(out.get()), ReadAll(err.get())};
}

}  // namespace zqv::test
