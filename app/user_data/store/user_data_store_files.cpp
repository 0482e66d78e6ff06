/*
 * Creates, checks and moves files through POSIX calls, turning their failures into
 * UserDataStoreError. New entries get a unique name from the system and then an explicit mode, and
 * are removed again when the mode cannot be set. A move links the new name before it drops the old
 * one, then flushes the folders involved.
 */
#include "user_data/store/user_data_store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateFolderMode = 0700;

// mkstemp and mkdtemp overwrite the six X's in place, so they need a writable buffer ending in a
// zero byte.
std::vector<char> templateOf(const fs::path& prefix) {
  const std::string pattern = prefix.string() + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return name;
}

}  // namespace

// Appends to the name itself, where operator/ would add a child: "a.db" and "-wal" give
// "a.db-wal".
fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

UserDataStoreError fileSystemError(const std::string& what, const fs::path& path, int error) {
  return UserDataStoreError(UserDataStoreErrorKind::fileSystem, what + ": " + std::strerror(error), path);
}

bool entryExists(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  // A missing name is a valid answer. Other errors, such as a parent folder that may not be
  // searched, throw, so that they do not pass for absence.
  if (error && error != std::errc::no_such_file_or_directory) {
    throw UserDataStoreError(UserDataStoreErrorKind::existenceCheckFailed, "Cannot check existence of file", path);
  }
  return !error && status.type() != fs::file_type::not_found;
}

fs::path createPrivateFile(const fs::path& prefix) {
  std::vector<char> name = templateOf(prefix);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw fileSystemError("Cannot create file", prefix, errno);
  // mkstemp's mode passes through the umask; set it outright.
  const bool restricted = ::fchmod(fd, kPrivateFileMode) == 0;
  // Saved at once, because close and unlink may overwrite errno before the error is built.
  const int error = errno;
  ::close(fd);
  if (!restricted) {
    ::unlink(name.data());
    throw fileSystemError("Cannot restrict file", prefix, error);
  }
  return fs::path(name.data());
}

fs::path createPrivateFolder(const fs::path& prefix) {
  std::vector<char> name = templateOf(prefix);
  if (::mkdtemp(name.data()) == nullptr) throw fileSystemError("Cannot create folder", prefix, errno);
  if (::chmod(name.data(), kPrivateFolderMode) != 0) {
    const int error = errno;
    ::rmdir(name.data());
    throw fileSystemError("Cannot restrict folder", prefix, error);
  }
  return fs::path(name.data());
}

// Opened read-only, which is enough for fsync; a new or removed name may be lost in a power
// failure until its folder is flushed.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) throw fileSystemError("Cannot open folder", folder, errno);
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!synced) throw fileSystemError("Cannot flush folder", folder, error);
}

// Both paths must lie on one file system, as hard links cannot cross. A stop between link and
// unlink leaves the file under both names, not under none; likewise, when unlink fails, the target
// already stands although this throws.
void moveIntoPlace(const fs::path& source, const fs::path& target) {
  // A hard link fails when the name is taken, where a rename would replace it.
  if (::link(source.c_str(), target.c_str()) != 0) throw fileSystemError("Cannot move file into place", target, errno);
  if (::unlink(source.c_str()) != 0) throw fileSystemError("Cannot remove file", source, errno);
  syncFolder(folderOf(target));
  // Within one folder the flush above covers both names; across two, the removal needs its own.
  if (folderOf(source) != folderOf(target)) syncFolder(folderOf(source));
}

}  // namespace orvane::user_data
