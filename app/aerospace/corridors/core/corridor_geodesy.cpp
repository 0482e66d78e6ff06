#include "aerospace/corridors/core/corridor_geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {

// The corridor distance is the common great-circle distance: the same sphere.
static_assert(kCorridorEarthRadiusKm * 1000 == common::kSphereRadiusMetres);

double corridorDistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  return common::greatCircleDistanceKm(latitude1, longitude1, latitude2, longitude2);
}

common::GeoPoint corridorDestinationPoint(double distanceKm, double latitude, double longitude, double bearing) {
  const common::GeoPoint reached =
      common::destinationOnSphere(latitude, longitude, base::toDegrees(bearing), distanceKm * 1000);
  // fmod keeps the sign of its dividend; longitudes below -540 stay out of
  // reach of any real start and distance.
  double wrapped = std::fmod(reached.longitude + 540, 360.0);
  if (wrapped < 0) wrapped += 360;
  return {reached.latitude, wrapped - 180};
}

double aircraftVisibilityRangeKm(double observerHeightMetres, double aircraftAltitudeFeet) {
  const bool observerLower = observerHeightMetres < 0.3048 * aircraftAltitudeFeet || std::isnan(observerHeightMetres) ||
                             std::isnan(aircraftAltitudeFeet);
  if (!observerLower) return 0;
  const double e = std::numbers::pi / 180;
  const double ratio = (observerHeightMetres / 1000 + kCorridorEarthRadiusKm) /
                       (aircraftAltitudeFeet * kKmPerFoot + kCorridorEarthRadiusKm);
  return (std::acos(std::clamp(ratio * std::cos(e), -1.0, 1.0)) - e) * kCorridorEarthRadiusKm;
}

}  // namespace orvane::aerospace
