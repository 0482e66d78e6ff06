#include "user_data/store/user_data_store_opening.h"

#include <SQLiteCpp/Database.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "user_data/store/open_failure_description.h"
#include "user_data/store/user_data_corruption.h"
#include "user_data/store/user_data_schema.h"
#include "user_data/store/user_data_store_error.h"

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
  const bool inMemory = isInMemory(path);
  if (!inMemory) {
    std::error_code error;
    if (fs::exists(corruptionMarkerPath(path), error)) recoverCorruptUserDataStore(path);
  }
  try {
    return openAndPrepareUserDataStore(path);
  } catch (const SQLite::Exception& error) {
    if (inMemory || !isCorruptionError(error)) throw;
  }
  recoverCorruptUserDataStore(path);
  return openAndPrepareUserDataStore(path);
}

UserDataStore openAndPrepareUserDataStore(const fs::path& path) {
  const bool inMemory = isInMemory(path);
  UserDataStore store(openConnection(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE),
                      inMemory ? std::nullopt : std::optional<fs::path>(path));
  // On failure the store goes out of scope, which closes the new connection.
  ensureUserDataSchema(store);
  return store;
}

UserDataStore openWorkerUserDataStore(const fs::path& path) {
  auto connection = openConnection(path, SQLite::OPEN_READWRITE);
  connection->exec("PRAGMA busy_timeout = " + std::to_string(kWorkerBusyTimeoutMs));
  return UserDataStore(std::move(connection), isInMemory(path) ? std::nullopt : std::optional<fs::path>(path));
}

}  // namespace orvane::user_data
