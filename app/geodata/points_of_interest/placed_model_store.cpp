/*
 * Stores model blobs in a placed_models table inside the same database file as the cached answers.
 * Reads run on the store's own connection and first ask for sizes, so that blobs beyond a byte
 * budget are reported as deferred without being loaded. Writes go to a background worker with a
 * separate connection and one transaction per batch. Both entry points log SQLite errors instead
 * of passing them on.
 */
#include "geodata/points_of_interest/placed_model_store.h"

#include <algorithm>
#include <chrono>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS placed_models (key TEXT PRIMARY KEY, blob BLOB NOT NULL, updatedAt INTEGER NOT NULL);";
constexpr std::size_t kKeysPerRead = 100;

std::string placeholders(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ",?";
  return text;
}

void bindKeys(SQLite::Statement& query, const std::vector<std::string>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) query.bind(static_cast<int>(i + 1), keys[i]);
}

// Asks SQLite for lengths only, so no blob is copied just to decide whether it fits. Keys without
// a row do not appear.
std::vector<std::pair<std::string, std::size_t>> blobSizes(SQLite::Database& connection,
                                                           const std::vector<std::string>& keys) {
  SQLite::Statement query(
      connection, "SELECT key, length(blob) FROM placed_models WHERE key IN (" + placeholders(keys.size()) + ");");
  bindKeys(query, keys);
  std::vector<std::pair<std::string, std::size_t>> sizes;
  while (query.executeStep()) {
    sizes.emplace_back(query.getColumn(0).getString(), static_cast<std::size_t>(query.getColumn(1).getInt64()));
  }
  // In the order asked, so that the budget favours the first keys.
  std::ranges::sort(sizes, {}, [&](const auto& entry) { return std::ranges::find(keys, entry.first) - keys.begin(); });
  return sizes;
}

// Adds to the map given, so results from several groups gather in one place.
void readBlobs(SQLite::Database& connection, const std::vector<std::string>& keys,
               std::map<std::string, std::string>& blobs) {
  if (keys.empty()) return;
  SQLite::Statement query(connection,
                          "SELECT key, blob FROM placed_models WHERE key IN (" + placeholders(keys.size()) + ");");
  bindKeys(query, keys);
  while (query.executeStep()) {
    const SQLite::Column blob = query.getColumn(1);
    // Copied with an explicit length because a blob may contain zero bytes, and SQLite's pointer
    // is valid only until the next step.
    blobs[query.getColumn(0).getString()] =
        std::string(static_cast<const char*>(blob.getBlob()), static_cast<std::size_t>(blob.getBytes()));
  }
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Keys with no row end up in neither blobs nor deferred, which lets a caller tell "not stored"
// from "ask again later".
PlacedModelBlobs readPlacedModelBlobs(OsmPoiCacheStore& store, const std::vector<std::string>& keys,
                                      std::size_t budgetBytes) {
  PlacedModelBlobs result;
  if (keys.empty()) return result;
  try {
    // The store's opening creates only osm_tiles, so this table may not exist yet.
    store.connection().exec(kCreateTable);
    // Counts across all groups, so the budget applies to the whole call and not to each hundred
    // keys.
    std::size_t total = 0;
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerRead) {
      const std::vector<std::string> group(
          keys.begin() + static_cast<std::ptrdiff_t>(first),
          keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), first + kKeysPerRead)));
      std::vector<std::string> toRead;
      for (const auto& [key, size] : blobSizes(store.connection(), group)) {
        // The first blob found is read even if it alone exceeds the budget; otherwise an oversized
        // one would be deferred on every call.
        const bool anyRead = !result.blobs.empty() || !toRead.empty();
        // A deferred blob does not end the search. With a budget of 10 and sizes 6, 7 and 3, the
        // first is taken, the second would make 13 and is deferred, and the third makes 9 and is
        // taken.
        if (anyRead && total + size > budgetBytes) {
          result.deferred.insert(key);
          continue;
        }
        total += size;
        toRead.push_back(key);
      }
      readBlobs(store.connection(), toRead, result.blobs);
    }
  } catch (const SQLite::Exception& error) {
    platform::logLine(std::string("[placed-model-store] read failed: ") + error.what());
    // Drops what earlier groups had read, so a failed call never returns a partial result.
    return {};
  }
  return result;
}

// Needs an existing file, since the connection does not create one, but makes the table itself.
// Errors are thrown, and the uncommitted transaction then rolls back the whole batch.
void insertPlacedModelRows(const std::filesystem::path& path, const std::map<std::string, std::string>& blobs,
                           std::int64_t updatedAtMs) {
  SQLite::Database connection(path.string(), SQLite::OPEN_READWRITE);
  connection.exec("PRAGMA busy_timeout=15000;");
  connection.exec(kCreateTable);
  SQLite::Transaction transaction(connection);
  SQLite::Statement insert(connection, "INSERT OR REPLACE INTO placed_models (key, blob, updatedAt) VALUES (?, ?, ?);");
  for (const auto& [key, bytes] : blobs) {
    insert.bind(1, key);
    // The void pointer selects the blob binding, which takes the length and keeps zero bytes.
    insert.bind(2, static_cast<const void*>(bytes.data()), static_cast<int>(bytes.size()));
    insert.bind(3, updatedAtMs);
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

QCoro::Task<> writePlacedModelBlobs(OsmPoiCacheStore& store, std::map<std::string, std::string> blobs) {
  if (blobs.empty()) co_return;
  try {
    // The worker gets its own copy of the path and the moved blobs, and nowMs runs there, so the
    // stamp is the time of writing rather than of the call.
    co_await platform::runInBackground(
        [path = store.path(), blobs = std::move(blobs)] { insertPlacedModelRows(path, blobs, nowMs()); });
  } catch (const SQLite::Exception& error) {
    platform::logLine(std::string("[placed-model-store] write failed: ") + error.what());
  }
}

}  // namespace orvane::geodata
