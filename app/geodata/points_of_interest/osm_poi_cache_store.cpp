/*
 * Opens the SQLite file that caches answers, reads from it over one long-lived connection, and
 * inserts over short-lived connections on a background worker. Every opening here goes through one
 * helper that prepares the folder, file modes, busy timeout and table. The process shares a single
 * store, and its first opening is also the only attempt until the testing reset.
 */
#include "geodata/points_of_interest/osm_poi_cache_store.h"

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/private_database_files.h"

namespace orvane::geodata {
namespace {

// The primary key on key is what makes INSERT OR REPLACE overwrite an earlier answer instead of
// adding a second row.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS osm_tiles (key TEXT PRIMARY KEY, json TEXT NOT NULL, fetchedAt INTEGER NOT NULL);";

// A null store with tried set means that opening failed; with tried unset, it means that nobody
// has asked yet.
struct ProcessStore {
  std::shared_ptr<OsmPoiCacheStore> store;
  bool tried = false;
};

ProcessStore& processStore() {
  static ProcessStore process;
  return process;
}

// A connection to the store's file, which only this user may read: it tells
// where the user looked.
SQLite::Database openPrivateDatabase(const std::filesystem::path& path) {
  // The folder must come first, because SQLite creates a missing file but not its parent folder.
  platform::ensurePrivateDirectory(path.parent_path());
  platform::restrictDatabaseFileModes(path, "[osm poi]");
  SQLite::Database database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // Waits up to five seconds for another connection's lock, such as that of a background insert,
  // before failing with a busy error.
  database.exec("PRAGMA busy_timeout=5000;");
  database.exec(kCreateTable);
  // The file SQLite made.
  platform::restrictDatabaseFileModes(path, "[osm poi]");
  return database;
}

}  // namespace

// Relies on path_ being declared before database_: members are initialised in declaration order,
// and the opening reads path_.
OsmPoiCacheStore::OsmPoiCacheStore(std::filesystem::path path)
    : path_(std::move(path)), database_(openPrivateDatabase(path_)) {}

// A failed read looks like a missing row to the caller; the log tells them apart.
std::optional<std::string> OsmPoiCacheStore::read(const std::string& key) {
  try {
    SQLite::Statement query(database_, "SELECT json FROM osm_tiles WHERE key = ?;");
    query.bind(1, key);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
  } catch (const SQLite::Exception& error) {
    platform::logLine(std::string("[osm poi] reading the cached answer ") + key + " failed: " + error.what());
    return std::nullopt;
  }
}

QCoro::Task<std::shared_ptr<OsmPoiCacheStore>> openModelGeometryStore() {
  // Binds by reference, so the assignments below change the static itself.
  auto& [store, tried] = processStore();
  if (!tried) {
    // Set before the attempt, so a failed opening is not repeated, or logged again, on each later
    // call.
    tried = true;
    const std::filesystem::path path = platform::cachesDirectory() / "model_geometry.db";
    try {
      store = std::make_shared<OsmPoiCacheStore>(path);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[osm poi] the model geometry store ") + path.string() +
                        " cannot be opened: " + error.what());
    }
  }
  // A copy: QCoro's co_return of an lvalue moves from it, which would empty the static.
  std::shared_ptr<OsmPoiCacheStore> shared = store;
  co_return shared;
}

// Callers still holding the shared pointer keep the old store and its connection open.
void closeModelGeometryStoreForTesting() { processStore() = {}; }

// Creates the file and table when missing, so it does not depend on the process's store having
// been opened.
void insertOsmPoiCacheRow(const std::filesystem::path& path, const std::string& key, const std::string& answer,
                          std::int64_t fetchedAtMs) {
  // The connection closes when it goes out of scope, also after a failure.
  SQLite::Database connection = openPrivateDatabase(path);
  SQLite::Statement insert(connection, "INSERT OR REPLACE INTO osm_tiles (key, json, fetchedAt) VALUES (?, ?, ?);");
  insert.bind(1, key);
  insert.bind(2, answer);
  insert.bind(3, fetchedAtMs);
  insert.exec();
}

QCoro::Task<> storeOsmPoiAnswerInBackground(std::filesystem::path path, std::string key, std::string answer,
                                            std::int64_t fetchedAtMs) {
  co_await platform::runInBackground([path = std::move(path), key = std::move(key), answer = std::move(answer),
                                      fetchedAtMs] { insertOsmPoiCacheRow(path, key, answer, fetchedAtMs); });
}

}  // namespace orvane::geodata
