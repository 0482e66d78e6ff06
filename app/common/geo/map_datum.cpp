#include "common/geo/map_datum.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/angle_math.h"
#include "common/geo/china_outline.h"
#include "common/geo/geodesy.h"

namespace orvane::common::inline geo {
namespace {

// Even-odd crossing test with latitude and longitude as plane coordinates.
bool insideRing(std::span<const OutlineVertex> ring, double lat, double lng) {
  bool inside = false;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const OutlineVertex& a = ring[i];
    const OutlineVertex& b = ring[i + 1];
    if (lng > std::min(a.longitude, b.longitude) && lng <= std::max(a.longitude, b.longitude) &&
        lat <= std::max(a.latitude, b.latitude) && a.longitude != b.longitude &&
        (a.latitude == b.latitude ||
         lat <= (lng - a.longitude) * (b.latitude - a.latitude) / (b.longitude - a.longitude) + a.latitude)) {
      inside = !inside;
    }
  }
  return inside;
}

// Within 5 km of an edge of the mainland outline; edges more than 0.1 degrees
// away are skipped before any trigonometry.
bool nearMainlandOutline(double lat, double lng) {
  const auto ring = kMainlandChinaOutline;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const OutlineVertex& a = ring[i];
    const OutlineVertex& b = ring[i + 1];
    if (!(lng > std::min(a.longitude, b.longitude) - 0.1 && lng <= std::max(a.longitude, b.longitude) + 0.1 &&
          lat > std::min(a.latitude, b.latitude) - 0.1 && lat <= std::max(a.latitude, b.latitude) + 0.1)) {
      continue;
    }
    const double dLat = b.latitude - a.latitude;
    const double dLng = b.longitude - a.longitude;
    const double lengthSquared = dLat * dLat + dLng * dLng;
    const double t = lengthSquared == 0 ? -1 : ((lat - a.latitude) * dLat + (lng - a.longitude) * dLng) / lengthSquared;
    double nearLat = a.latitude, nearLng = a.longitude;
    if (t > 1) {
      nearLat = b.latitude;
      nearLng = b.longitude;
    } else if (t >= 0) {
      nearLat = a.latitude + t * dLat;
      nearLng = a.longitude + t * dLng;
    }
    if (haversineDistance(lat, lng, nearLat, nearLng, 12742.0) <= 5.0) return true;
  }
  return false;
}

// Krassovsky ellipsoid of the GCJ-02 transform.
constexpr double kKrassovskyA = 6378245.0;
constexpr double kKrassovskyEe = 0.006693421622965943;
constexpr double kKrassovskyAOneMinusEe = 6335552.717000426;
constexpr double kBdXPi = 52.35987755982988;  // pi * 3000 / 180

// The published GCJ-02 offset, applied without the China test.
GeoPoint gcjShift(const GeoPoint& p) {
  const double x = p.longitude - 105.0;
  const double y = p.latitude - 35.0;
  const double common = (20 * std::sin(6 * base::kPi * x) + 20 * std::sin(2 * base::kPi * x)) * 2 / 3;
  const double tLat = -100 + 2 * x + 3 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x)) + common +
                      (20 * std::sin(base::kPi * y) + 40 * std::sin(base::kPi * y / 3)) * 2 / 3 +
                      (160 * std::sin(base::kPi * y / 12) + 320 * std::sin(base::kPi * y / 30)) * 2 / 3;
  const double tLng = 300 + x + 2 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x)) + common +
                      (20 * std::sin(base::kPi * x) + 40 * std::sin(base::kPi * x / 3)) * 2 / 3 +
                      (150 * std::sin(base::kPi * x / 12) + 300 * std::sin(base::kPi * x / 30)) * 2 / 3;
  const double phi = base::toRadians(p.latitude);
  const double sinPhi = std::sin(phi);
  const double m = 1 - kKrassovskyEe * sinPhi * sinPhi;
  const double sqrtM = std::sqrt(m);
  const double dLat = tLat * 180 / (kKrassovskyAOneMinusEe / (m * sqrtM) * base::kPi);
  const double dLng = tLng * 180 / (kKrassovskyA / sqrtM * std::cos(phi) * base::kPi);
  return {p.latitude + dLat, p.longitude + dLng};
}

GeoPoint gcjToBd09(const GeoPoint& gcj) {
  const double lat = gcj.latitude, lng = gcj.longitude;
  const double z = std::sqrt(lng * lng + lat * lat) + 0.00002 * std::sin(lat * kBdXPi);
  const double theta = std::atan2(lat, lng) + 0.000003 * std::cos(lng * kBdXPi);
  return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

GeoPoint bd09ToGcj(const GeoPoint& bd) {
  const double x = bd.longitude - 0.0065;
  const double y = bd.latitude - 0.006;
  const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kBdXPi);
  const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kBdXPi);
  return {z * std::sin(theta), z * std::cos(theta)};
}

}  // namespace

bool isInChina(const GeoPoint& point) {
  const double lat = point.latitude, lng = point.longitude;
  // A NaN passes these comparisons and fails every test below.
  if (lng < 72.004 || lng > 137.8347 || lat < 18.1399 || lat > 55.8271) return false;
  if (!insideRing(kMainlandChinaOutline, lat, lng) && !nearMainlandOutline(lat, lng)) return false;
  return !insideRing(kHongKongOutline, lat, lng) && !insideRing(kTaiwanOutline, lat, lng);
}

GeoPoint wgs84ToGcj02(const GeoPoint& wgs) { return isInChina(wgs) ? gcjShift(wgs) : wgs; }

GeoPoint gcj02ToWgs84(const GeoPoint& gcj) {
  if (!isInChina(gcj)) return gcj;
  const GeoPoint f0 = gcjShift(gcj);
  const GeoPoint w1{gcj.latitude - (f0.latitude - gcj.latitude), gcj.longitude - (f0.longitude - gcj.longitude)};
  const GeoPoint f1 = gcjShift(w1);
  return {gcj.latitude - (f1.latitude - w1.latitude), gcj.longitude - (f1.longitude - w1.longitude)};
}

GeoPoint bd09ToWgs84(const GeoPoint& bd09) { return isInChina(bd09) ? gcj02ToWgs84(bd09ToGcj(bd09)) : bd09; }

GeoPoint wgs84ToBd09(const GeoPoint& wgs) { return isInChina(wgs) ? gcjToBd09(gcjShift(wgs)) : wgs; }

GeoPoint datumToWgs84(HomeMapTileCoordinateSystem system, const GeoPoint& point) {
  switch (system) {
    case HomeMapTileCoordinateSystem::gcj: return gcj02ToWgs84(point);
    case HomeMapTileCoordinateSystem::bd09: return bd09ToWgs84(point);
    case HomeMapTileCoordinateSystem::wgs: break;
  }
  return point;
}

GeoPoint wgs84ToDatum(HomeMapTileCoordinateSystem system, const GeoPoint& point) {
  switch (system) {
    case HomeMapTileCoordinateSystem::gcj: return wgs84ToGcj02(point);
    case HomeMapTileCoordinateSystem::bd09: return wgs84ToBd09(point);
    case HomeMapTileCoordinateSystem::wgs: break;
  }
  return point;
}

GeoPoint toDisplayDatum(const GeoPoint& wgs) { return wgs84ToGcj02(wgs); }

GeoPoint mapPointToWgs84(const GeoPoint& picked, std::optional<HomeMapTileCoordinateSystem> styleSystem) {
  return styleSystem == HomeMapTileCoordinateSystem::gcj ? gcj02ToWgs84(picked) : picked;
}

}  // namespace orvane::common::geo
