#include "astronomy/time_zones/zone_border_check.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "astronomy/time_zones/time_zone_name_lookup.h"

namespace orvane::astro {

SpherePoint sphereDestinationPoint(double latitude, double longitude, double bearingDegrees) {
  constexpr double kPi = std::numbers::pi;
  constexpr double delta = kBorderSampleDistanceRadians;
  const double phi1 = latitude * kPi / 180.0;
  const double lambda1 = longitude * kPi / 180.0;
  const double theta = bearingDegrees * kPi / 180.0;
  const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
  const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                              std::cos(delta) - std::sin(phi1) * std::sin(phi2));
  return {phi2 * 180.0 / kPi, lambda2 * 180.0 / kPi};
}

bool isNearZoneBorder(std::string_view zoneName, double latitude, double longitude) {
  for (const double bearing : {0.0, 90.0, 180.0, 270.0}) {
    const SpherePoint sample = sphereDestinationPoint(latitude, longitude, bearing);
    const std::optional<std::string_view> sampleZone = offlineTimeZoneAt(sample.latitude, sample.longitude);
    if (!sampleZone || *sampleZone != zoneName) return true;
  }
  return false;
}

}  // namespace orvane::astro
