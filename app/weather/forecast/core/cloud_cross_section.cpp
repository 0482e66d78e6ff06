/*
 * Turns a cloud section into chart geometry: a scale maps metres to canvas pixels, and the path
 * builders run their points through it. Heights come in above sea level and are drawn relative to
 * the site, with the curvature drop taken off, so level ground bends downwards with distance. The
 * scale must therefore be built from the same section that the paths are built from. Profile
 * lookup, cell opacity and sight line figures are plain calculations beside it that a caller
 * combines with the scale.
 */
#include "weather/forecast/core/cloud_cross_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::weather {

namespace {

// Both axes subtract these from the canvas size: a canvas 442 px wide leaves 400 px for the
// distances.
constexpr double kLeftMargin = 30;
constexpr double kRightMargin = 12;
constexpr double kTopMargin = 10;
constexpr double kBottomMargin = 20;

double degreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The height of the terrain at sample point i, or none.
std::optional<double> terrainAt(const std::vector<std::optional<double>>& terrain, std::size_t i) {
  return i < terrain.size() ? terrain[i] : std::nullopt;
}

std::optional<double> firstPresent(const std::vector<std::optional<double>>& terrain) {
  // The first height present serves as the datum that the other heights are shifted against.
  for (const auto& h : terrain) {
    if (h) return h;
  }
  return std::nullopt;
}

}  // namespace

double columnValueAt(const CloudProfile& column, double heightMetres) {
  // Lists of unequal length are read only as far as both reach. The end checks below take the
  // heights as ascending.
  const std::size_t n = std::min(column.heightsMetres.size(), column.cover.size());
  if (n == 0) return 0;
  if (heightMetres <= column.heightsMetres[0]) return column.cover[0];
  if (heightMetres >= column.heightsMetres[n - 1]) return column.cover[n - 1];
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double h0 = column.heightsMetres[i];
    const double h1 = column.heightsMetres[i + 1];
    if (heightMetres >= h0 && heightMetres <= h1) {
      // Two levels at the same height would divide by zero, so the first one's cover is taken.
      if (h1 <= h0) return column.cover[i];
      // With 20 % at 1000 m and 60 % at 3000 m, a height of 1500 m gives f = 0.25 and a cover of
      // 30 %.
      const double f = (heightMetres - h0) / (h1 - h0);
      return column.cover[i] + f * (column.cover[i + 1] - column.cover[i]);
    }
  }
  // Reached only when no pair matched, as with a height that is not a number.
  return column.cover[n - 1];
}

double curvatureDrop(double distanceMetres) {
  // The parabola that approximates the sphere for distances small against its radius: 100 km drops
  // about 785 m.
  return distanceMetres * distanceMetres / (2 * common::geo::kSphereRadiusMetres);
}

CrossSectionScale::CrossSectionScale(const CloudCrossSection& section, double canvasWidth, double canvasHeight)
    : width(canvasWidth), height(canvasHeight) {
  // An empty section or a last distance of 0 keeps the default range, so x() has no zero divisor.
  if (!section.distances.empty() && section.distances.back() > 0) maxDistance = section.distances.back();
  top = section.mode == SectionMode::burn ? 12000 : 4000;
  // Needs maxDistance settled first. A range of 100 km gives about -1085 m.
  bottom = -curvatureDrop(maxDistance) - 300;
}

double CrossSectionScale::x(double distanceMetres) const {
  return distanceMetres / maxDistance * (width - kLeftMargin - kRightMargin) + kLeftMargin;
}

double CrossSectionScale::y(double heightAboveSiteMetres) const {
  // Pixels count downwards, so `top` lands on the top margin. Nothing is clamped: a height outside
  // the frame gives a y outside the plot.
  return (top - heightAboveSiteMetres) / (top - bottom) * (height - kTopMargin - kBottomMargin) + kTopMargin;
}

std::optional<double> cloudCellOpacity(double coverPercent) {
  // The negated test also sends a cover that is not a number to none.
  if (!(coverPercent >= 6)) return std::nullopt;
  return std::min(coverPercent / 100 * 0.7, 0.7);
}

double sightLineSlope(double angleDegrees) {
  const double slope = std::tan(degreesToRadians(angleDegrees));
  return slope > 0 ? slope : 0;
}

double sightLineReach(double angleDegrees, const CrossSectionScale& scale) {
  const double slope = std::tan(degreesToRadians(angleDegrees));
  // In horizon mode the limit is 3840 m, which a line at 5 degrees reaches after about 43.9 km.
  // The slope test also keeps 0 degrees from dividing by zero.
  return slope > 0 ? std::min(scale.top * 0.96 / slope, scale.maxDistance) : scale.maxDistance;
}

double sampleTerrainHeight(const CloudCrossSection& section, double distanceMetres) {
  if (!section.terrain) return 0;
  const auto& terrain = *section.terrain;
  const auto& distances = section.distances;
  const std::optional<double> anchor = firstPresent(terrain);
  std::optional<double> raw;
  if (distances.empty() || distanceMetres <= distances.front()) {
    raw = terrainAt(terrain, 0) ? terrainAt(terrain, 0) : anchor;
  } else if (distanceMetres >= distances.back()) {
    raw = terrainAt(terrain, distances.size() - 1) ? terrainAt(terrain, distances.size() - 1) : anchor;
  } else {
    for (std::size_t i = 0; i + 1 < distances.size(); ++i) {
      if (distanceMetres < distances[i] || distanceMetres > distances[i + 1]) continue;
      const auto a = terrainAt(terrain, i);
      const auto b = terrainAt(terrain, i + 1);
      if (a && b) {
        const double span = distances[i + 1] - distances[i];
        const double f = span > 0 ? (distanceMetres - distances[i]) / span : 0;
        raw = *a + f * (*b - *a);
      } else {
        // With both neighbours absent, raw stays empty and the result is 0 below.
        raw = a ? a : b;
      }
      break;
    }
  }
  if (!raw || !anchor) return 0;
  // Moves the whole profile by one offset: with the first present height 400 m and the site at 450
  // m, a sample of 900 m becomes 950 m.
  return *raw + (section.siteElevation - *anchor);
}

std::optional<std::vector<SectionPoint>> buildTerrainPath(const CloudCrossSection& section,
                                                       const CrossSectionScale& scale) {
  const double t = scale.maxDistance;
  // From metres above sea level to metres above the site's horizontal plane at distance d.
  const auto rel = [&](double h, double d) { return h - section.siteElevation - curvatureDrop(d); };
  // Both loops below start at d = 0 again, so the path opens with this point twice.
  std::vector<SectionPoint> path{{scale.x(0), scale.y(0)}};
  const bool measured =
      section.terrain && section.terrain->size() == section.distances.size() &&
      std::count_if(section.terrain->begin(), section.terrain->end(), [](const auto& h) { return h.has_value(); }) >= 2;
  if (measured) {
    for (int i = 0; i <= 80; ++i) {
      const double d = t * i / 80;
      path.emplace_back(scale.x(d), scale.y(rel(sampleTerrainHeight(section, d), d)));
    }
    return path;
  }
  if (section.siteElevation <= 20) return std::nullopt;
  // A hill from the site down to sea level, with a slight bulge.
  const double reach = std::min(0.35 * t, 25000.0);
  for (int i = 0; i <= 60; ++i) {
    const double d = t * i / 60;
    // n runs from 0 at the site to 1 at the foot of the hill and stays there, which leaves sea
    // level beyond. Halfway, k = 0.5 + 0.15 = 0.65 of the site's elevation.
    const double n = std::clamp(d / reach, 0.0, 1.0);
    const double k = std::max(0.0, (1 - n) + 0.15 * std::sin(std::numbers::pi * n));
    path.emplace_back(scale.x(d), scale.y(rel(k * section.siteElevation, d)));
  }
  return path;
}

std::vector<SectionPoint> burnRayPoints(const CloudCrossSection& section, const CrossSectionScale& scale) {
  std::vector<SectionPoint> points;
  if (!section.peakHeight) return points;
  const double peak = *section.peakHeight - section.siteElevation;
  const double t = scale.maxDistance;
  const double slope = std::tan(degreesToRadians(3));
  for (int i = 0; i <= 80; ++i) {
    const double d = t * i / 80;
    const double r = peak - d * slope - curvatureDrop(d);
    points.emplace_back(scale.x(d), scale.y(r));
    // The curvature cancels out here, so the ray ends once d × slope exceeds the peak height above
    // sea level. A peak at 3000 m over a 100 km range stops at the sample at 57.5 km. The test
    // follows the push so that the line visibly crosses sea level.
    if (r < -section.siteElevation - curvatureDrop(d)) break;
  }
  return points;
}

}  // namespace orvane::weather
