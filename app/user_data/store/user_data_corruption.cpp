#include "user_data/store/user_data_corruption.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "platform/core/log.h"
#include "user_data/store/user_data_store_error.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

UserDataStoreError fileSystemError(const std::string& what, const fs::path& path, int error) {
  return UserDataStoreError(UserDataStoreErrorKind::fileSystem, what + ": " + std::strerror(error), path);
}

// Whether anything (a dangling link too) stands at `path`.
bool entryExists(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    throw UserDataStoreError(UserDataStoreErrorKind::existenceCheckFailed, "Cannot check existence of file", path);
  }
  return !error && status.type() != fs::file_type::not_found;
}

// Replaces the file's content with `text`, flushed to disk. The text goes to a
// new file that is renamed over the old one, so a crash leaves either the old
// or the new content, never a torn mix.
void writeFileDurably(const fs::path& path, const std::string& text) {
  std::string pattern = withSuffix(path, ".tmp-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw fileSystemError("Cannot create file", path, errno);
  const fs::path temporary(name.data());
  auto fail = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return fileSystemError(what, path, error);
  };
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail("Cannot write file");
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) throw fail("Cannot flush file");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw fileSystemError("Cannot write file", path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throw fileSystemError("Cannot replace file", path, error);
  }
}

std::string readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw fileSystemError("Cannot read database recovery journal", path, errno);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw fileSystemError("Cannot read database recovery journal", path, errno);
  return text;
}

fs::path folderOf(const fs::path& databasePath) {
  return databasePath.has_parent_path() ? databasePath.parent_path() : fs::path(".");
}

// A new folder beside the database whose name begins with the database name
// and ".corrupt-".
fs::path createBackupFolder(const fs::path& databasePath) {
  std::string pattern = withSuffix(databasePath, ".corrupt-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    throw fileSystemError("Cannot create database backup folder", fs::path(pattern), errno);
  }
  return fs::path(name.data());
}

}  // namespace

bool isCorruptionError(const SQLite::Exception& error) {
  const int code = primaryResultCode(error);
  return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

fs::path corruptionMarkerPath(const fs::path& databasePath) { return withSuffix(databasePath, ".corrupt"); }

void noteUserDataCorruption(const UserDataStore& store, const SQLite::Exception& error) {
  if (!store.path() || !isCorruptionError(error)) return;
  const fs::path marker = corruptionMarkerPath(*store.path());
  // The first error is the telling one; later ones leave the marker alone.
  try {
    if (entryExists(marker)) return;
    const std::string line = base::DateTime::now().toUtc().toIso8601String() + " " +
                             std::to_string(primaryResultCode(error)) + " " + error.what();
    writeFileDurably(marker, line);
  } catch (const UserDataStoreError& failure) {
    // The SQLite error still reaches the caller; only the marker is missing.
    platform::logLine(std::string("user-data store: cannot leave the corruption marker: ") + failure.what());
  }
}

std::string readRecoveryJournal(std::string_view journalText, std::string_view databaseName,
                                const fs::path& journalPath) {
  const auto invalid = [&] {
    return UserDataStoreError(UserDataStoreErrorKind::invalidRecoveryJournal, "Invalid database recovery journal",
                              journalPath);
  };
  const nlohmann::json journal = base::parseJsonOrDiscarded(journalText);
  if (journal.is_discarded() || !journal.is_object()) throw invalid();
  const auto version = journal.find("version");
  if (version == journal.end() || !version->is_number() || version->get<double>() != 1) throw invalid();
  const auto folder = journal.find("backupDirectory");
  if (folder == journal.end() || !folder->is_string()) throw invalid();
  const std::string& name = folder->get_ref<const std::string&>();
  const std::string prefix = std::string(databaseName) + ".corrupt-";
  // The name must stay a plain folder name beside the database: no separators,
  // no parent steps, and no NUL that would cut the path short.
  if (!name.starts_with(prefix) || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
      name.find("..") != std::string::npos) {
    throw invalid();
  }
  return name;
}

void recoverCorruptUserDataStore(const fs::path& databasePath) {
  const fs::path journal = corruptionMarkerPath(databasePath);
  const std::string name = databasePath.filename().string();
  const fs::path folder = folderOf(databasePath);

  std::optional<fs::path> backup;
  if (entryExists(journal)) {
    const std::string text = readWholeFile(journal);
    if (base::trimmedText(text).starts_with('{')) {
      // A recovery that stopped half-way: finish it into the same folder.
      backup = folder / readRecoveryJournal(text, name, journal);
      std::error_code error;
      if (!fs::is_directory(*backup, error)) {
        throw UserDataStoreError(UserDataStoreErrorKind::recoveryBackupMissing, "Database recovery backup is missing",
                                 *backup);
      }
    }
  }
  if (!backup) {
    backup = createBackupFolder(databasePath);
    nlohmann::ordered_json content = {{"version", 1}, {"backupDirectory", backup->filename().string()}};
    writeFileDurably(journal, content.dump());
  }

  for (const std::string_view suffix : {"", "-wal", "-shm"}) {
    const fs::path source = withSuffix(databasePath, suffix);
    if (!entryExists(source)) continue;
    const fs::path target = *backup / (name + std::string(suffix));
    if (entryExists(target)) {
      throw UserDataStoreError(UserDataStoreErrorKind::backupTargetExists, "Refusing to overwrite a database backup",
                               target);
    }
    std::error_code error;
    fs::rename(source, target, error);
    if (error) {
      throw UserDataStoreError(UserDataStoreErrorKind::renameFailed, "Cannot rename file to '" + target.string() + "'",
                               source);
    }
  }

  if (!entryExists(*backup / name)) {
    throw UserDataStoreError(UserDataStoreErrorKind::noPreservedMainDatabase,
                             "Database recovery has no preserved main database", databasePath);
  }
  std::error_code error;
  fs::remove(journal, error);
  if (error) throw fileSystemError("Cannot remove database recovery journal", journal, error.value());
  platform::logLine("user-data store: moved the damaged database into " + backup->string());
}

}  // namespace orvane::user_data
