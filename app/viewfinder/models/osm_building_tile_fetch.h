#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/shared_completer.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/models/core/footprint_prisms.h"
#include "viewfinder/models/core/osm_building_tiles.h"

namespace orvane::geodata {
class OsmPoiCacheStore;
}

namespace orvane::viewfinder {

// The body of a tile being fetched: its text, or none when the fetch brought
// nothing. Every load that needs the tile waits on the same one.
using PendingOsmTile = platform::SharedCompleter<std::optional<std::string>>;

// The process's fetches in flight, by tile key ("osm3:full:..." or
// "osm3:tall:..."): an entry lives from its registration until the batch that
// carries the tile settles, also when the request fails. UI loop only.
std::map<std::string, PendingOsmTile>& osmTilesInFlight();

// Rises by one after background fetches brought tile bodies, so a page may
// load its buildings again.
platform::ValueNotifier<int>& osmTileRevision();

// Forgets the fetches in flight and puts the revision back to 0 (tests).
void resetOsmTileFetchForTesting();

// One Overpass request for the batch: the answer split into a body per tile,
// the bodies stored in `store` when there is one (a failed write is logged
// "[building-cache] OSM tile write failed: " and otherwise ignored), then
// every tile's key removed from osmTilesInFlight and its entry of `pending`
// completed with its body, or with none when the request failed or its answer
// could not be read (logged, naming the tiles). True when a body resulted.
QCoro::Task<bool> fetchOsmTileBatch(std::vector<OsmBuildingTile> tiles, std::map<std::string, PendingOsmTile> pending,
                                    std::shared_ptr<geodata::OsmPoiCacheStore> store);

// Fetches the batches one after another without being awaited, and raises
// osmTileRevision by one at the end when any of them brought a body.
void fetchTallTileBatchesInBackground(std::vector<std::vector<OsmBuildingTile>> batches,
                                      std::map<std::string, PendingOsmTile> pending,
                                      std::shared_ptr<geodata::OsmPoiCacheStore> store);

// The footprints of the bodies (tile key, body), read off the interface loop;
// a body that cannot be read is left out and logged with its key.
QCoro::Task<std::vector<FootprintPolygon>> parseOsmFootprints(std::vector<std::pair<std::string, std::string>> bodies);

}  // namespace orvane::viewfinder
