/*
 * Reads and writes batches of tile bodies in the osm_tiles table, each batch on a background
 * worker with its own SQLite connection. Workers get copies of the path and data, so they never
 * touch the store object or its connection. Reading turns a failure into an empty result, whereas
 * writing lets it reach the caller.
 */
#include "geodata/points_of_interest/osm_building_tile_rows.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <utility>

#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

// SQLite's default limit on bound parameters is far above this; groups keep
// each statement small.
constexpr std::size_t kKeysPerRead = 100;

// Keys without a row are simply missing from the result. Keys are asked for in groups, so 250 keys
// become three statements of 100, 100 and 50. A missing file or table throws, since a read-only
// connection creates neither.
std::map<std::string, std::string> readRows(const std::filesystem::path& path, const std::vector<std::string>& keys) {
  SQLite::Database connection(path.string(), SQLite::OPEN_READONLY);
  connection.exec("PRAGMA busy_timeout=5000;");
  std::map<std::string, std::string> bodies;
  for (std::size_t first = 0; first < keys.size(); first += kKeysPerRead) {
    const std::size_t count = std::min(kKeysPerRead, keys.size() - first);
    std::string sql = "SELECT key, json FROM osm_tiles WHERE key IN (";
    // Three keys give "?,?,?". Only the placeholders are built into the SQL; the keys themselves
    // are bound.
    for (std::size_t i = 0; i < count; ++i) sql += i == 0 ? "?" : ",?";
    SQLite::Statement query(connection, sql + ");");
    for (std::size_t i = 0; i < count; ++i) query.bind(static_cast<int>(i + 1), keys[first + i]);
    while (query.executeStep()) bodies[query.getColumn(0).getString()] = query.getColumn(1).getString();
  }
  return bodies;
}

}  // namespace

QCoro::Task<std::map<std::string, std::string>> readOsmTileBodies(std::shared_ptr<OsmPoiCacheStore> store,
                                                                  std::vector<std::string> keys) {
  if (!store || keys.empty()) co_return std::map<std::string, std::string>{};
  try {
    // Awaited inside the try block, so that an exception from the worker is caught here.
    co_return co_await platform::runInBackground(
        [path = store->path(), keys = std::move(keys)] { return readRows(path, keys); });
  } catch (const std::exception& error) {
    platform::logLine(std::string("[viewfinder] OSM tile read failed: ") + error.what());
  }
  co_return std::map<std::string, std::string>{};
}

QCoro::Task<> writeOsmTileBodies(std::filesystem::path path, std::map<std::string, std::string> bodies,
                                 std::int64_t fetchedAtMs) {
  if (bodies.empty()) co_return;
  co_await platform::runInBackground([path = std::move(path), bodies = std::move(bodies), fetchedAtMs] {
    // Without OPEN_CREATE the file must already exist, and the table too, as it is not created
    // here.
    SQLite::Database connection(path.string(), SQLite::OPEN_READWRITE);
    connection.exec("PRAGMA busy_timeout=5000;");
    // Rolls back in its destructor unless commit was reached, so a failing row undoes the ones
    // before it.
    SQLite::Transaction transaction(connection);
    SQLite::Statement insert(connection, "INSERT OR REPLACE INTO osm_tiles (key, json, fetchedAt) VALUES (?, ?, ?);");
    for (const auto& [key, body] : bodies) {
      insert.bind(1, key);
      insert.bind(2, body);
      insert.bind(3, fetchedAtMs);
      insert.exec();
      // SQLite refuses new bindings on a statement that has been stepped until it is reset.
      insert.reset();
    }
    transaction.commit();
  });
}

}  // namespace orvane::geodata
