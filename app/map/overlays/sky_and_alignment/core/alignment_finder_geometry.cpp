/*
 * Pure geometry for the alignment finder, without shared state: boxes around points, the distance
 * at which a height fills a given angle, lens angles and the turning of a view direction into the
 * world. Angles enter and leave in degrees and are converted to radians for the trigonometry.
 */
#include "map/overlays/sky_and_alignment/core/alignment_finder_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::map {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kBoxMargin = 0.02;
constexpr double kSearchRadiusCap = 100'000;  // metres

}  // namespace

common::GeoBox boundsAround(const common::GeoPoint& a, const common::GeoPoint& b) {
  return {std::min(a.latitude, b.latitude) - kBoxMargin, std::min(a.longitude, b.longitude) - kBoxMargin,
          std::max(a.latitude, b.latitude) + kBoxMargin, std::max(a.longitude, b.longitude) + kBoxMargin};
}

common::GeoBox boundsAroundRadius(const common::GeoPoint& point, double radiusMetres) {
  return {common::destinationPoint(point, radiusMetres, 180).latitude,
          common::destinationPoint(point, radiusMetres, 270).longitude,
          common::destinationPoint(point, radiusMetres, 0).latitude,
          common::destinationPoint(point, radiusMetres, 90).longitude};
}

SightDistance sightDistanceRange(double baseElevation, double angleDegrees, double topElevation) {
  const double height = std::max(0.0, topElevation - baseElevation);
  if (height <= 0 || angleDegrees <= 0) return {};
  // With base 200, top 300 and 5.71 degrees the distance is about 1000 m, and the 0.1 degree
  // distance of about 57,300 m becomes the radius. The cap binds only the latter: at 0.05 degrees
  // the distance, about 114,600 m, is itself the radius.
  const double distance = height / std::tan(angleDegrees / kDegrees);
  const double grazing = std::min(height / std::tan(0.1 / kDegrees), kSearchRadiusCap);
  return {distance, std::max(distance, grazing)};
}

double halfVerticalFieldOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait) {
  const double side = portrait ? sensorWidthMm : sensorHeightMm;
  // A 24 mm side behind a 50 mm lens gives about 27 degrees, so 13.5 is returned.
  const double angle = 2 * std::atan2(side, 2 * focalMm) * kDegrees;
  return std::clamp(angle, 0.3, 170.0) / 2;
}

std::pair<double, double> viewDirectionToWorld(const ViewRotation& rotation, double altitude, double azimuth) {
  // Unit vector in east-north-up of the altitude and azimuth (from north, clockwise).
  const double alt = altitude / kDegrees, az = azimuth / kDegrees;
  const std::array<double, 3> view{std::cos(alt) * std::sin(az), std::cos(alt) * std::cos(az), std::sin(alt)};
  std::array<double, 3> world{};
  for (int i = 0; i < 3; ++i) {
    // Swapped indexes apply the transpose, which turns view into world.
    for (int j = 0; j < 3; ++j) world[i] += rotation[j][i] * view[j];
  }
  // Rounding can push the component just past 1, where asin would give NaN.
  const double up = std::clamp(world[2], -1.0, 1.0);
  double worldAzimuth = std::atan2(world[0], world[1]) * kDegrees;
  if (worldAzimuth < 0) worldAzimuth += 360;
  return {std::asin(up) * kDegrees, worldAzimuth};
}

}  // namespace orvane::map
