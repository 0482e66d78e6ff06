/*
 * Gives callers the terrain grid around a camera, loading it at most once for callers that ask for
 * the same region at the same time. A call is answered from the cache, joins the running load or
 * starts a new one; the load reads the mosaic, samples it in the background and then wakes its
 * waiters. State is touched on the calling thread, and only the sampling leaves it.
 */
#include "weather/camera_cloud/cloud_terrain_cache.h"

#include <exception>

#include "geodata/elevation/terrarium_tiles.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::weather {
namespace {

constexpr int kTerrainZoom = 8;

}  // namespace

CloudTerrainCache::CloudTerrainCache(MosaicLoader loader) : loader_(std::move(loader)) {}

QCoro::Task<std::optional<CloudTerrainGrid>> CloudTerrainCache::load(common::GeoPoint camera) {
  const CloudTerrainRegion region = cloudTerrainRegion(camera);
  if (cached_ && cachedKey_ == region.key) co_return std::optional<CloudTerrainGrid>(*cached_);
  // Copies of a completer share one result, so completing the copy in the waiter list resumes this
  // call.
  platform::Completer<std::optional<CloudTerrainGrid>> waiter;
  if (inFlight_ && inFlight_->key == region.key) {
    inFlight_->waiters.push_back(waiter);
  } else {
    // A load for another region replaces the record but is not cancelled: its
    // grid is still cached when it arrives.
    inFlight_ = std::make_shared<InFlight>(InFlight{region.key, {waiter}});
    platform::runDetached(run(region, inFlight_));
  }
  co_return co_await waiter;
}

QCoro::Task<> CloudTerrainCache::run(CloudTerrainRegion region, std::shared_ptr<InFlight> flight) {
  std::optional<CloudTerrainGrid> grid;
  try {
    std::optional<geodata::TerrariumHeightGrid> mosaic =
        co_await loader_(kTerrainZoom, region.north, region.east, region.south, region.west);
    if (mosaic) {
      grid = co_await platform::runInBackground([mosaic = std::move(*mosaic), region] {
        return sampleTerrainGrid(mosaic, region.north, region.east, region.south, region.west);
      });
      // Reached only when a mosaic came: a failed load keeps the former grid, and the next call
      // for this region tries again.
      cachedKey_ = region.key;
      cached_ = grid;
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("Camera-cloud terrain grid ") + region.key + " failed: " + error.what());
  }
  // A newer load may have taken the slot, so a run clears only its own record. This comes before
  // the waiters resume, so one that calls load again does not join a finished flight.
  if (inFlight_ == flight) inFlight_.reset();
  for (const auto& waiter : flight->waiters) waiter.complete(grid);
}

QCoro::Task<std::optional<CloudTerrainGrid>> loadCloudTerrainGrid(common::GeoPoint camera) {
  static CloudTerrainCache cache([](int zoom, double north, double east, double south, double west) {
    return geodata::loadTerrariumGrid(zoom, north, east, south, west);
  });
  co_return co_await cache.load(camera);
}

}  // namespace orvane::weather
