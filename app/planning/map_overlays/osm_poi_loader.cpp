/*
 * Answers a box of the map with its POIs, from the cache store if it can and from Overpass
 * otherwise. The box is snapped first, and both the cache key and the query come from the snapped
 * box, so a stored answer covers all that its key stands for.
 */
#include "planning/map_overlays/osm_poi_loader.h"

#include <chrono>
#include <utility>

#include "geodata/points_of_interest/overpass_client.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// Runs detached, so it takes its arguments by value and catches failures itself, as no caller
// waits for them. The key is not moved because the log line needs it.
QCoro::Task<> storeLogged(std::filesystem::path path, std::string key, std::string answer, std::int64_t ms) {
  try {
    co_await geodata::storeOsmPoiAnswerInBackground(std::move(path), key, std::move(answer), ms);
  } catch (const std::exception& error) {
    platform::logLine("[osm poi] storing the answer " + key + " failed: " + error.what());
  }
}

}  // namespace

QCoro::Task<std::vector<OsmPoi>> loadOsmPoisForBox(std::shared_ptr<geodata::OsmPoiCacheStore> store, OsmPoiBox box) {
  const OsmPoiBox snapped = snapOsmPoiBox(box);
  const std::string key = osmPoiCacheKey(snapped);
  std::optional<std::string> answer = store ? store->read(key) : std::nullopt;
  if (!answer) {
    answer = co_await geodata::postOverpassQuery(buildOsmPoiQuery(snapped.south, snapped.north, snapped.west,
                                                                  snapped.east));
    // Only a fresh answer is stored; a failed request leaves no entry, so the next call asks
    // again.
    if (answer && store) {
      const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
      platform::runDetached(storeLogged(store->path(), key, *answer, now));
    }
  }
  if (!answer) co_return std::vector<OsmPoi>{};
  OsmPoiAnswer read = readOsmPoiAnswer(*answer);
  if (read.error) platform::logLine("[osm poi] answer " + key + ": " + *read.error);
  co_return std::move(read.pois);
}

}  // namespace orvane::planning
