#include "user_data/store/user_data_corruption.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "platform/core/log.h"
#include "user_data/store/core/write_ahead_log_check.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/store/user_data_salvage.h"
#include "user_data/store/user_data_store_error.h"
#include "user_data/store/user_data_store_files.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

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

// The repair's journal, replacing what the file held.
void writeJournal(const fs::path& journal, const fs::path& backup, bool salvaging) {
  nlohmann::ordered_json content = {{"version", 1}, {"backupDirectory", backup.filename().string()}};
  if (salvaging) content["salvaging"] = true;
  writeFileDurably(journal, content.dump());
}

// A new folder beside the database whose name begins with the database name
// and ".corrupt-", then the UTC time ("20240301T101500Z"), then a unique
// part, so that the folders of several repairs sort by time and never clash.
fs::path createBackupFolder(const fs::path& databasePath) {
  std::string stamp;
  for (const char c : base::DateTime::now().toUtc().toIso8601String().substr(0, 19)) {
    if (c != '-' && c != ':') stamp += c;
  }
  return createPrivateFolder(withSuffix(databasePath, ".corrupt-" + stamp + "Z-"));
}

// Moves the database and its companions into the backup folder, never over
// a file already there. Without `requireDatabase`, a store whose database
// file is gone is accepted (its companions still move).
void moveStoreFilesInto(const fs::path& databasePath, const fs::path& backup, bool requireDatabase) {
  const std::string name = databasePath.filename().string();
  for (const std::string_view suffix : kStoreFileSuffixes) {
    const fs::path source = withSuffix(databasePath, suffix);
    if (!entryExists(source)) continue;
    const fs::path target = backup / (name + std::string(suffix));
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
  if (requireDatabase && !entryExists(backup / name)) {
    throw UserDataStoreError(UserDataStoreErrorKind::noPreservedMainDatabase,
                             "Database recovery has no preserved main database", databasePath);
  }
}

// Whether the database at the path can stay in use as it is: a file with
// content, a sound write-ahead log, and SQLite's integrity check passed.
bool databaseIsWhole(const fs::path& databasePath) {
  std::error_code error;
  if (!fs::is_regular_file(databasePath, error) || fs::file_size(databasePath, error) == 0 || error) return false;
  {
    std::ifstream log(withSuffix(databasePath, "-wal"), std::ios::binary);
    if (log && checkWriteAheadLog(log) == WriteAheadLogState::damaged) return false;
  }
  try {
    SQLite::Database database(databasePath.string(), SQLite::OPEN_READWRITE);
    SQLite::Statement check(database, "PRAGMA integrity_check");
    return check.executeStep() && check.getColumn(0).getString() == "ok" && !check.executeStep();
  } catch (const SQLite::Exception& failure) {
    if (isDatabaseCorruption(failure)) return false;
    throw;
  }
}

constexpr std::string_view kSalvageFolderPrefix = ".salvage-";

// Rescues the kept database's items into a new store at `databasePath`. A
// rescue that fails leaves no store there, so the opening starts an empty one.
void rescueInto(const fs::path& databasePath, const fs::path& backup, UserDataStoreRecovery& recovery) {
  std::optional<fs::path> work;
  try {
    // Work folders of a rescue that an earlier run did not finish.
    for (const auto& entry : fs::directory_iterator(backup)) {
      if (entry.path().filename().string().starts_with(kSalvageFolderPrefix)) fs::remove_all(entry.path());
    }
    work = createPrivateFolder(backup / kSalvageFolderPrefix);
    const UserDataSalvage salvage = salvageUserData(backup / databasePath.filename(), *work);
    moveIntoPlace(salvage.database, databasePath);
    recovery.salvagedItems = salvage.items;
    // An empty file or a damaged log lost data before the rescue began; what
    // an interrupted repair saw of the old files is not known.
    recovery.complete = salvage.complete && (recovery.damage == UserDataDamage::foundInUse ||
                                             recovery.damage == UserDataDamage::foundOnOpen);
  } catch (const std::exception& error) {
    platform::logLine("user-data store: nothing could be rescued from " + (backup / databasePath.filename()).string() +
                      ": " + error.what());
  }
  if (!work) return;
  std::error_code error;
  fs::remove_all(*work, error);
  if (error) platform::logLine("user-data store: cannot remove " + work->string() + ": " + error.message());
}

// The items of a store that an earlier, interrupted repair already put in
// place.
std::int64_t countStoredItems(const fs::path& databasePath) {
  try {
    SQLite::Database database(databasePath.string(), SQLite::OPEN_READONLY);
    return database.execAndGet("SELECT count(*) FROM user_data_items").getInt64();
  } catch (const SQLite::Exception&) {
    return 0;
  }
}

}  // namespace

bool isDatabaseCorruption(const SQLite::Exception& error) {
  const int code = primaryResultCode(error);
  return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

fs::path corruptionMarkerPath(const fs::path& databasePath) { return withSuffix(databasePath, ".corrupt"); }

void noteUserDataCorruption(const UserDataStore& store, const SQLite::Exception& error) {
  if (!store.path() || !isDatabaseCorruption(error)) return;
  if (store.reportsDamageInUse()) noteUserDataDamageInUse(*store.path());
  const fs::path marker = corruptionMarkerPath(*store.path());
  // The first error is the telling one; later ones leave the marker alone.
  try {
    if (entryExists(marker)) return;
    const std::string line = base::DateTime::now().toUtc().toIso8601String() + " " +
                             std::to_string(primaryResultCode(error)) + " " + error.what();
    writeFileDurably(marker, line);
    platform::logLine("user-data store: the database is damaged (" + line +
                      "); the next start keeps the file and rescues what it can");
  } catch (const UserDataStoreError& failure) {
    // The SQLite error still reaches the caller; only the marker is missing.
    platform::logLine(std::string("user-data store: cannot leave the corruption marker: ") + failure.what());
  }
}

RecoveryJournal readRecoveryJournal(std::string_view journalText, std::string_view databaseName,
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
  const auto salvaging = journal.find("salvaging");
  if (salvaging != journal.end() && !salvaging->is_boolean()) throw invalid();
  return {.backupDirectory = name, .salvaging = salvaging != journal.end() && salvaging->get<bool>()};
}

UserDataStoreRecovery recoverCorruptUserDataStore(const fs::path& databasePath, UserDataDamage damage) {
  const fs::path journal = corruptionMarkerPath(databasePath);
  const std::string name = databasePath.filename().string();
  const fs::path folder = folderOf(databasePath);

  std::optional<fs::path> backup;
  bool resumed = false;
  bool salvaging = false;
  if (entryExists(journal)) {
    const std::string text = readWholeFile(journal);
    if (base::trimmedText(text).starts_with('{')) {
      try {
        // A repair that stopped half-way: finish it with the same folder.
        const RecoveryJournal earlier = readRecoveryJournal(text, name, journal);
        const fs::path named = folder / earlier.backupDirectory;
        std::error_code error;
        if (!fs::is_directory(named, error)) {
          throw UserDataStoreError(UserDataStoreErrorKind::recoveryBackupMissing,
                                   "Database recovery backup is missing", named);
        }
        backup = named;
        salvaging = earlier.salvaging;
        resumed = true;
      } catch (const UserDataStoreError& failure) {
        // A journal that cannot be followed is damage of its own; waiting
        // for it to become readable would keep the store shut for good. It is
        // kept in a new backup folder, and the database beside it is used as
        // it is when whole, or repaired into that folder.
        platform::logLine("user-data store: cannot follow the repair journal " + journal.string() + ": " +
                          failure.what());
        backup = createBackupFolder(databasePath);
        moveIntoPlace(journal, *backup / journal.filename());
        damage = UserDataDamage::unfollowableJournal;
        if (databaseIsWhole(databasePath)) {
          const UserDataStoreRecovery kept{.damage = damage,
                                           .backupFolder = *backup,
                                           .salvagedItems = countStoredItems(databasePath),
                                           .complete = true,
                                           .storeKept = true};
          platform::logLine("user-data store: kept the journal in " + backup->string() + "; the database is whole (" +
                            std::to_string(kept.salvagedItems) + " items) and stays in use");
          return kept;
        }
      }
    }
  }
  if (!backup) backup = createBackupFolder(databasePath);
  if (!resumed) writeJournal(journal, *backup, false);
  if (!salvaging) {
    // After an unfollowable journal the database may already be gone with
    // its folder; what is left is kept and the store starts again.
    moveStoreFilesInto(databasePath, *backup, damage != UserDataDamage::unfollowableJournal);
    // From here on, a store at the path is the rescue's own.
    writeJournal(journal, *backup, true);
  }

  UserDataStoreRecovery recovery{.damage = resumed ? UserDataDamage::interruptedRepair : damage,
                                 .backupFolder = *backup};
  if (entryExists(databasePath)) {
    recovery.salvagedItems = countStoredItems(databasePath);
  } else {
    rescueInto(databasePath, *backup, recovery);
  }
  std::error_code error;
  fs::remove(journal, error);
  if (error) throw fileSystemError("Cannot remove database recovery journal", journal, error.value());
  platform::logLine("user-data store: " + std::string(userDataDamageText(recovery.damage)) + ": moved the old files into " +
                    backup->string() + " and rescued " + std::to_string(recovery.salvagedItems) +
                    (recovery.salvagedItems == 1 ? " item" : " items") +
                    (recovery.complete ? " (all of them)" : " (some may be missing)"));
  return recovery;
}

}  // namespace orvane::user_data
