#include "common/geo/web_mercator.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {

double lngToWorldPixelX(double longitude, double zoom) {
  return (longitude + 180.0) / 360.0 * 256.0 * std::exp2(zoom);
}

double latToWorldPixelY(double latitude, double zoom) {
  const double s = std::clamp(std::sin(base::toRadians(latitude)), -0.9999, 0.9999);
  return (0.5 - std::log((1 + s) / (1 - s)) / (4 * base::kPi)) * 256.0 * std::exp2(zoom);
}

PlanePoint webMercatorFraction(const GeoPoint& point) {
  const double phi = base::toRadians(std::clamp(point.latitude, -kWebMercatorMaxLatitude, kWebMercatorMaxLatitude));
  return {(point.longitude + 180.0) / 360.0, (1 - std::log(std::tan(base::kPi / 4 + phi / 2)) / base::kPi) / 2};
}

PlanePoint unitMercatorOf(const GeoPoint& point) { return webMercatorFraction(point); }

PlanePoint worldPixelOf(const GeoPoint& point, double worldSizePixels) {
  const double s =
      std::sin(base::toRadians(std::clamp(point.latitude, -kWebMercatorMaxLatitude, kWebMercatorMaxLatitude)));
  return {(point.longitude + 180.0) / 360.0 * worldSizePixels,
          (0.5 - std::log((1 + s) / (1 - s)) / (4 * base::kPi)) * worldSizePixels};
}

}  // namespace orvane::common::geo
