/*
 * Gathers the raw bodies of the building tiles that cover a box and parses them together into
 * footprints. Each tile is looked up in the store, then among the tiles in flight, and is
 * otherwise queued for a fetch. New fetches are registered as in flight before the first request
 * goes out, so overlapping loads can share them. The call waits for full tiles only; tall-only
 * tiles that are not stored yet are absent from this result.
 */
#include "viewfinder/scene_loading/osm_building_footprints.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "geodata/points_of_interest/osm_building_tile_rows.h"
#include "viewfinder/models/core/osm_building_tiles.h"
#include "viewfinder/models/osm_building_tile_fetch.h"

namespace orvane::viewfinder {
namespace {

// Near tiles per request keep the wait short; far tiles ask for tall
// buildings only, so more of them fit one answer.
constexpr std::size_t kFullTilesPerRequest = 4;
constexpr std::size_t kTallTilesPerRequest = 16;

// Cuts the list into runs of at most size tiles, in order: 18 tiles in fours give 4, 4, 4, 4 and
// 2. An empty list gives no batches.
std::vector<std::vector<OsmBuildingTile>> inBatches(const std::vector<OsmBuildingTile>& tiles, std::size_t size) {
  std::vector<std::vector<OsmBuildingTile>> batches;
  for (std::size_t first = 0; first < tiles.size(); first += size) {
    batches.emplace_back(tiles.begin() + static_cast<std::ptrdiff_t>(first),
                         tiles.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, tiles.size())));
  }
  return batches;
}

}  // namespace

QCoro::Task<std::vector<FootprintPolygon>> loadOsmBuildingFootprints(std::shared_ptr<geodata::OsmPoiCacheStore> store,
                                                                     double north, double east, double south,
                                                                     double west, double cameraLatitude,
                                                                     double cameraLongitude) {
  const std::vector<OsmBuildingTile> tiles = osmTilesForBox(north, east, south, west, cameraLatitude, cameraLongitude);
  if (tiles.empty()) co_return std::vector<FootprintPolygon>{};

  std::map<std::string, std::string> stored;
  if (store) {
    std::vector<std::string> keys;
    for (const OsmBuildingTile& tile : tiles) {
      keys.push_back(osmFullTileKey(tile.x, tile.y));
      // A far tile is asked for under both keys, since either body will do.
      if (!tile.full) keys.push_back(osmTallTileKey(tile.x, tile.y));
    }
    stored = co_await geodata::readOsmTileBodies(store, std::move(keys));
  }

  std::vector<std::pair<std::string, std::string>> bodies;
  std::vector<OsmBuildingTile> fullFetches, tallFetches;
  std::vector<std::pair<std::string, PendingOsmTile>> waits;
  const auto& inFlight = osmTilesInFlight();
  for (const OsmBuildingTile& tile : tiles) {
    // A full body serves a tile that needs only the tall buildings; never the other way round.
    const std::string fullKey = osmFullTileKey(tile.x, tile.y);
    auto found = stored.find(fullKey);
    if (found == stored.end() && !tile.full) found = stored.find(osmTallTileKey(tile.x, tile.y));
    if (found != stored.end()) {
      bodies.emplace_back(found->first, std::move(found->second));
      continue;
    }
    // From this lookup to the registration below nothing suspends, so no other load on this thread
    // can claim the same tile in between.
    const std::string ownKey = osmTileKey(tile);
    auto pending = inFlight.find(ownKey);
    if (pending == inFlight.end() && !tile.full) pending = inFlight.find(fullKey);
    if (pending == inFlight.end()) {
      (tile.full ? fullFetches : tallFetches).push_back(tile);
    } else if (tile.full) {
      // Waited for under its own key, which is the full key for a near tile.
      waits.emplace_back(ownKey, pending->second);
    }
    // A far tile in flight is neither waited for nor fetched again: the next load finds it stored.
  }

  const auto fullBatches = inBatches(fullFetches, kFullTilesPerRequest);
  const auto tallBatches = inBatches(tallFetches, kTallTilesPerRequest);
  std::map<std::string, PendingOsmTile> completers;
  for (const auto* batches : {&fullBatches, &tallBatches}) {
    for (const auto& batch : *batches) {
      for (const OsmBuildingTile& tile : batch) {
        const std::string key = osmTileKey(tile);
        // The copies in the shared map, the completers and the waits stand for one pending body,
        // so completing one of them serves every waiter.
        PendingOsmTile body;
        osmTilesInFlight()[key] = body;
        completers[key] = body;
        if (tile.full) waits.emplace_back(key, body);
      }
    }
  }

  // Near batches run one after another, and the far ones start only after the last of them, so
  // they do not compete with the requests this load waits for.
  for (const auto& batch : fullBatches) co_await fetchOsmTileBatch(batch, completers, store);
  if (!tallBatches.empty()) fetchTallTileBatchesInBackground(tallBatches, completers, store);

  for (const auto& [key, pending] : waits) {
    // A tile that ended without a body, or with an empty one, is left out and the remaining tiles
    // still count.
    if (std::optional<std::string> body = co_await pending.wait(); body && !body->empty()) {
      bodies.emplace_back(key, std::move(*body));
    }
  }
  if (bodies.empty()) co_return std::vector<FootprintPolygon>{};
  co_return co_await parseOsmFootprints(std::move(bodies));
}

}  // namespace orvane::viewfinder
