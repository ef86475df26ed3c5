#pragma once

#include <QString>
#include <filesystem>

namespace Vcl {

// A path as the window has it, as the file system takes it: on Windows as UTF-16, elsewhere
// in the file system's own encoding.
[[nodiscard]] std::filesystem::path LocalPath(const QString& path);

}  // namespace Vcl
