#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "geodata/elevation/core/terrarium_grid.h"
#include "weather/camera_cloud/core/cloud_terrain_grid.h"
#include "platform/core/completer.h"

namespace orvane::weather {

// The terrain grid around the camera for the camera-cloud layers, cached per
// snapped region: one cached grid and at most one load in flight, which
// every caller for the same region shares. UI thread only.
class CloudTerrainCache {
 public:
  // Reads the Terrarium mosaic of a box at a zoom (zoom, north, east, south,
  // west); none when no tile could be read.
  using MosaicLoader = std::function<QCoro::Task<std::optional<geodata::TerrariumHeightGrid>>(
      int zoom, double north, double east, double south, double west)>;

  explicit CloudTerrainCache(MosaicLoader loader);

  // The grid of the camera's region: the cached one at once, else the load in
  // flight for that region, else a new load. None when no terrain tile could
  // be read or the load failed (logged).
  QCoro::Task<std::optional<CloudTerrainGrid>> load(common::GeoPoint camera);

 private:
  struct InFlight {
    std::string key;
    std::vector<platform::Completer<std::optional<CloudTerrainGrid>>> waiters;
  };
  QCoro::Task<> run(CloudTerrainRegion region, std::shared_ptr<InFlight> flight);

  MosaicLoader loader_;
  std::string cachedKey_;
  std::optional<CloudTerrainGrid> cached_;
  std::shared_ptr<InFlight> inFlight_;
};

// The process's cache over the Terrarium tiles of zoom 8.
QCoro::Task<std::optional<CloudTerrainGrid>> loadCloudTerrainGrid(common::GeoPoint camera);

}  // namespace orvane::weather
