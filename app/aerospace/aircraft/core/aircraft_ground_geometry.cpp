#include "aerospace/aircraft/core/aircraft_ground_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::aerospace {
namespace {

constexpr double kDiameterM = 12'742'000.0;
constexpr double kRadiusM = 6'371'000.0;
constexpr double kRad = std::numbers::pi / 180.0;

double haversineTerm(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double dLat = (latitude2 - latitude1) * kRad;
  const double dLng = (longitude2 - longitude1) * kRad;
  const double s1 = std::sin(dLat / 2);
  const double s2 = std::sin(dLng / 2);
  return s1 * s1 + std::cos(latitude1 * kRad) * std::cos(latitude2 * kRad) * s2 * s2;
}

}  // namespace

double haversineMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double h = haversineTerm(latitude1, longitude1, latitude2, longitude2);
  return kDiameterM * std::atan2(std::sqrt(h), std::sqrt(std::max(0.0, 1 - h)));
}

double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double h = haversineTerm(latitude1, longitude1, latitude2, longitude2);
  return kDiameterM * std::asin(std::min(std::sqrt(h), 1.0));
}

std::pair<double, double> destinationPointMetres(double bearingDeg, double latitude, double longitude,
                                                 double distanceMetres) {
  const double d = distanceMetres / kRadiusM;
  const double lat1 = latitude * kRad;
  const double bearing = bearingDeg * kRad;
  const double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(bearing));
  const double lng2 = longitude * kRad + std::atan2(std::sin(bearing) * std::sin(d) * std::cos(lat1),
                                                    std::cos(d) - std::sin(lat1) * std::sin(lat2));
  return {lat2 / kRad, lng2 / kRad};
}

}  // namespace orvane::aerospace
