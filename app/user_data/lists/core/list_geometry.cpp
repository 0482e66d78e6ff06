/*
 * Turns distance choices into metres, measures distances on a sphere and converts between map
 * views and latitude/longitude boxes. mapBoxAround projects the centre with mercatorY, steps half
 * the view's height up and down in that projection and returns through latitudeOfY, its inverse.
 * The functions keep no state and can be called in any order.
 */
#include "user_data/lists/core/list_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::user_data {
namespace {

// A diameter, not a radius: greatCircleMetres multiplies it by half the central angle.
constexpr double kDiameterMetres = 12742000.0;
constexpr double kMetresPerMile = 1609.344;
constexpr double kMercatorLimit = 85.05112878;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// 2^zoom, exact by squaring for whole non-negative zooms.
double zoomScale(double zoom) {
  // A NaN zoom also takes this branch, as it differs from its own floor, so the cast to unsigned
  // below sees only whole numbers from 0 to 64.
  if (zoom < 0 || zoom != std::floor(zoom) || zoom > 64) return std::pow(2.0, zoom);
  double scale = 1;
  double base = 2;
  // Zoom 5 is binary 101: scale takes base 2, skips 4 and takes 16, giving 32.
  for (auto exponent = static_cast<unsigned>(zoom); exponent != 0; exponent >>= 1) {
    if ((exponent & 1U) != 0) scale *= base;
    base *= base;
  }
  return scale;
}

// Inverse of mercatorY within its clamp: y 0.5 gives latitude 0, y 0 about 85.05.
double latitudeOfY(double y) {
  return std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) / kRadiansPerDegree;
}

// std::min/max would hide a NaN depending on the side it is on.
double smaller(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b); }
double larger(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::max(a, b); }

}  // namespace

int distanceFilterValue(DistanceFilter choice) {
  switch (choice) {
    case DistanceFilter::visible: return -1;
    case DistanceFilter::one: return 1;
    case DistanceFilter::five: return 5;
    case DistanceFilter::ten: return 10;
    case DistanceFilter::twentyFive: return 25;
    case DistanceFilter::fifty: return 50;
    case DistanceFilter::seventyFive: return 75;
    case DistanceFilter::hundred: return 100;
    case DistanceFilter::oneFifty: return 150;
    case DistanceFilter::twoHundred: return 200;
    case DistanceFilter::fourHundred: return 400;
    case DistanceFilter::all: return 0;
  }
  return 0;
}

// five gives 5000 m, or 8046.72 m when imperial. visible gives a negative length and all gives 0,
// so neither result is a radius.
double distanceChoiceMetres(DistanceFilter choice, bool imperial) {
  return distanceFilterValue(choice) * (imperial ? kMetresPerMile : 1000.0);
}

double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2) {
  const double lat1 = latitude1 * kRadiansPerDegree;
  const double lat2 = latitude2 * kRadiansPerDegree;
  const double halfLat = std::sin((lat2 - lat1) / 2);
  // The sine is squared below, so crossing the 180 degree meridian needs no wrapping: 179 and -179
  // count as 2 degrees apart.
  const double halfLng = std::sin((longitude2 - longitude1) * kRadiansPerDegree / 2);
  const double h = halfLat * halfLat + std::cos(lat1) * std::cos(lat2) * halfLng * halfLng;
  return kDiameterMetres * std::atan2(std::sqrt(h), std::sqrt(1 - h));
}

double mercatorY(double latitude) {
  // The clamp keeps the tangent and 1 / cos finite at the poles.
  const double phi = std::clamp(latitude, -kMercatorLimit, kMercatorLimit) * kRadiansPerDegree;
  return (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2;
}

std::optional<PlanSearchBox> mapBoxAround(double latitude, double longitude, double zoom, double width,
                                          double height) {
  // Written as negated comparisons so that a NaN size is rejected too.
  if (!(width > 0) || !(height > 0)) return std::nullopt;
  const double scale = zoomScale(zoom);
  const double y = mercatorY(latitude);
  const double half = height / 2 / (256 * scale);
  // The whole world is 256 * scale pixels wide: at zoom 1 a width of 256 covers 180 degrees, so 90
  // to each side.
  const double halfLng = width / (256 * scale) * 360 / 2;
  // Mercator y grows southwards, hence plus for the south edge and minus for the north.
  return PlanSearchBox{.south = latitudeOfY(y + half),
                       .north = latitudeOfY(y - half),
                       .west = longitude - halfLng,
                       .east = longitude + halfLng};
}

PlanSearchBox unionBox(const PlanSearchBox& a, const PlanSearchBox& b) {
  return PlanSearchBox{.south = smaller(a.south, b.south),
                       .north = larger(a.north, b.north),
                       .west = smaller(a.west, b.west),
                       .east = larger(a.east, b.east)};
}

}  // namespace orvane::user_data
