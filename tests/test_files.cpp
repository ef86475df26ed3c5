/*
 * Gives the tests their files: fixed ones, found by name below two folders set by macros, and
 * throwaway ones in a scratch folder that lasts as long as its object. Names are taken as UTF-8
 * and converted before they reach the file system.
 */
#include "test_files.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/files/utf8_path.h"

namespace zqv::test {

namespace fs = std::filesystem;

std::string FixturePath(std::string_view name) {
  return std::string(ZQV_FIXTURES_DIR) + "/" + std::string(name);
}

std::string ExamplePath(std::string_view name) {
  return std::string(ZQV_EXAMPLES_DIR) + "/" + std::string(name);
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps CR LF pairs as they are on Windows, so comparisons see the file's own bytes.
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitAtLf(std::string_view text) {
  std::vector<std::string> lines;
  // An LF ends a line rather than parting two: "a\n\nb\n" gives "a", "" and "b", and an empty text
  // gives no lines.
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
  }
  return lines;
}

ScratchFolder::ScratchFolder() {
  // A number of this process's own, so that test programs run side by side never meet.
  static const unsigned process = std::random_device{}();
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("zqv-test-" + std::to_string(process) + "-" + std::to_string(counter++));
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal does not throw out of the destructor, which would end the
  // program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path ScratchFolder::operator/(std::string_view name) const {
  return path_ / PathFromUtf8(name);
}

std::string ScratchFolder::PathOf(std::string_view name) const {
  return Utf8FromPath(*this / name);
}

std::string ScratchFolder::Add(std::string_view name, std::string_view bytes) const {
  // The temporary stream closes at the end of this statement, before the path is returned.
  std::ofstream(*this / name, std::ios::binary) << bytes;
  return PathOf(name);
}

std::vector<std::string> ScratchFolder::Names(std::string_view sub) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(*this / sub)) {
    names.push_back(Utf8FromPath(entry.path().filename()));
  }
  // A directory iterator gives its entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

// folder_ is declared before path_, so the folder exists when the file is added to it.
TempFile::TempFile(std::string_view bytes, std::string_view name)
    : path_(folder_.Add(name, bytes)) {}

}  // namespace zqv::test
