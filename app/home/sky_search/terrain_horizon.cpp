/*
 * Finds how high the terrain stands in one direction by loading elevation cells around the sight
 * line and handing them to the profile scan. A missing loader, an empty grid and an exception from
 * the load or the scan all end as nullopt.
 */
#include "home/sky_search/terrain_horizon.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "common/geo/geo_box.h"
#include "common/geo/geodesy.h"
#include "common/terrain/ports.h"
#include "home/sky_search/core/terrain_profile_horizon.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {
namespace {

// Without this margin a bearing due north would give a box of almost no width.
constexpr double kBoxMarginDegrees = 0.02;

}  // namespace

QCoro::Task<std::optional<double>> terrainHorizonToward(common::GeoPoint point, double eyeHeight,
                                                        double bearingDegrees, double maxDistanceMetres) {
  // Copied into the coroutine frame, so the loader stays callable across the suspension below.
  const auto load = common::terrainLoadersPort.get().elevationCells;
  if (!load) co_return std::nullopt;
  try {
    const common::GeoPoint far = common::destinationPoint(point, maxDistanceMetres, bearingDegrees);
    // Min and max order the corners for any bearing: toward 180 the far point lies south and
    // supplies the lower latitude.
    const common::GeoBox box{std::min(point.latitude, far.latitude) - kBoxMarginDegrees,
                             std::min(point.longitude, far.longitude) - kBoxMarginDegrees,
                             std::max(point.latitude, far.latitude) + kBoxMarginDegrees,
                             std::max(point.longitude, far.longitude) + kBoxMarginDegrees};
    const std::shared_ptr<const common::ElevationGrid> grid = co_await load(box);
    if (!grid) co_return std::nullopt;
    co_return terrainProfileHorizon(*grid, eyeHeight, maxDistanceMetres, point, bearingDegrees);
  } catch (...) {
    // No horizon is known: the caller keeps its own lower bound.
    platform::logLine("[sky-search] terrain horizon not known: " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

}  // namespace orvane::home
