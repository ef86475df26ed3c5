#pragma once

#include <filesystem>
#include <string_view>

#include "core/files/file_handle.h"
#include "core/files/report_loader.h"

namespace zqv {

// Opens a report for reading only if it is a regular file of at most `limit.bytes`, and refuses
// anything else before a byte is read. What was opened is checked, not the path, and it is
// opened without waiting, so a pipe put in the file's place can never make the reader wait.
// Throws ReportFileError: "Cannot open file ..." for a file that does not open or is anything
// but a regular file or a folder, "Cannot read file ..." for a folder, and ReportTooLargeError
// (`limit.message`) for a larger file. (On Windows, where no pipe has a file's name, the file is
// only opened.)
[[nodiscard]] FileHandle OpenRegularFile(const std::filesystem::path& path, std::string_view name,
                                         const ReadLimit& limit);

}  // namespace zqv
