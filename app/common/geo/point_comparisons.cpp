#include "common/geo/point_comparisons.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::common::inline geo {

bool pointsMatchWithin1e6(const std::optional<GeoPoint>& a, const GeoPoint& b) {
  if (!a) return false;
  return std::fabs(a->latitude - b.latitude) <= 0.000001 && std::fabs(a->longitude - b.longitude) <= 0.000001;
}

bool pointsMatchBelow1e6(const GeoPoint& a, const GeoPoint& b) {
  return std::fabs(a.latitude - b.latitude) < 0.000001 && std::fabs(a.longitude - b.longitude) < 0.000001;
}

bool pointsMatchBelow1e4(const GeoPoint& a, const std::optional<GeoPoint>& b) {
  if (!b) return false;
  return std::fabs(a.latitude - b->latitude) < 0.0001 && std::fabs(a.longitude - b->longitude) < 0.0001;
}

std::string coordinateText(const GeoPoint& point, std::optional<double> altitude) {
  std::string text = base::trimmedSixDecimals(point.latitude);
  text += ',';
  text += base::trimmedSixDecimals(point.longitude);
  if (altitude && std::isfinite(*altitude)) {
    text += ',';
    text += base::trimmedSixDecimals(*altitude);
  }
  return text;
}

}  // namespace orvane::common::geo
