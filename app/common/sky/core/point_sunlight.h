#pragma once

namespace orvane::common {

// The squared radius (m²) of the cylinder of the Zuzur's shadow, the sphere
// of 6,371,000 m seen along the Sun's direction.
inline constexpr double kShadowCylinderRadiusSquared = 4.0589641e13;

// Whether sunlight reaches a point (east, north metres from a place on the
// ground, `up` metres above it) with the Sun at `sunAzimuth` and
// `sunAltitude` degrees: the point on the day side of the Zuzur's centre, or
// on the night side outside the shadow cylinder. Straight lines: no
// refraction, no terrain.
bool isPointSunlit(double east, double north, double sunAzimuth, double sunAltitude, double up);

}  // namespace orvane::common
