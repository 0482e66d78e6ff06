/*
 * Tightens a database file and its companions in one pass: each path is the database path plus a
 * suffix, examined with stat and changed only when its mode differs. A failure on one file is
 * logged and the loop goes on to the next.
 */
#include "platform/core/private_database_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace orvane::platform {
namespace {

constexpr mode_t kPrivateFileMode = 0600;
constexpr std::string_view kDatabaseFileSuffixes[] = {"", "-wal", "-shm"};

}  // namespace

void restrictDatabaseFileModes(const std::filesystem::path& databasePath, std::string_view owner) {
  for (const std::string_view suffix : kDatabaseFileSuffixes) {
    const std::string file = databasePath.string() + std::string(suffix);
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
      if (errno == ENOENT) continue;
      logLine(std::string(owner) + ": cannot examine " + file + ": " + std::strerror(errno));
      continue;
    }
    // The mask also keeps the setuid, setgid and sticky bits, so 0644 and 04600 are both changed.
    if ((status.st_mode & 07777) == kPrivateFileMode) continue;
    if (::chmod(file.c_str(), kPrivateFileMode) != 0) {
      logLine(std::string(owner) + ": cannot make " + file + " private: " + std::strerror(errno));
    }
  }
}

}  // namespace orvane::platform
