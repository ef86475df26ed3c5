#include "core/files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/files/error_text.h"
#include "core/files/file_handle.h"
#include "core/files/removed_on_signal.h"
#include "core/files/utf8_path.h"

namespace zqv {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowCannotWrite(const fs::path& path, const std::string& reason) {
  throw OutputFileError(Utf8FromPath(path), reason);
}

// Where a name leads through its symbolic links; the name itself when it is none. A loop, or
// a chain longer than the system follows, is refused as the system refuses it: the links stay.
fs::path FollowLinks(const fs::path& given) {
  constexpr int kMostLinks = 40;  // as Linux follows them
  fs::path path = given;
  for (int link = 0; link <= kMostLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    if (link == kMostLinks) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  ThrowCannotWrite(given, "Too many levels of symbolic links");  // as POSIX systems say it
}

// The longest name a folder entry may have, in bytes (on Windows, in UTF-16 units, which a
// name has no more of than UTF-8 bytes).
constexpr std::size_t kMostNameBytes = 255;

// The start of a name that leaves `room` bytes of the longest name free, cut between whole
// UTF-8 characters.
std::string NameStart(std::string name, std::size_t room) {
  if (name.size() + room <= kMostNameBytes) return name;
  std::size_t cut = kMostNameBytes - room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

// Creates a file beside `path` that no one else has; its name starts with a dot and ends in
// ".part", so that it is not taken for a result, and holds as much of the name as fits.
FileHandle CreateTemporaryBeside(const fs::path& path, fs::path& temporary) {
  constexpr std::size_t kAround =
      std::string_view(".").size() + std::string_view(".999999.part").size();
  const std::string start = NameStart(Utf8FromPath(path.filename()), kAround);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".";
    name.append(start).append(".").append(std::to_string(random() % 1000000));
    temporary = path;
    temporary.replace_filename(PathFromUtf8(name.append(".part")));
    if (FileHandle file{OpenFile(temporary, "wbx")}) return file;
    if (errno != EEXIST) ThrowCannotWrite(path, ErrorText(errno));
  }
  ThrowCannotWrite(path, "no temporary file could be created beside it");
}

#ifdef _WIN32
// The data on the disk (the stream flushed already) before the file takes the old one's place.
std::optional<std::string> SyncToDisk(std::FILE* file) {
  if (_commit(_fileno(file)) != 0) return ErrorText(errno);
  return std::nullopt;
}

void KeepModeOf(const fs::path&, std::FILE*) {}  // a new file takes its folder's permissions

std::optional<std::string> RenameOver(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return std::nullopt;
  }
  return std::system_category().message(static_cast<int>(GetLastError()));
}
#else
std::optional<std::string> SyncToDisk(std::FILE* file) {
  if (::fsync(::fileno(file)) != 0) return ErrorText(errno);
  return std::nullopt;
}

// The new file takes the mode of the one it replaces, and its owner where the system allows
// (only root may give a file away; anyone else keeps the file as their own).
void KeepModeOf(const fs::path& replaced, std::FILE* file) {
  struct stat status {};
  if (::stat(replaced.c_str(), &status) != 0) return;
  const int descriptor = ::fileno(file);
  if (::fchown(descriptor, status.st_uid, status.st_gid) != 0) {
    // Not allowed: the file stays the writer's.
  }
  ::fchmod(descriptor, status.st_mode & 07777);
}

// Renames, then makes the rename itself durable: the folder's entry on the disk too.
std::optional<std::string> RenameOver(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return ErrorText(errno);
  const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    ::fsync(descriptor);  // where a folder cannot be synced, the rename stands as it is
    ::close(descriptor);
  }
  return std::nullopt;
}
#endif

// Writes what `write` gives, flushes it (to the disk too, with `toDisk`) and closes the file;
// the reason of the first failure. An error `write` throws closes the file on its way out.
std::optional<std::string> WriteAndClose(FileHandle file,
                                         const std::function<void(ByteSink& sink)>& write,
                                         bool toDisk) {
  FileSink sink(file.get());
  write(sink);
  std::optional<std::string> failure = sink.Flush();
  if (!failure && toDisk) failure = SyncToDisk(file.get());
  if (std::fclose(file.release()) != 0 && !failure) failure = ErrorText(errno);
  return failure;
}

// A device, a FIFO or a socket takes the result as it comes: there is nothing to replace.
void WriteInPlace(const fs::path& path, const std::function<void(ByteSink& sink)>& write) {
  FileHandle file(OpenFile(path, "wb"));
  if (!file) ThrowCannotWrite(path, ErrorText(errno));
  if (const auto failure = WriteAndClose(std::move(file), write, false)) {
    ThrowCannotWrite(path, *failure);
  }
}

// A regular file, or a name not taken yet: written beside it and renamed over it.
void ReplaceAtomically(const fs::path& path, bool replacing,
                       const std::function<void(ByteSink& sink)>& write) {
  fs::path temporary;
  RemovedOnSignal removal;  // an interrupted write leaves no temporary file
  FileHandle file = CreateTemporaryBeside(path, temporary);
  removal.Arm(temporary);
  if (replacing) KeepModeOf(path, file.get());
  std::error_code ignored;
  std::optional<std::string> failure;
  try {
    failure = WriteAndClose(std::move(file), write, true);
  } catch (...) {
    fs::remove(temporary, ignored);
    throw;
  }
  if (!failure) failure = RenameOver(temporary, path);
  if (!failure) return;
  fs::remove(temporary, ignored);
  ThrowCannotWrite(path, *failure);
}

}  // namespace

void WriteFileAtomically(const fs::path& path, const std::function<void(ByteSink& sink)>& write) {
  const fs::path target = FollowLinks(path);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  switch (status.type()) {
    case fs::file_type::not_found:
      return ReplaceAtomically(target, false, write);
    case fs::file_type::regular:
      return ReplaceAtomically(target, true, write);
    case fs::file_type::directory:
      ThrowCannotWrite(path, ErrorText(EISDIR));
    case fs::file_type::character:
    case fs::file_type::block:
    case fs::file_type::fifo:
    case fs::file_type::socket:
      return WriteInPlace(target, write);
    default:
      // Not known (a folder that cannot be searched, say): opening it tells why.
      return ReplaceAtomically(target, false, write);
  }
}

}  // namespace zqv
