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

// A file with the given bytes in a fresh temporary folder, removed with the object; its name
// in UTF-8.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes, std::string_view name = "report.txt");
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // In UTF-8, as the command line takes it.
  [[nodiscard]] std::string Path() const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

}  // namespace zqv::test
