/*
 * Works out where a corridor section appears in the sky relative to a body and whether a disc
 * around that body touches it. sectionCornerSights turns the section's edges and altitudes into
 * four directions, skyOffsetOf expresses them as offsets in degrees with the body at the origin,
 * and segmentSkyCorners joins the two steps. discTouchesHull takes such offsets with a radius in
 * degrees.
 */
#include "aerospace/corridors/core/corridor_sky_hull.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Positive when p lies to the left of the line from a to b: (0,0), (1,0) and (0,1) give 1.
double cross(const CorridorSkyOffset& a, const CorridorSkyOffset& b, const CorridorSkyOffset& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Builds one half of the convex hull. The points must come sorted; a middle point that makes no
// left turn is dropped, including one on a straight line.
std::vector<CorridorSkyOffset> chain(const std::vector<CorridorSkyOffset>& points) {
  std::vector<CorridorSkyOffset> out;
  for (const CorridorSkyOffset& p : points) {
    while (out.size() >= 2 && cross(out[out.size() - 2], out.back(), p) <= 0) out.pop_back();
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::array<SectionCornerSight, 4> sectionCornerSights(const CorridorSection& section, double observerLatitude,
                                                      double observerLongitude, double elevationMetres) {
  std::array<SectionCornerSight, 4> corners{};
  const double observerRadius = kCorridorEarthRadiusKm + elevationMetres / 1000.0;
  std::size_t i = 0;
  for (const double offset : {section.left, section.right}) {
    const common::GeoPoint edge =
        corridorDestinationPoint(offset, section.latitude, section.longitude, section.bearing + std::numbers::pi / 2);
    const double ground = corridorDistanceKm(observerLatitude, observerLongitude, edge.latitude, edge.longitude);
    const double bearing = common::initialBearing(observerLatitude, observerLongitude, edge.latitude, edge.longitude);
    const double theta = ground / kCorridorEarthRadiusKm;
    for (const double altitude : {section.low, section.high}) {
      const double r = kCorridorEarthRadiusKm + altitude * kKmPerFoot;
      // The bearing stays in degrees but the elevation is in radians; skyOffsetOf counts on this
      // mix.
      corners[i++] = {bearing, std::atan2(r * std::cos(theta) - observerRadius, r * std::sin(theta))};
    }
  }
  return corners;
}

std::optional<CorridorSkyOffset> skyOffsetOf(const SectionCornerSight& corner, double bodyAzimuthDegrees,
                                     double bodyAltitudeDegrees) {
  const double delta = (corner.bearingDegrees - bodyAzimuthDegrees) * kDegree;
  const double h = bodyAltitudeDegrees * kDegree;
  const double q = corner.elevation;
  const double w = std::cos(q) * std::cos(delta) * std::cos(h) + std::sin(q) * std::sin(h);
  // w is the cosine of the angle between corner and body, so corners 90 degrees or more away are
  // left out, and fewer than four may remain.
  if (w <= 0) return std::nullopt;
  return CorridorSkyOffset{std::atan2(std::cos(q) * std::sin(delta), w) / kDegree,
                   std::atan2(std::sin(q) * std::cos(h) - std::cos(q) * std::cos(delta) * std::sin(h), w) / kDegree};
}

std::vector<CorridorSkyOffset> segmentSkyCorners(const CorridorSection& section, double observerLatitude,
                                         double observerLongitude, double elevationMetres, double bodyAzimuthDegrees,
                                         double bodyAltitudeDegrees) {
  std::vector<CorridorSkyOffset> offsets;
  for (const SectionCornerSight& corner :
       sectionCornerSights(section, observerLatitude, observerLongitude, elevationMetres)) {
    if (auto offset = skyOffsetOf(corner, bodyAzimuthDegrees, bodyAltitudeDegrees)) offsets.push_back(*offset);
  }
  return offsets;
}

bool discTouchesHull(std::vector<CorridorSkyOffset> corners, double radius) {
  std::sort(corners.begin(), corners.end(),
            [](const CorridorSkyOffset& a, const CorridorSkyOffset& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<CorridorSkyOffset> lower = chain(corners);
  // Running the same chain backwards gives the other half of the hull.
  std::reverse(corners.begin(), corners.end());
  std::vector<CorridorSkyOffset> upper = chain(corners);
  if (lower.empty() || upper.empty()) return false;
  // Each half ends where the other begins, so its last point is removed to avoid listing it twice.
  lower.pop_back();
  upper.pop_back();
  std::vector<CorridorSkyOffset> hull = std::move(lower);
  hull.insert(hull.end(), upper.begin(), upper.end());
  if (hull.size() < 2) return false;

  const CorridorSkyOffset origin{};
  bool outside = false;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const CorridorSkyOffset& a = hull[i];
    const CorridorSkyOffset& b = hull[(i + 1) % hull.size()];
    if (cross(a, b, origin) < 0) outside = true;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // The nearest point of the edge to the origin, held between its ends: from (-1,2) to (3,2), t
    // is 0.25 and the point (0,2). Coinciding ends give t = 0.
    const double t = lengthSquared == 0 ? 0 : std::clamp(-(a.x * dx + a.y * dy) / lengthSquared, 0.0, 1.0);
    if (std::hypot(a.x + t * dx, a.y + t * dy) <= radius) return true;
  }
  // No edge is within reach, so the disc touches only if its centre is inside, left of all edges;
  // two points enclose nothing.
  return !outside && hull.size() >= 3;
}

}  // namespace orvane::aerospace
