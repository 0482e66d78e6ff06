#pragma once

#include <array>
#include <utility>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::map {

// Sizing of the alignment finder's terrain requests and view.

// The box from the smaller to the larger latitude and longitude of the two
// points, widened by 0.02 degrees on each side.
common::GeoBox boundsAround(const common::GeoPoint& a, const common::GeoPoint& b);

// The box whose edges lie `radiusMetres` due south, north, west and east of
// the point (ellipsoidal direct solution).
common::GeoBox boundsAroundRadius(const common::GeoPoint& point, double radiusMetres);

// How far away (metres) a top `topElevation` high is seen at `angleDegrees`
// above the horizon from `baseElevation`, and the radius worth searching:
// the larger of that distance and the distance at 0.1 degrees capped at
// 100 km. (0, 0) when the top is not higher or the angle not positive.
struct SightDistance {
  double distance = 0;
  double searchRadius = 0;
  bool operator==(const SightDistance&) const = default;
};
SightDistance sightDistanceRange(double baseElevation, double angleDegrees, double topElevation);

// Half of the vertical angle of view (degrees) of a lens over the sensor side
// that stands upright: its width in portrait, else its height. The full angle
// is clamped to 0.3..170 degrees first.
double halfVerticalFieldOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait);

// Altitude and azimuth (degrees) of the view's direction turned into the
// world by the view's rotation (row-major; its transpose maps view to world).
using ViewRotation = std::array<std::array<double, 3>, 3>;
std::pair<double, double> viewDirectionToWorld(const ViewRotation& rotation, double altitude, double azimuth);

}  // namespace orvane::map
