#include "common/terrain/terrain_horizon_lookup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>

#include "common/geo/geo_box.h"
#include "common/terrain/core/terrain_horizon_profile.h"
#include "common/terrain/ports.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline terrain {
namespace {

// Degrees of latitude the profile's reach spans, with a margin for the
// sphere-versus-ellipsoid difference of the sample positions.
constexpr double kReachDegrees = kHorizonProfileReachMetres / 111'000.0 + 0.02;

GeoBox reachBox(double latitude, double longitude) {
  const double cosine = std::max(std::cos(latitude * std::numbers::pi / 180.0), 0.05);
  const double longitudeReach = std::min(kReachDegrees / cosine, 180.0);
  return GeoBox{std::max(latitude - kReachDegrees, -90.0), longitude - longitudeReach,
                std::min(latitude + kReachDegrees, 90.0), longitude + longitudeReach};
}

}  // namespace

QCoro::Task<std::vector<double>> lookUpTerrainHorizonProfile(double latitude, double longitude) {
  const auto load = terrainLoadersPort.filled() ? terrainLoadersPort.get().elevationCells : nullptr;
  if (load) {
    try {
      const std::shared_ptr<const ElevationGrid> grid = co_await load(reachBox(latitude, longitude));
      if (grid) co_return terrainHorizonProfile(*grid, GeoPoint{latitude, longitude});
    } catch (...) {
      platform::logLine("[terrain] horizon profile not known, flat horizon used: " +
                        platform::describeError(std::current_exception()));
    }
  }
  co_return std::vector<double>(360, 0.0);
}

}  // namespace orvane::common::terrain
