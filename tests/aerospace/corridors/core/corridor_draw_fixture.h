#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "aerospace/corridors/core/corridor_draw_request.h"
#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace::test {

// Degrees of arc per km on the corridor sphere.
inline constexpr double kDegreesPerKm = 180 / (std::numbers::pi * kCorridorEarthRadiusKm);

// A section `eastKm` east and `northKm` north of (0, 0), heading east, with
// edges at -halfWidth and +halfWidth and one median altitude.
inline CorridorSection sectionAt(double eastKm, double northKm, double medianFeet = 5000, double halfWidth = 0.5) {
  CorridorSection s;
  s.latitude = northKm * kDegreesPerKm;
  s.longitude = eastKm * kDegreesPerKm;
  s.bearing = std::numbers::pi / 2;
  s.left = -halfWidth;
  s.right = halfWidth;
  s.low = medianFeet - 1000;
  s.median = medianFeet;
  s.high = medianFeet + 1000;
  s.samples = 30;
  return s;
}

inline std::vector<CorridorDrawSection> shownLine(const std::vector<CorridorSection>& sections) {
  std::vector<CorridorDrawSection> line;
  for (const CorridorSection& s : sections) line.push_back({s, true});
  return line;
}

// A straight corridor of sections `stepKm` apart from `from` to `to` (km east, km north).
inline std::vector<CorridorSection> straightSections(double fromEast, double fromNorth, double toEast, double toNorth,
                                                     double stepKm, double halfWidth = 0.5) {
  const double dx = toEast - fromEast;
  const double dy = toNorth - fromNorth;
  const double length = std::hypot(dx, dy);
  const auto count = static_cast<int>(std::round(length / stepKm));
  std::vector<CorridorSection> sections;
  for (int i = 0; i <= count; ++i) {
    const double f = static_cast<double>(i) / count;
    CorridorSection s = sectionAt(fromEast + f * dx, fromNorth + f * dy, 5000, halfWidth);
    s.bearing = std::atan2(dx, dy);
    sections.push_back(s);
  }
  return sections;
}

inline CorridorDrawPath drawPath(int index, std::vector<std::vector<CorridorSection>> polylines) {
  CorridorDrawPath path{index, {}};
  for (const auto& line : polylines) path.polylines.push_back(shownLine(line));
  return path;
}

}  // namespace orvane::aerospace::test
