#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// File names as the command line and the messages have them: UTF-8 text. On Windows a path is
// UTF-16 and a narrow name would be read in the ANSI code page, which cannot name every file;
// elsewhere the bytes are the name.
namespace zqv {

[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view name);
[[nodiscard]] std::string Utf8FromPath(const std::filesystem::path& path);

// std::fopen for a path of any name, on Windows too (`mode` is ASCII); null with errno set
// when the file cannot be opened.
[[nodiscard]] std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace zqv
