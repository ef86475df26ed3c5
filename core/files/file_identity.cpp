/*
 * Tells files apart by the numbers the system gives them rather than by path. Both IdentityOf
 * overloads ask the system about a path or an open stream and pass the answer to one helper per
 * platform, which gives no identity for folders, pipes and terminals. ReportsRead gathers the
 * identities of inputs through Add, and ReplacedBy looks an output up among them, so an input must
 * be added before outputs are checked against it.
 */
#include "core/files/file_identity.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace zqv {
namespace {

#ifdef _WIN32
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  // The index comes in two 32-bit halves: high 1 and low 2 give 0x100000002.
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}
#else
std::optional<FileIdentity> IdentityOfStatus(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}
#endif

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
#ifdef _WIN32
  // Opened for no access at all, so that even a file locked by another program can be told.
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
  CloseHandle(handle);
  return identity;
#else
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
#endif
}

std::optional<FileIdentity> IdentityOf(std::FILE* stream) {
#ifdef _WIN32
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return IdentityOfHandle(handle);
#else
  struct stat status {};
  if (::fstat(::fileno(stream), &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
#endif
}

bool IsSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  const std::optional<FileIdentity> identity = IdentityOf(first);
  // Two empty optionals compare equal, so without the first test two missing paths would count as
  // one file.
  return identity && identity == IdentityOf(second);
}

void ReportsRead::Add(std::optional<FileIdentity> identity, std::string_view name) {
  // emplace keeps the first name when one file is added twice, say through a link.
  if (identity) names_.emplace(*identity, name);
}

std::optional<std::string_view> ReportsRead::ReplacedBy(const std::filesystem::path& output) const {
  const std::optional<FileIdentity> identity = IdentityOf(output);
  if (!identity) return std::nullopt;
  const auto found = names_.find(*identity);
  if (found == names_.end()) return std::nullopt;
  // The view points into the map's own string, so it must not outlive this ReportsRead.
  return found->second;
}

}  // namespace zqv
