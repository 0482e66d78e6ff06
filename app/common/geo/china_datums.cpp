#include "common/geo/china_datums.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

// Krassovsky ellipsoid of the GCJ-02 offset.
constexpr double kKrassovskyA = 6378245.0;
constexpr double kKrassovskyEe = 0.006693421622965943;
constexpr double kKrassovskyAOneMinusEe = 6335552.717000426;
constexpr double kBdXPi = 52.35987755982988;  // pi * 3000 / 180

}  // namespace

bool isInChinaAt(double latitude, double longitude) {
  // A NaN passes these comparisons and fails every ring test below.
  if (longitude < 72.004 || longitude > 137.8347 || latitude < 18.1399 || latitude > 55.8271) return false;
  return isNearChinaOutline(latitude, longitude) && !isInHongKongArea(latitude, longitude) &&
         !isInTaiwanArea(latitude, longitude);
}

bool pointInPolygon(std::span<const OutlineVertex> polygon, double latitude, double longitude) {
  bool inside = false;
  for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
    const OutlineVertex& p = polygon[i];
    const OutlineVertex& q = polygon[i + 1];
    if (longitude > std::min(p.longitude, q.longitude) && longitude <= std::max(p.longitude, q.longitude) &&
        latitude <= std::max(p.latitude, q.latitude) && p.longitude != q.longitude &&
        (p.latitude == q.latitude ||
         latitude <= (longitude - p.longitude) * (q.latitude - p.latitude) / (q.longitude - p.longitude) + p.latitude)) {
      inside = !inside;
    }
  }
  return inside;
}

bool isNearChinaOutline(double latitude, double longitude) {
  if (pointInPolygon(kMainlandChinaOutline, latitude, longitude)) return true;
  const auto ring = kMainlandChinaOutline;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const OutlineVertex& p = ring[i];
    const OutlineVertex& q = ring[i + 1];
    // Edges more than 0.1 degrees away are skipped before any trigonometry.
    if (!(longitude > std::min(p.longitude, q.longitude) - 0.1 &&
          longitude <= std::max(p.longitude, q.longitude) + 0.1 &&
          latitude > std::min(p.latitude, q.latitude) - 0.1 && latitude <= std::max(p.latitude, q.latitude) + 0.1)) {
      continue;
    }
    // The nearest point of the edge, with degrees as plane coordinates.
    const double dLat = q.latitude - p.latitude;
    const double dLng = q.longitude - p.longitude;
    const double lengthSquared = dLat * dLat + dLng * dLng;
    const double t =
        lengthSquared == 0 ? -1 : ((latitude - p.latitude) * dLat + (longitude - p.longitude) * dLng) / lengthSquared;
    double nearLat = p.latitude, nearLng = p.longitude;
    if (t > 1) {
      nearLat = q.latitude;
      nearLng = q.longitude;
    } else if (t >= 0) {
      nearLat = p.latitude + t * dLat;
      nearLng = p.longitude + t * dLng;
    }
    if (haversineKm(latitude, longitude, nearLat, nearLng) <= 5.0) return true;
  }
  return false;
}

bool isInHongKongArea(double latitude, double longitude) {
  return pointInPolygon(kHongKongOutline, latitude, longitude);
}

bool isInTaiwanArea(double latitude, double longitude) { return pointInPolygon(kTaiwanOutline, latitude, longitude); }

double haversineKm(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double phi1 = base::toRadians(latitude1);
  const double phi2 = base::toRadians(latitude2);
  const double sinDLat = std::sin(base::toRadians(latitude2 - latitude1) / 2);
  const double sinDLng = std::sin(base::toRadians(longitude2 - longitude1) / 2);
  const double h = sinDLat * sinDLat + std::cos(phi1) * std::cos(phi2) * sinDLng * sinDLng;
  return 12742.0 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

LatLng wgs84ToGcj02LatLng(double latitude, double longitude) {
  const double x = longitude - 105.0;
  const double y = latitude - 35.0;
  const double pi = base::kPi;
  const double common = (20 * std::sin(6 * pi * x) + 20 * std::sin(2 * pi * x)) * 2 / 3;
  const double dLat = -100 + 2 * x + 3 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x)) + common +
                      (20 * std::sin(pi * y) + 40 * std::sin(pi * y / 3)) * 2 / 3 +
                      (160 * std::sin(pi * y / 12) + 320 * std::sin(pi * y / 30)) * 2 / 3;
  const double dLng = 300 + x + 2 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x)) + common +
                      (20 * std::sin(pi * x) + 40 * std::sin(pi * x / 3)) * 2 / 3 +
                      (150 * std::sin(pi * x / 12) + 300 * std::sin(pi * x / 30)) * 2 / 3;
  const double phi = base::toRadians(latitude);
  const double sinPhi = std::sin(phi);
  const double m = 1 - kKrassovskyEe * sinPhi * sinPhi;
  const double sqrtM = std::sqrt(m);
  return {latitude + dLat * 180 / (pi * kKrassovskyAOneMinusEe / (m * sqrtM)),
          longitude + dLng * 180 / (pi * kKrassovskyA / sqrtM * std::cos(phi))};
}

LatLng gcj02ToWgs84LatLng(double latitude, double longitude) {
  const LatLng g1 = wgs84ToGcj02LatLng(latitude, longitude);
  const LatLng e{latitude - (g1.latitude - latitude), longitude - (g1.longitude - longitude)};
  const LatLng g2 = wgs84ToGcj02LatLng(e.latitude, e.longitude);
  return {latitude - (g2.latitude - e.latitude), longitude - (g2.longitude - e.longitude)};
}

LatLng bd09ToGcj02LatLng(double latitude, double longitude) {
  const double y = latitude - 0.006;
  const double x = longitude - 0.0065;
  const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(kBdXPi * y);
  const double theta = std::atan2(y, x) - 0.000003 * std::cos(kBdXPi * x);
  return {z * std::sin(theta), z * std::cos(theta)};
}

LatLng gcj02ToBd09LatLng(double latitude, double longitude) {
  const double y = latitude;
  const double x = longitude;
  const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(kBdXPi * y);
  const double theta = std::atan2(y, x) + 0.000003 * std::cos(kBdXPi * x);
  return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

}  // namespace orvane::common::geo
