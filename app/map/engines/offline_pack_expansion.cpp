/*
 * Turns an area and a request into pack jobs: the pack tiles of each wanted level go through one
 * helper that builds the jobs and drops names already seen. The job list and the name set belong
 * to the expanding coroutine and are lent to that helper for both levels, so a name occurs once in
 * the whole result. Detail tiles come from the whole box or from marker points, which are read
 * from two stores that can fail independently.
 */
#include "map/engines/offline_pack_expansion.h"

#include <exception>
#include <set>
#include <string>

#include "common/markers/user_marker_items.h"
#include "map/engines/ports.h"
#include "map/pins/core/map_viewport_bounds.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

constexpr int kUserMarkerLimit = 100000;
constexpr int kPublicMarkerLimit = 2000;

// Jobs by pack name in insertion order: a pack tile met twice keeps its first place.
QCoro::Task<> addJobs(std::vector<OfflinePackJob>& jobs, std::set<std::string>& names,
                      const std::vector<common::TileKey>& packTiles, geodata::OfflineMapQuality level,
                      const TileSourceBinding& source, bool emptyOk) {
  // A source that stops below the level has nothing to fill.
  if (source.source.maxZoom < geodata::offlineMapLevel(level).lowestZoom) co_return;
  for (const common::TileKey& packTile : packTiles) {
    OfflinePackJob job = newOfflinePackJob(level, packTile, source, emptyOk);
    // The name comes out of the built job, so the job is made first and dropped when insert
    // reports the name as known.
    if (names.insert(job.name).second) jobs.push_back(std::move(job));
    // The coroutine suspends here while it holds references to its caller's locals; they stay
    // valid because the caller awaits it at once.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
}

}  // namespace

QCoro::Task<std::vector<common::GeoPoint>> markerPointsForDetail(common::GeoBox box) {
  std::vector<common::GeoPoint> points;
  try {
    auto query = common::queryUserDataItemsInBox(kUserMarkerLimit, padBoundsBy700m(box));
    for (const common::StoredMarkerRow& row : co_await std::move(query)) {
      if (auto point = common::readItemPosition(row, common::markerDataMap(row))) points.push_back(*point);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[offline] user markers for detail packs not read: ") + error.what());
  }
  // The port is optional, and an empty function skips the public markers. They are asked for with
  // the plain box, without the margin the user's markers get.
  if (const auto& publicPoints = offlinePackMarkersPort.get().publicMarkerPointsInBox) {
    try {
      auto query = publicPoints(box, kPublicMarkerLimit);
      for (const common::GeoPoint& point : co_await std::move(query)) points.push_back(point);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[offline] public markers for detail packs not read: ") + error.what());
    }
  }
  co_return points;
}

QCoro::Task<std::vector<OfflinePackJob>> expandOfflinePackJobs(common::GeoBox box, OfflineDownloadRequest request,
                                                                TileSourceBinding source, bool emptyOk) {
  std::vector<OfflinePackJob> jobs;
  std::set<std::string> names;
  if (!source.offlineAllowed) co_return jobs;
  if (request.overview) {
    const std::vector<common::TileKey> tiles = packTilesInBox(box, geodata::OfflineMapQuality::overview);
    co_await addJobs(jobs, names, tiles, geodata::OfflineMapQuality::overview, source, emptyOk);
  }
  if (request.detail) {
    const int z = geodata::offlineMapLevel(geodata::OfflineMapQuality::detail).lowestZoom;
    std::vector<common::TileKey> tiles;
    if (request.detailNearMarkersOnly) {
      auto points = markerPointsForDetail(box);
      // Points arrive store by store, the user's markers first, so their tiles need sorting from
      // the box centre before jobs are made of them.
      tiles = orderTilesFromCentre(uniqueTilesOfPoints(co_await std::move(points), z), boxCentre(box));
    } else {
      tiles = packTilesInBox(box, geodata::OfflineMapQuality::detail);
    }
    co_await addJobs(jobs, names, tiles, geodata::OfflineMapQuality::detail, source, emptyOk);
  }
  co_return jobs;
}

}  // namespace orvane::map
