#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/sky/core/sky_direction.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::common::inline sky {

// Solvers that place the camera so that a dragged target appears where the user
// wants it, over real terrain. Times are microseconds since the epoch (UTC).

// Where the camera stands for the direction solver.
struct SkyDragSpot {
  GeoPoint spot;
  double bearingDegrees = 0;    // from the spot to the target
  double elevationDegrees = 0;  // of the target seen from the spot
  double distanceMetres = 0;    // spot to target
};

enum class SkyDragFailure {
  noTerrain,  // no elevation data for the target or its region
  noGround,   // the sight line never came down to eye height within 60 km
};

// Exactly one of spot and failure is set.
struct SkyDragSpotResult {
  std::optional<SkyDragSpot> spot;
  std::optional<SkyDragFailure> failure;
};

// Where and when the camera stands for the time solver.
struct SkyDragTimeSpot {
  GeoPoint spot;
  std::int64_t timeMicros = 0;
  double bearingDegrees = 0;    // from the spot to the target
  double elevationDegrees = 0;  // of the target plus the elevation offset
};

enum class SkyDragTimeFailure {
  noTerrain,         // no ground elevation at a candidate spot
  bodyNeverReaches,  // no moment within a day either side at the wanted altitude
  noConvergence,     // 12 passes without meeting the tolerances
};

// Exactly one of spot and failure is set.
struct SkyDragTimeResult {
  std::optional<SkyDragTimeSpot> spot;
  std::optional<SkyDragTimeFailure> failure;
};

// How far behind the target the direction solver searches (metres).
inline constexpr double kSkyDragSearchDistanceMetres = 60000.0;

// The camera spot from which `target` is seen at `azimuthDegrees` and
// `elevationDegrees`, searched on `grid` in up to 4 correcting passes of the
// terrain sight line (heights in metres; a negative object height counts as 0).
// The last candidate is the answer even when the passes end above the
// 1e-4 degree tolerance.
SkyDragSpotResult solveSkyDragSpot(const ElevationGrid& grid, const GeoPoint& target, double eyeHeight,
                                   double targetGroundElevation, double objectHeight, double azimuthDegrees,
                                   double elevationDegrees);

// Sky position of the body seen from a spot at a time.
using BodyPositionFunction = std::function<SkyDirection(const GeoPoint& spot, std::int64_t timeMicros)>;
// Ground elevation (metres) at a spot, or none.
using GroundElevationFunction = std::function<std::optional<double>(const GeoPoint& spot)>;
// Altitude correction (degrees) subtracted from the body's altitude, or none for the default.
using AltitudeCorrectionFunction =
    std::function<std::optional<double>(const GeoPoint& spot, std::int64_t timeMicros, double altitude)>;

// Keeps the camera `distanceMetres` from the target and finds the spot and the
// moment at which the body stands at the target's elevation (plus
// `elevationOffset`) in the target's direction (plus `azimuthOffset`), in up to
// 12 passes; the time is searched within a day either side of `startTimeMicros`.
// `correction` may be empty; `defaultCorrection` stands in when it is or when it
// answers none.
SkyDragTimeResult solveSkyDragTime(const BodyPositionFunction& position, const GroundElevationFunction& groundElevation,
                                   const AltitudeCorrectionFunction& correction, const GeoPoint& target,
                                   const GeoPoint& startSpot, std::int64_t startTimeMicros, double eyeHeight,
                                   double distanceMetres, double defaultCorrection, double azimuthOffset,
                                   double elevationOffset, double targetHeight);

}  // namespace orvane::common::sky
