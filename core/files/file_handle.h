#pragma once

#include <cstdio>
#include <memory>

namespace zqv {

// An open stream, closed when its handle goes.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace zqv
