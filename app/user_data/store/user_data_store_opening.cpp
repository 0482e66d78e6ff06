#include "user_data/store/user_data_store_opening.h"

#include <SQLiteCpp/Database.h>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/private_database_files.h"
#include "user_data/store/core/write_ahead_log_check.h"
#include "user_data/store/open_failure_description.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_schema.h"
#include "user_data/store/user_data_store_error.h"
#include "user_data/store/user_data_store_files.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kSqliteCannotOpen = 14;
constexpr int kWorkerBusyTimeoutMs = 2000;

bool isInMemory(const fs::path& path) { return path.native() == kInMemoryUserDataPath; }

std::unique_ptr<SQLite::Database> openConnection(const fs::path& path, int flags) {
  try {
    return std::make_unique<SQLite::Database>(path.string(), flags);
  } catch (const SQLite::Exception& error) {
    if (primaryResultCode(error) != kSqliteCannotOpen) throw;
    throw UserDataStoreError(UserDataStoreErrorKind::cannotOpen, describeOpenFailure(path, error), path);
  }
}

// What is wrong with the store's files before SQLite opens them, if anything.
// A first start finds no file at all; a file of 0 bytes is what remains when
// the database was lost, since this system never leaves one (a new store is
// made under another name and moved into place).
std::optional<UserDataDamage> damageBeforeOpening(const fs::path& path) {
  const fs::path marker = corruptionMarkerPath(path);
  if (entryExists(marker)) return UserDataDamage::foundInUse;
  std::error_code error;
  if (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error) return UserDataDamage::emptyFile;
  std::ifstream log(withSuffix(path, "-wal"), std::ios::binary);
  if (log && checkWriteAheadLog(log) == WriteAheadLogState::damaged) return UserDataDamage::damagedLog;
  return std::nullopt;
}

// A new store at `path`, where nothing stands: prepared under another name
// and moved into place, so that the path never holds a file that is not yet
// a database.
UserDataStore createUserDataStore(const fs::path& path) {
  const fs::path temporary = createPrivateFile(withSuffix(path, ".new-"));
  try {
    {
      UserDataStore fresh(openConnection(temporary, SQLite::OPEN_READWRITE), std::nullopt);
      ensureUserDataSchema(fresh);
    }  // closing writes the log into the file and removes it
    moveIntoPlace(temporary, path);
  } catch (...) {
    std::error_code ignored;
    for (const std::string_view suffix : kStoreFileSuffixes) fs::remove(withSuffix(temporary, suffix), ignored);
    throw;
  }
  return openAndPrepareUserDataStore(path);
}

UserDataStore openOrCreateUserDataStore(const fs::path& path) {
  std::error_code error;
  // Without its folder SQLite's own open tells what stands where.
  if (!entryExists(path) && fs::is_directory(folderOf(path), error)) return createUserDataStore(path);
  return openAndPrepareUserDataStore(path);
}

}  // namespace

fs::path userDataDatabasePath() {
  try {
    return platform::supportDirectory() / "orvane_user_data.db";
  } catch (const std::runtime_error&) {
    throw UserDataStoreError(UserDataStoreErrorKind::noSupportDirectory, "Unable to get application support directory");
  }
}

QCoro::Task<UserDataStore> openUserDataStore() {
  const fs::path path = userDataDatabasePath();
  auto open = [path] { return openUserDataStoreAt(path); };
  co_return co_await platform::runInBackground(std::move(open));
}

UserDataStore openUserDataStoreAt(const fs::path& path) {
  if (isInMemory(path)) return openAndPrepareUserDataStore(path);
  std::optional<UserDataStoreRecovery> recovery;
  if (const auto damage = damageBeforeOpening(path)) recovery = recoverCorruptUserDataStore(path, *damage);
  // Damage an earlier connection of this process met is what the marker
  // just had repaired.
  forgetUserDataDamageInUse(path);
  std::optional<UserDataStore> store;
  try {
    store = openOrCreateUserDataStore(path);
  } catch (const SQLite::Exception& error) {
    if (!isDatabaseCorruption(error)) throw;
    recovery = recoverCorruptUserDataStore(path, UserDataDamage::foundOnOpen);
    store = openOrCreateUserDataStore(path);
  }
  store->setRecovery(std::move(recovery));
  store->reportDamageInUse();
  return std::move(*store);
}

UserDataStore openAndPrepareUserDataStore(const fs::path& path) {
  const bool inMemory = isInMemory(path);
  if (!inMemory && entryExists(path)) platform::restrictDatabaseFileModes(path, "user-data store");
  UserDataStore store(openConnection(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE),
                      inMemory ? std::nullopt : std::optional<fs::path>(path));
  // Every write of an item runs triggers, so SQLite keeps the pages it
  // changes in a statement journal until the statement ends; in a file that
  // cost some ten writes per item, the larger part of a batch save.
  executeUserData(store, "PRAGMA temp_store = MEMORY");
  // A batch of new items lands all over the store's indexes; with SQLite's
  // 2 MiB of pages it read most of them back from the file on every batch
  // of a large store. 16 MiB, taken as pages are used.
  executeUserData(store, "PRAGMA cache_size = -16384");
  // On failure the store goes out of scope, which closes the new connection.
  ensureUserDataSchema(store);
  // The log and its index, made by the opening, and a file SQLite created.
  if (!inMemory) platform::restrictDatabaseFileModes(path, "user-data store");
  return store;
}

UserDataStore openWorkerUserDataStore(const fs::path& path) {
  auto connection = openConnection(path, SQLite::OPEN_READWRITE);
  connection->exec("PRAGMA busy_timeout = " + std::to_string(kWorkerBusyTimeoutMs));
  UserDataStore store(std::move(connection), isInMemory(path) ? std::nullopt : std::optional<fs::path>(path));
  store.reportDamageInUse();
  return store;
}

}  // namespace orvane::user_data
