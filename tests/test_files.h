#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zqv::test {

[[nodiscard]] std::string FixturePath(std::string_view name);
[[nodiscard]] std::string ExamplePath(std::string_view name);
// `path` in UTF-8.
[[nodiscard]] std::string ReadBytes(const std::string& path);

// The lines of a text split at LF, as a conversion result is compared.
[[nodiscard]] std::vector<std::string> SplitAtLf(std::string_view text);

// A fresh folder of the test's own in the system's temporary folder, removed with the object
// and everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(std::string_view name) const;
  // The path of `name` in the folder, in UTF-8, as the command line takes it.
  [[nodiscard]] std::string PathOf(std::string_view name) const;
  // Writes a file of `bytes` as `name` (in UTF-8, below the folder); returns its path in UTF-8.
  std::string Add(std::string_view name, std::string_view bytes) const;
  // The names of what `sub` (the folder itself by default) holds, sorted.
  [[nodiscard]] std::vector<std::string> Names(std::string_view sub = {}) const;

 private:
  std::filesystem::path path_;
};

// A file with the given bytes in a scratch folder of its own, removed with the object.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes, std::string_view name = "report.txt");

  // In UTF-8, as the command line takes it.
  [[nodiscard]] std::string Path() const { return path_; }
  [[nodiscard]] const ScratchFolder& Folder() const { return folder_; }

 private:
  ScratchFolder folder_;
  std::string path_;
};

}  // namespace zqv::test
