#include "user_data/store/open_failure_description.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

std::string typeName(mode_t mode) {
  if (S_ISREG(mode)) return "file";
  if (S_ISDIR(mode)) return "directory";
  if (S_ISLNK(mode)) return "link";
  if (S_ISFIFO(mode)) return "pipe";
  if (S_ISSOCK(mode)) return "socket";
  return "other";  // devices
}

// "rwxr-xr-x", as ls writes the permission bits.
std::string permissionText(mode_t mode) {
  static constexpr char kLetters[] = "rwx";
  std::string text;
  for (int bit = 8; bit >= 0; --bit) text += (mode & (1u << bit)) ? kLetters[(8 - bit) % 3] : '-';
  return text;
}

std::string openDescriptorCount() {
  std::error_code error;
  fs::directory_iterator entries("/proc/self/fd", error);
  if (error) return "n/a";
  long count = 0;
  for (const auto& entry : entries) {
    (void)entry;
    ++count;
  }
  return std::to_string(count);
}

}  // namespace

std::string describeFileState(std::string_view label, const fs::path& entity) {
  struct stat info {};
  if (::stat(entity.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::string(label) + "=missing";
    return std::string(label) + "=stat-failed(" + std::to_string(errno) + ")";
  }
  return std::string(label) + "=" + typeName(info.st_mode) + " mode=" + permissionText(info.st_mode) +
         " size=" + std::to_string(info.st_size);
}

std::string describeOpenFailure(const fs::path& path, const SQLite::Exception& error) {
  const int code = error.getExtendedErrorCode() >= 0 ? error.getExtendedErrorCode() : error.getErrorCode();
  const char* explanation = code >= 0 ? sqlite3_errstr(code) : nullptr;
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  return "user-data store cannot open " + std::string(explanation ? explanation : error.what()) + ": " +
         describeFileState("dir", folder) + " " + describeFileState("file", path) +
         " openFds=" + openDescriptorCount();
}

}  // namespace orvane::user_data
