#include "astronomy/engine/galactic_frame.h"

#include <cmath>

#include "astronomy/engine/spherical_coordinates.h"
#include "base/angle_math.h"

namespace orvane::astro {

RotationMatrix rotationGalacticToJ2000() {
  return {{{{-0.0548624779711344, -0.8734572784246782, -0.483800052994852},
            {0.4941095946388765, -0.4447938112296831, 0.7470034631630423},
            {-0.8676668813529025, -0.1980677870294097, 0.4559861124470794}}}};
}

const std::vector<GalacticEquatorPoint>& galacticEquatorPoints() {
  // Built per thread: workers never share the list while it is built.
  static thread_local const std::vector<GalacticEquatorPoint> points = [] {
    std::vector<GalacticEquatorPoint> list;
    list.reserve(120);
    const RotationMatrix rotation = rotationGalacticToJ2000();
    for (int i = 0; i < 120; ++i) {
      const double longitude = 3.0 * i;
      const AstroVector galactic = vectorFromSpherical({0.0, longitude, 1.0}, j2000Time());
      const SphericalCoordinates s = sphericalFromVector(rotateVector(rotation, galactic));
      list.push_back({s.lon / 15.0, s.lat, longitude});
    }
    return list;
  }();
  return points;
}

std::array<double, 2> galacticToEquatorial(double l, double b) {
  const double bRad = b * base::kDegreesToRadians;
  const double lPrime = l * base::kDegreesToRadians - 0.5747718292667726;  // ascending node, 32.932°
  const double deltaG = 0.47347878378730845;                         // 27.128336°
  const double alphaG = 3.366033408376344;                           // 192.859508°
  const double ra =
      (std::atan2(std::cos(lPrime) * std::cos(bRad),
                  std::sin(bRad) * std::cos(deltaG) - std::cos(bRad) * std::sin(deltaG) * std::sin(lPrime)) +
       alphaG) *
      base::kRadiansToDegrees / 15.0;
  const double dec =
      std::asin(std::cos(bRad) * std::cos(deltaG) * std::sin(lPrime) + std::sin(bRad) * std::sin(deltaG)) *
      base::kRadiansToDegrees;
  return {ra, dec};
}

}  // namespace orvane::astro
