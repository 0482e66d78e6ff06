#pragma once

#include "common/geo/geo_point.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
}  // namespace orvane::common::context

namespace orvane::common::inline sky {


// The size that the Sun's or the Moon's disc covers at the scene, so that a
// photographer can match the disc to a building or a summit.
struct DiscCoverage {
  double height = 0;         // metres, vertical extent at the distance
  double width = 0;          // metres, horizontal extent at the distance
  double verticalAngle = 0;  // degrees, the refracted disc's apparent height
  double diameter = 0;       // degrees, the unrefracted disc
};

// The coverage of a disc of angular radius `radius` (degrees) whose centre
// stands at `altitude` (degrees, geometric) seen from `distance` metres away;
// both limbs are refracted under normal conditions and capped at 85 degrees.
DiscCoverage discCoverageAt(double altitude, double distance, double radius);

enum class DiscBody { sun, moon };

// The coverage of the body's disc at the scene seen from the camera, with the
// body's altitude (apparent, as `positions` holds it) and the Sun's radius
// from `positions`; the Moon's radius comes from its geocentric distance at
// the positions' time.
DiscCoverage bodyDiscCoverage(const GeoPoint& camera, const GeoPoint& scene, DiscBody body,
                              const SkyBodyPositions& positions);

}  // namespace orvane::common::sky
