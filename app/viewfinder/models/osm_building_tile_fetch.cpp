/*
 * Fetches building tiles from Overpass in batches, stores their texts, hands them to the loads
 * waiting for them and reads footprints out of them. The tiles in flight and the revision number
 * are shared by the whole process. A fetch takes each tile's key out of the shared map and
 * completes its waiting entry whether or not the request worked, so no load hangs on a failure.
 * Background batches run one at a time and raise the revision at most once, after the last.
 */
#include "viewfinder/models/osm_building_tile_fetch.h"

#include <chrono>
#include <exception>

#include "geodata/points_of_interest/osm_building_tile_rows.h"
#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "geodata/points_of_interest/overpass_client.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/models/core/osm_building_answer.h"

namespace orvane::viewfinder {
namespace {

struct TileFetchState {
  std::map<std::string, PendingOsmTile> inFlight;
  platform::ValueNotifier<int> revision{0};
};

// The state is made on first use and lasts until the process ends; both accessors below hand out
// references into it.
TileFetchState& tileFetchState() {
  static TileFetchState state;
  return state;
}

// "Overpass answer for osm3:full:350:2300 and 3 more tiles".
std::string answerSource(const std::vector<OsmBuildingTile>& tiles) {
  std::string source = "Overpass answer for " + (tiles.empty() ? std::string("no tile") : osmTileKey(tiles.front()));
  if (tiles.size() > 1) source += " and " + std::to_string(tiles.size() - 1) + " more tiles";
  return source;
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The arguments are taken by value because the coroutine runs on after its caller has returned,
// when references would dangle.
QCoro::Task<> fetchBatchesOneByOne(std::vector<std::vector<OsmBuildingTile>> batches,
                                   std::map<std::string, PendingOsmTile> pending,
                                   std::shared_ptr<geodata::OsmPoiCacheStore> store) {
  bool brought = false;
  for (std::vector<OsmBuildingTile>& batch : batches) {
    // The fetch stands left of the || so that it runs for every batch. The other way round, the
    // first success would skip all later batches.
    brought = co_await fetchOsmTileBatch(std::move(batch), pending, store) || brought;
  }
  if (brought) osmTileRevision().setValue(osmTileRevision().value() + 1);
}

}  // namespace

std::map<std::string, PendingOsmTile>& osmTilesInFlight() { return tileFetchState().inFlight; }

platform::ValueNotifier<int>& osmTileRevision() { return tileFetchState().revision; }

void resetOsmTileFetchForTesting() {
  osmTilesInFlight().clear();
  osmTileRevision().setValue(0);
}

QCoro::Task<bool> fetchOsmTileBatch(std::vector<OsmBuildingTile> tiles, std::map<std::string, PendingOsmTile> pending,
                                    std::shared_ptr<geodata::OsmPoiCacheStore> store) {
  const std::string source = answerSource(tiles);
  std::map<std::string, std::string> bodies;
  // Whatever fails, every tile is settled below: a load waits on each.
  try {
    const std::optional<std::string> answer = co_await geodata::postOverpassQuery(osmTileBatchQuery(tiles));
    // No answer, an empty one and an exception all leave the bodies empty, and every tile then
    // completes with none.
    if (answer && !answer->empty()) bodies = splitOsmBuildingAnswer(*answer, tiles, source);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[viewfinder] ") + error.what());
  }
  if (store && !bodies.empty()) {
    // A failed write leaves the bodies in memory, so the waiting loads still get their text.
    try {
      co_await geodata::writeOsmTileBodies(store->path(), bodies, nowMs());
    } catch (const std::exception& error) {
      platform::logLine(std::string("[building-cache] OSM tile write failed: ") + error.what());
    }
  }
  for (const OsmBuildingTile& tile : tiles) {
    const std::string key = osmTileKey(tile);
    // The key goes before the entry completes, so code woken by the completion no longer finds
    // this tile in flight.
    osmTilesInFlight().erase(key);
    const auto waiting = pending.find(key);
    // Tiles nobody waits for, and entries completed already, are passed over, so none is completed
    // twice.
    if (waiting == pending.end() || waiting->second.isCompleted()) continue;
    const auto body = bodies.find(key);
    waiting->second.complete(body == bodies.end() ? std::nullopt : std::optional<std::string>(body->second));
  }
  co_return !bodies.empty();
}

void fetchTallTileBatchesInBackground(std::vector<std::vector<OsmBuildingTile>> batches,
                                      std::map<std::string, PendingOsmTile> pending,
                                      std::shared_ptr<geodata::OsmPoiCacheStore> store) {
  platform::runDetached(fetchBatchesOneByOne(std::move(batches), std::move(pending), std::move(store)));
}

QCoro::Task<std::vector<FootprintPolygon>> parseOsmFootprints(std::vector<std::pair<std::string, std::string>> bodies) {
  struct Parsed {
    std::vector<FootprintPolygon> footprints;
    std::vector<std::string> problems;
  };
  // The task owns the bodies it reads. Problems are gathered as text and logged after the wait,
  // outside the background task.
  Parsed parsed = co_await platform::runInBackground([bodies = std::move(bodies)] {
    Parsed out;
    for (const auto& [key, body] : bodies) {
      // Each body has its own try, so an unreadable one costs only its own footprints.
      try {
        std::vector<FootprintPolygon> footprints = readOsmFootprints(body, "OSM tile body " + key);
        out.footprints.insert(out.footprints.end(), std::make_move_iterator(footprints.begin()),
                              std::make_move_iterator(footprints.end()));
      } catch (const OsmBuildingAnswerError& error) {
        out.problems.emplace_back(error.what());
      }
    }
    return out;
  });
  for (const std::string& problem : parsed.problems) platform::logLine("[viewfinder] " + problem);
  co_return std::move(parsed.footprints);
}

}  // namespace orvane::viewfinder
