#include "cli_runner.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "cli/cli_app.h"

namespace zqv::test {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File TemporaryFile() {
  File file(std::tmpfile());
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
  const File in = TemporaryFile(), out = TemporaryFile(), err = TemporaryFile();
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in.get());
  std::rewind(in.get());
  const int status = RunCli(args, {in.get(), out.get(), err.get()});
  return {status, ReadAll(out.get()), ReadAll(err.get())};
}

}  // namespace zqv::test
