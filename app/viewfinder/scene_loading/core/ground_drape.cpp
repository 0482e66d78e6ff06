/*
 * Lays a polyline of geographic points into the scene as seen from the eye, cutting it where
 * points are too far or behind terrain. Each point is placed in a flat metre frame around the
 * camera for the distance and horizon tests, then converted to its apparent position for drawing.
 * The flat offsets serve the tests and are not stored.
 */
#include "viewfinder/scene_loading/core/ground_drape.h"

#include <cmath>
#include <numbers>

#include "common/geo/local_frames.h"
#include "viewfinder/models/core/footprint_prisms.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegree = 111320;
// Within this distance (m) the terrain never hides a drape point: the near
// ground is the mesh itself.
constexpr double kUnhiddenDistance = 600;
// The horizon is sampled short of the point by this much (m), so the point's
// own ground does not hide it.
constexpr double kHorizonShortfall = 300;
// Slack in radians: a point must lie clearly below the horizon to count as hidden.
constexpr double kHorizonMargin = 0.012;

}  // namespace

bool isHiddenByTerrain(const common::ElevationGrid* grid, double east, double cameraAltitude, double cameraLatitude,
                       double cameraLongitude, double north, double altitude) {
  const double distance = std::hypot(east, north);
  if (grid == nullptr || distance <= kUnhiddenDistance) return false;
  // A point 10 km away and 100 m above the camera stands at about 0.01 rad, so it is hidden once
  // the horizon sampled out to 9700 m exceeds 0.022.
  const double angle = std::atan2(altitude - cameraAltitude, distance);
  const double horizon = maxTerrainElevationAngle(*grid, cameraLatitude, cameraLongitude, cameraAltitude,
                                                  std::atan2(east, north), distance - kHorizonShortfall);
  return angle < horizon - kHorizonMargin;
}

void drapePolyline(std::uint32_t colour, const common::ElevationGrid* grid, std::vector<DrapedPolyline>& output,
                   const std::vector<DrapePoint>& points, double eyeAltitude, double cameraElevation,
                   double cameraLatitude, double cameraLongitude) {
  const double metresPerDegreeLongitude = kMetresPerDegree * std::cos(cameraLatitude * std::numbers::pi / 180);
  DrapedPolyline piece{.points = {}, .colour = colour};
  const auto endPiece = [&] {
    // Six floats are two points; a lone point makes no line and is dropped. The piece is copied
    // out and just its points cleared, so the colour carries over to the next one.
    if (piece.points.size() >= 6) output.push_back(piece);
    piece.points.clear();
  };
  for (const DrapePoint& point : points) {
    const double north = (point.latitude - cameraLatitude) * kMetresPerDegree;
    const double east = (point.longitude - cameraLongitude) * metresPerDegreeLongitude;
    const double reach = point.altitude ? kAirDrapeReach : kGroundDrapeReach;
    const double altitude =
        point.altitude
            ? *point.altitude
            : (grid ? grid->elevationAt(point.latitude, point.longitude) : std::nullopt).value_or(cameraElevation) +
                  kDrapeGroundLift;
    // The finiteness test comes first, so a NaN or infinite altitude breaks the line before
    // reaching the terrain test.
    if (!std::isfinite(altitude) || std::hypot(east, north) > reach ||
        isHiddenByTerrain(grid, east, eyeAltitude, cameraLatitude, cameraLongitude, north, altitude)) {
      endPiece();
      continue;
    }
    // Point and eye values alternate in this argument list and are all doubles, so a swapped pair
    // would still compile.
    const common::ApparentPosition seen = common::apparentDirectionToPoint(
        altitude, eyeAltitude, point.latitude, cameraLatitude, point.longitude, cameraLongitude);
    piece.points.push_back(static_cast<float>(seen.east));
    piece.points.push_back(static_cast<float>(seen.north));
    piece.points.push_back(static_cast<float>(seen.up));
  }
  // Flushes the piece still open after the last point; without it the line's tail would be lost.
  endPiece();
}

}  // namespace orvane::viewfinder
