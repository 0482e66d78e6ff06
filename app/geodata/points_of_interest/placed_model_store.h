#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geodata/points_of_interest/osm_poi_cache_store.h"

namespace orvane::geodata {

// The table "placed_models" (key TEXT PRIMARY KEY, blob BLOB NOT NULL,
// updatedAt INTEGER NOT NULL) of the model geometry store: the viewfinder's
// prepared model blobs and clip bundles by their preparation keys, updatedAt
// in milliseconds since 1970 UTC.

// The read budget of one bulk read: 64 MiB.
inline constexpr std::size_t kPlacedModelReadBudgetBytes = 64u << 20;

// What a bulk read found: blobs by key, and the keys present in the table
// whose blobs the read budget left unread (read them one by one later).
struct PlacedModelBlobs {
  std::map<std::string, std::string> blobs;
  std::set<std::string> deferred;
};

// Reads the blobs of `keys` (absent keys are left out) in groups of 100 keys
// on the store's own connection. Once one blob is read, a blob that would
// take the total past `budgetBytes` is not read and its key is deferred.
// On an error logs "[placed-model-store] read failed: " with it and answers
// an empty result. UI thread.
PlacedModelBlobs readPlacedModelBlobs(OsmPoiCacheStore& store, const std::vector<std::string>& keys,
                                      std::size_t budgetBytes = kPlacedModelReadBudgetBytes);

// Writes the entries (replacing earlier blobs of their keys) in one
// transaction, with a connection of its own in a short-lived background
// worker; nothing for an empty map. A failure writes nothing, is logged
// "[placed-model-store] write failed: " with the error and ends the task
// normally, since nobody waits for these writes.
QCoro::Task<> writePlacedModelBlobs(OsmPoiCacheStore& store, std::map<std::string, std::string> blobs);

// The blocking write of writePlacedModelBlobs, stamped `updatedAtMs`; throws
// the SQLite::Exception of a failed step. Any thread.
void insertPlacedModelRows(const std::filesystem::path& path, const std::map<std::string, std::string>& blobs,
                           std::int64_t updatedAtMs);

}  // namespace orvane::geodata
