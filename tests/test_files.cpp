#include "test_files.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/files/utf8_path.h"

namespace zqv::test {

std::string FixturePath(std::string_view name) {
  return std::string(ZQV_FIXTURES_DIR) + "/" + std::string(name);
}

std::string ExamplePath(std::string_view name) {
  return std::string(ZQV_EXAMPLES_DIR) + "/" + std::string(name);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitAtLf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return lines;
}

TempFile::TempFile(std::string_view bytes, std::string_view name) {
  // A number of this process's own, so that test programs run side by side never meet.
  static const unsigned process = std::random_device{}();
  static std::atomic<int> counter{0};
  folder_ = std::filesystem::temp_directory_path() /
            ("zqv-test-" + std::to_string(process) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(folder_);
  path_ = folder_ / PathFromUtf8(name);
  std::ofstream(path_, std::ios::binary) << bytes;
}

std::string TempFile::Path() const { return Utf8FromPath(path_); }

TempFile::~TempFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zqv::test
