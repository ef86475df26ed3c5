#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zqv {

// Which file a name or an open stream is, as the system tells files apart: the device and the
// file's number on it (on Windows, the volume and the file index). Two names of one file, by a
// symbolic link, a hard link or another spelling of its path, have one identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
  std::size_t operator()(const FileIdentity& identity) const noexcept {
    return std::hash<std::uint64_t>{}(identity.file * 0x9E3779B97F4A7C15ULL ^ identity.device);
  }
};

// The identity of the file `path` leads to, its symbolic links followed; none where there is no
// such file (yet) or it cannot be looked at.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the file an open stream reads or writes; none for a pipe or a terminal,
// which no later write can replace.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(std::FILE* stream);

// Whether two names lead to one existing file.
[[nodiscard]] bool IsSameFile(const std::filesystem::path& first,
                              const std::filesystem::path& second);

// The reports a run reads, by identity, so that no result is ever written over one of them.
class ReportsRead {
 public:
  // A report read from `identity` (none for a pipe), named `name` in messages.
  void Add(std::optional<FileIdentity> identity, std::string_view name);
  // The name of the report that writing to `output` would replace; none where it is no report.
  [[nodiscard]] std::optional<std::string_view> ReplacedBy(
      const std::filesystem::path& output) const;

 private:
  std::unordered_map<FileIdentity, std::string, FileIdentityHash> names_;
};

}  // namespace zqv
