#include "common/widgets/painters/core/canvas_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline widgets {

SphericalPoint sphericalDestination(double latitude, double longitude, double angularDistance, double bearing) {
  const double phi1 = base::toRadians(latitude);
  const double delta = base::toRadians(angularDistance);
  const double theta = base::toRadians(bearing);
  const double sinPhi2 =
      std::clamp(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta), -1.0, 1.0);
  const double phi2 = std::asin(sinPhi2);
  const double lambda2 = base::toRadians(longitude) + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                           std::cos(delta) - std::sin(phi1) * sinPhi2);
  return {base::toDegrees(phi2), base::floorModulo(base::toDegrees(lambda2), 360.0)};
}

bool isWithinExtendedBounds(double x, double y, double width, double height) {
  return x >= -width && x <= 2 * width && y >= -height && y <= 2 * height;
}

}  // namespace orvane::common::widgets
