#pragma once

#include <array>

namespace orvane::common::inline geo {

// An Earth-centred (ECEF) position in metres with the WGS-84 surface normal there.
struct EcefWithNormal {
  std::array<double, 3> position;  // x to (0, 0), y to (0, 90 E), z to the north pole
  std::array<double, 3> normal;    // unit vector
};

// The ECEF position of a point `heightMetres` above the WGS-84 ellipsoid
// (latitude, longitude in degrees; the surface point from the geocentric
// latitude and radius, then the height along the normal) and the normal there.
EcefWithNormal ellipsoidPositionWithNormal(double latitude, double longitude, double heightMetres);

}  // namespace orvane::common::geo
