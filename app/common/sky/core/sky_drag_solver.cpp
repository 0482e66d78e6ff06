#include "common/sky/core/sky_drag_solver.h"

#include <cmath>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "common/terrain/core/terrain_sight_line.h"
#include "base/time_of_value_search.h"

namespace orvane::common::inline sky {
namespace {

constexpr int kDirectionPasses = 4;
constexpr int kTimePasses = 12;
constexpr double kDirectionTolerance = 1e-4;
constexpr std::int64_t kDayMicros = 86400LL * 1000000LL;

}  // namespace

SkyDragSpotResult solveSkyDragSpot(const ElevationGrid& grid, const GeoPoint& target, double eyeHeight,
                                   double targetGroundElevation, double objectHeight, double azimuthDegrees,
                                   double elevationDegrees) {
  if (!grid.elevationAt(target.latitude, target.longitude)) return {std::nullopt, SkyDragFailure::noTerrain};
  const double targetHeight = objectHeight > 0 ? targetGroundElevation + objectHeight : targetGroundElevation;
  double searchAzimuth = base::floorModulo(azimuthDegrees + 180.0, 360.0);
  double searchElevation = elevationDegrees;
  std::optional<SkyDragSpot> candidate;
  for (int pass = 0; pass < kDirectionPasses; ++pass) {
    const std::optional<GeoPoint> ground = terrainSightLineHit(grid, eyeHeight, kSkyDragSearchDistanceMetres, target,
                                                               searchElevation, searchAzimuth, objectHeight);
    if (!ground) break;
    const std::optional<double> groundElevation = grid.elevationAt(ground->latitude, ground->longitude);
    if (!groundElevation) break;
    const double elevation = elevationAngleBetween(*ground, target, *groundElevation + eyeHeight, targetHeight);
    const VincentyResult inverse = vincentyInverse(*ground, target);
    candidate = SkyDragSpot{*ground, inverse.bearingDegrees, elevation, inverse.distanceMetres};
    const double azimuthError = base::floorModulo(azimuthDegrees - inverse.bearingDegrees + 180.0, 360.0) - 180.0;
    const double elevationError = elevationDegrees - elevation;
    if (std::fabs(elevationError) < kDirectionTolerance && std::fabs(azimuthError) < kDirectionTolerance) break;
    searchAzimuth = base::floorModulo(searchAzimuth + azimuthError, 360.0);
    searchElevation += elevationError;
  }
  if (!candidate) return {std::nullopt, SkyDragFailure::noGround};
  return {candidate, std::nullopt};
}

SkyDragTimeResult solveSkyDragTime(const BodyPositionFunction& position, const GroundElevationFunction& groundElevation,
                                   const AltitudeCorrectionFunction& correction, const GeoPoint& target,
                                   const GeoPoint& startSpot, std::int64_t startTimeMicros, double eyeHeight,
                                   double distanceMetres, double defaultCorrection, double azimuthOffset,
                                   double elevationOffset, double targetHeight) {
  GeoPoint spot = startSpot;
  std::int64_t previousTime = startTimeMicros;
  for (int pass = 0; pass < kTimePasses; ++pass) {
    const std::optional<double> ground = groundElevation(spot);
    if (!ground) return {std::nullopt, SkyDragTimeFailure::noTerrain};
    const double elevation = elevationAngleBetween(spot, target, *ground + eyeHeight, targetHeight);
    const double bearing = bearingBetween(spot, target);

    const auto apparentAltitude = [&](std::int64_t time) {
      const double altitude = position(spot, time).altitude;
      std::optional<double> k;
      if (correction) k = correction(spot, time, altitude);
      return altitude - k.value_or(defaultCorrection);
    };
    const std::optional<std::int64_t> time =
        base::findTimeOfValue(apparentAltitude, startTimeMicros - kDayMicros, startTimeMicros + kDayMicros, previousTime,
                        elevation + elevationOffset);
    if (!time) return {std::nullopt, SkyDragTimeFailure::bodyNeverReaches};

    const double wanted = base::floorModulo(position(spot, *time).azimuth - azimuthOffset, 360.0);
    const GeoPoint next = pointSeeingTargetAt(target, distanceMetres, wanted);
    const bool settled = geodesicDistance(spot, next) < 0.005 && std::llabs(*time - previousTime) < 1000 &&
                         std::fabs(base::floorModulo(wanted - bearing + 180.0, 360.0) - 180.0) < 1e-5;
    if (settled) return {SkyDragTimeSpot{next, *time, bearing, elevation + elevationOffset}, std::nullopt};
    spot = next;
    previousTime = *time;
  }
  return {std::nullopt, SkyDragTimeFailure::noConvergence};
}

}  // namespace orvane::common::sky
