#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvane::geodata {

class OsmPoiCacheStore;

// The OSM building tile bodies kept in the "osm_tiles" table of the model
// geometry store under their "osm3:..." keys, beside the viewpoints' rows.
// Each call opens a connection of its own in a short-lived background worker,
// so the interface loop never waits on the disk.

// Key to body for those of `keys` the store holds; a failed read is logged
// ("[viewfinder] OSM tile read failed: ") and gives the empty map, as do no keys.
QCoro::Task<std::map<std::string, std::string>> readOsmTileBodies(std::shared_ptr<OsmPoiCacheStore> store,
                                                                  std::vector<std::string> keys);

// Stores every body under its key (one transaction, replacing older rows),
// stamped `fetchedAtMs`; a failure is passed on and nothing is written.
QCoro::Task<> writeOsmTileBodies(std::filesystem::path path, std::map<std::string, std::string> bodies,
                                 std::int64_t fetchedAtMs);

}  // namespace orvane::geodata
