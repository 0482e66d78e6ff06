#pragma once

#include <SQLiteCpp/SQLiteCpp.h>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace orvane::geodata {

// The table "osm_tiles" (key, json, fetchedAt) of the model geometry store,
// which keeps the Overpass answers of the viewpoints layer under keys
// beginning "poi:". Stored answers do not expire. UI thread, except the
// background insert, which opens its own connection.
class OsmPoiCacheStore {
 public:
  // Opens (creating when missing, 0600 in a private folder) the store at
  // `path`; throws SQLite::Exception when the file cannot be opened as one,
  // std::runtime_error when its folder cannot be made.
  explicit OsmPoiCacheStore(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }
  // The store's own connection, for the other tables of the file (UI thread).
  SQLite::Database& connection() { return database_; }

  // The answer stored under the key; none when there is none or the read
  // fails (logged).
  std::optional<std::string> read(const std::string& key);

 private:
  std::filesystem::path path_;
  SQLite::Database database_;
};

// The process's store, "model_geometry.db" in the caches folder, opened on
// first use; none (logged) when it cannot be opened.
QCoro::Task<std::shared_ptr<OsmPoiCacheStore>> openModelGeometryStore();
// Forgets the process's store, so that the next opening reads the caches
// folder again (tests, whose folders change from test to test).
void closeModelGeometryStoreForTesting();

// Writes one answer with a connection of its own ("PRAGMA busy_timeout=5000;"),
// closed also when the insert fails; a failure is passed on.
void insertOsmPoiCacheRow(const std::filesystem::path& path, const std::string& key, const std::string& answer,
                          std::int64_t fetchedAtMs);

// insertOsmPoiCacheRow in a short-lived background worker; completes when
// the worker has finished, passing its failure on.
QCoro::Task<> storeOsmPoiAnswerInBackground(std::filesystem::path path, std::string key, std::string answer,
                                            std::int64_t fetchedAtMs);

}  // namespace orvane::geodata
