#include "common/geo/geo_point.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "base/number_text.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline geo {

namespace {
constexpr double kMetresPerDegree = 111320.0;
}

bool isValidLatLng(const std::optional<GeoPoint>& point) {
  if (!point || !std::isfinite(point->latitude) || !std::isfinite(point->longitude)) return false;
  return std::abs(point->latitude) <= 90 && std::abs(point->longitude) <= 180;
}

std::string pointText(const GeoPoint& point) {
  return base::fixedTextTiesEven(point.latitude, 5) + "," + base::fixedTextTiesEven(point.longitude, 5);
}

GeoPoint pointAtLatitude(const GeoPoint& a, const GeoPoint& b, double latitude) {
  return {latitude, a.longitude + (latitude - a.latitude) / (b.latitude - a.latitude) * (b.longitude - a.longitude)};
}

GeoPoint pointAtLongitude(const GeoPoint& a, const GeoPoint& b, double longitude) {
  return {a.latitude + (longitude - a.longitude) / (b.longitude - a.longitude) * (b.latitude - a.latitude), longitude};
}

GeoPoint midpointOf(const GeoPoint& a, const GeoPoint& b) {
  return {(a.latitude + b.latitude) / 2, (a.longitude + b.longitude) / 2};
}

GeoPoint offsetByMetres(const GeoPoint& point, double eastMetres, double northMetres) {
  const double c = std::clamp(std::fabs(std::cos(point.latitude * base::kPi / 180.0)), 0.001, 1.0);
  return {point.latitude + northMetres / kMetresPerDegree, point.longitude + eastMetres / (c * kMetresPerDegree)};
}

GeoPoint destinationFrom(const GeoPoint& point, double bearingDegrees, double distanceMetres) {
  return destinationPoint(point, distanceMetres, bearingDegrees);
}

}  // namespace orvane::common::geo
