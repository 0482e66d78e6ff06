/*
 * Samples terrain heights to tell how far a point rises above its surroundings and how clear a
 * sight line is, and names and sizes DEM areas. Both height analyses step out from a start point
 * with destinationPoint and ask the given grid for each height. They treat gaps differently: the
 * surroundings skip them, while the sight line gives up at the first one. Nothing is kept between
 * calls.
 */
#include "geodata/elevation/core/terrain_analyses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::geodata {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kEquatorRadius = 6378137.0;
constexpr double kPolarRadius = 6356752.314245;

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The central angle between two points (radians), by the haversine formula.
double centralAngle(const common::GeoPoint& a, const common::GeoPoint& b) {
  const double dLat = (b.latitude - a.latitude) * kDeg;
  const double dLng = (b.longitude - a.longitude) * kDeg;
  const double h = std::pow(std::sin(dLat / 2), 2) +
                   std::cos(a.latitude * kDeg) * std::cos(b.latitude * kDeg) * std::pow(std::sin(dLng / 2), 2);
  // Rounding can push the root just past 1 for nearly opposite points, where asin would give NaN.
  return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

SurroundingsHeight heightAboveSurroundings(const common::ElevationGrid& sampler, const common::GeoPoint& point) {
  const std::optional<double> own = sampler.elevationAt(point.latitude, point.longitude);
  if (!own) return {0.0, false};
  // Starting from the point's own height gives 0 when no sampled spot is lower; with 800 here and
  // 650 as the lowest sample the result is 150.
  double lowest = *own;
  for (int bearing = 0; bearing < 360; bearing += 15) {
    for (const double fraction : {0.35, 0.7, 1.0}) {
      const common::GeoPoint p = common::destinationPoint(point, fraction * kSurroundingsRadius, bearing);
      if (const auto value = sampler.elevationAt(p.latitude, p.longitude); value && *value < lowest) lowest = *value;
    }
  }
  // std::max keeps a NaN difference as it is (the comparison is false).
  return {std::max(*own - lowest, 0.0), true};
}

std::optional<std::vector<double>> lineOfSightHues(const common::GeoPoint& a, int samples,
                                                   const common::ElevationGrid& sampler, const common::GeoPoint& b,
                                                   double heightA, double heightB) {
  const int n = std::clamp(samples, 2, 512);
  const double phi = centralAngle(a, b);
  if (!std::isfinite(phi) || !(phi > 0)) return std::nullopt;
  const double d = common::geodesicDistance(a, b);
  if (!std::isfinite(d) || !(d > 0)) return std::nullopt;
  const double c = std::cos(a.latitude * kDeg), s = std::sin(a.latitude * kDeg);
  const double a2 = kEquatorRadius * kEquatorRadius, b2 = kPolarRadius * kPolarRadius;
  // Distance from the earth's centre to the ellipsoid at A's latitude, 6378137 m at the equator.
  // The same radius serves for B and the inner points.
  const double r = std::sqrt((std::pow(a2 * c, 2) + std::pow(b2 * s, 2)) /
                             (std::pow(kEquatorRadius * c, 2) + std::pow(kPolarRadius * s, 2)));
  const double bearing = common::vincentyBearing(a, b);
  const double rA = heightA + r, rB = heightB + r;
  const double chord = std::sqrt(rA * rA + rB * rB - 2 * rA * rB * std::cos(phi));
  // The law of cosines gives the angle at A between the earth's centre and B. A ratio outside
  // -1..1 or a NaN height ends as NaN and is turned away below.
  const double alpha = std::acos((rA * rA + chord * chord - rB * rB) / (2 * rA * chord));
  if (!std::isfinite(alpha)) return std::nullopt;
  std::vector<double> hues(static_cast<std::size_t>(n), 120.0);
  const double p = rA * std::sin(alpha);
  // The ends keep their 120. With n = 2 the loop does not run, so the terrain is not asked at all.
  for (int j = 1; j <= n - 2; ++j) {
    const double v = static_cast<double>(j) / (n - 1);
    const common::GeoPoint ground = common::destinationPoint(a, d * v, bearing);
    const std::optional<double> w = sampler.elevationAt(ground.latitude, ground.longitude);
    if (!w) return std::nullopt;
    // By the law of sines, p over the sine of the third angle is the line's distance from the
    // earth's centre; less r and the ground height it is the clearance.
    const double above = p / std::sin(std::numbers::pi - v * phi - alpha) - r - *w;
    const double share = std::clamp(above / 50.0, 0.0, 1.0);
    // A clearance of 25 m gives 0.5 x 114 + 30 = 87. A NaN clearance fails the comparison and gets
    // 0, like a blocked line.
    hues[static_cast<std::size_t>(j)] = above > 0 ? share * 114.0 + 30.0 : 0.0;
  }
  return hues;
}

std::string demAreaKey(double south, double north, double west, double east, double reach, double searchRadius) {
  return fixed(south, 6) + "," + fixed(north, 6) + "," + fixed(west, 6) + "," + fixed(east, 6) + "," + fixed(reach, 1) +
         "," + fixed(searchRadius, 1);
}

// A box from 45.2 to 46.1 north and 6.9 to 7.0 east gives 2 x 2 = 4: an edge on a whole degree
// also counts the tile that starts there.
int demAreaTileCount(double south, double north, double west, double east) {
  const auto span = [](double low, double high) {
    return static_cast<int>(std::floor(high) - std::floor(low)) + 1;
  };
  return span(south, north) * span(west, east);
}

}  // namespace orvane::geodata
