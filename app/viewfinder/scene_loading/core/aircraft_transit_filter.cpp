/*
 * Picks the aircraft whose present direction or predicted path comes close to the Sun or the Moon,
 * comparing directions as angles on the sky.
 */
#include "viewfinder/scene_loading/core/aircraft_transit_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kNearNow = 15;
constexpr double kNearOnPath = 10;

// The angle (degrees) between two sky directions.
double separation(double azimuthA, double altitudeA, double azimuthB, double altitudeB) {
  // The cosine makes azimuth wrap harmless: 359 and 1 degrees count as 2 apart.
  const double c =
      std::sin(altitudeA * kRadians) * std::sin(altitudeB * kRadians) +
      std::cos(altitudeA * kRadians) * std::cos(altitudeB * kRadians) * std::cos((azimuthA - azimuthB) * kRadians);
  // Rounding can push the cosine of two equal directions just past 1, where acos would return NaN;
  // the clamp prevents that.
  return std::acos(std::clamp(c, -1.0, 1.0)) / kRadians;
}

bool near(const LiveAircraftSkyEntry& entry, const TransitSkyBody& body) {
  if (!body.up) return false;
  if (separation(entry.azimuth, entry.elevation, body.azimuth, body.altitude) <= kNearNow) return true;
  // The path reaches minutes ahead, but the body is held at its one given direction.
  return std::any_of(entry.skyPath.begin(), entry.skyPath.end(), [&](const AircraftSkyPoint& point) {
    return separation(point.first, point.second, body.azimuth, body.altitude) <= kNearOnPath;
  });
}

}  // namespace

std::set<std::string> transitAircraftIds(const std::vector<LiveAircraftSkyEntry>& entries, const TransitSkyBody& sun,
                                         const TransitSkyBody& moon) {
  std::set<std::string> ids;
  for (const LiveAircraftSkyEntry& entry : entries) {
    if (near(entry, sun) || near(entry, moon)) ids.insert(entry.icao);
  }
  return ids;
}

}  // namespace orvane::viewfinder
