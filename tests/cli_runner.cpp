#include "cli_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "cli/cli_app.h"
#include "core/files/file_handle.h"
#include "test_files.h"

namespace zqv::test {
namespace {

namespace fs = std::filesystem;

FileHandle TemporaryFile() {
#ifdef _WIN32
  // The Windows C runtime's tmpfile names its files by a count of its own, so two test
  // programs run side by side (the shards, under wine) can pick the same name and one fails:
  // a scratch folder of the process's own holds them instead.
  static const ScratchFolder folder;
  static int made = 0;
  FileHandle file(_wfopen((folder / ("stream-" + std::to_string(++made))).c_str(), L"w+b"));
#else
  FileHandle file(std::tmpfile());
#endif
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

// The working folder changed to `folder` for the object's lifetime.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~WorkingFolder() { fs::current_path(before_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  fs::path before_;
};

}  // namespace

CliRun RunCliIn(const fs::path& folder, const std::vector<std::string>& args,
                std::string_view input) {
  const FileHandle in = TemporaryFile(), out = TemporaryFile(), err = TemporaryFile();
  if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in.get());
  std::rewind(in.get());
  const std::vector<std::string_view> views(args.begin(), args.end());
  int status = 0;
  {
    const WorkingFolder working(folder);
    status = RunCli(views, {in.get(), out.get(), err.get()});
  }
  return {status, ReadAll(out.get()), ReadAll(err.get())};
}

CliRun RunCliWith(const std::vector<std::string>& args, std::string_view input) {
  const ScratchFolder scratch;
  CliRun run = RunCliIn(scratch.Path(), args, input);
  for (const std::string& name : scratch.Names()) {
    ADD_FAILURE() << "the run left '" << name << "' in its working folder";
  }
  return run;
}

}  // namespace zqv::test
