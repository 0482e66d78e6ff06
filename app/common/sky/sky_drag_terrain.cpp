/*
 * Finds a camera spot in three stages: it spans a box over the ground to search, awaits the
 * elevation grid for that box, then solves on a background thread and awaits the answer. A missing
 * loader, a load that throws and a null grid all end as noTerrain before the solver starts. The
 * arguments are taken by value, so they live in the coroutine frame across the suspensions.
 */
#include "common/sky/sky_drag_terrain.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/sky/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline sky {
namespace {

constexpr double kBoxMarginDegrees = 0.02;

}  // namespace

QCoro::Task<SkyDragSpotResult> skyDragSpotOverTerrain(GeoPoint target, double eyeHeight, double targetGroundElevation,
                                                      double objectHeight, double azimuthDegrees,
                                                      double elevationDegrees) {
  // The camera looks along the azimuth towards the target, so it stands in the opposite direction
  // from it: for azimuth 300 the search runs from the target towards 120.
  const GeoPoint far =
      destinationPoint(target, kSkyDragSearchDistanceMetres, base::floorModulo(azimuthDegrees + 180.0, 360.0));
  const GeoBox box{std::min(target.latitude, far.latitude) - kBoxMarginDegrees,
                   std::min(target.longitude, far.longitude) - kBoxMarginDegrees,
                   std::max(target.latitude, far.latitude) + kBoxMarginDegrees,
                   std::max(target.longitude, far.longitude) + kBoxMarginDegrees};

  // This is a copy, so the callable stays alive in the coroutine frame while the load is
  // suspended.
  const auto loader = skyGeodataPort.get().loadElevationGrid;
  if (!loader) {
    platform::logLine("[sky-drag] no elevation grid loader is installed");
    co_return SkyDragSpotResult{std::nullopt, SkyDragFailure::noTerrain};
  }
  std::shared_ptr<const ElevationGrid> grid;
  try {
    grid = co_await loader(box);
  } catch (...) {
    platform::logLine("[sky-drag] elevation grid load failed: " + platform::describeError(std::current_exception()));
  }
  // The grid is still null after an exception, so this one test covers both a failed load and a
  // loader that returned nothing.
  if (!grid) co_return SkyDragSpotResult{std::nullopt, SkyDragFailure::noTerrain};

  // Up to four terrain marches of 6,000 samples: off the UI loop. (The job is a
  // named local: GCC 12 destroys a lambda temporary inside co_await twice.)
  auto solve = [grid, target, eyeHeight, targetGroundElevation, objectHeight, azimuthDegrees, elevationDegrees] {
    return solveSkyDragSpot(*grid, target, eyeHeight, targetGroundElevation, objectHeight, azimuthDegrees,
                            elevationDegrees);
  };
  const SkyDragSpotResult result = co_await platform::runInBackground(std::move(solve));
  co_return result;
}

}  // namespace orvane::common::sky
