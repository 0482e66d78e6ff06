/*
 * Computes the screen areas that count as sky, from one of three sources: a flat horizon, a mask
 * of spans per row, or a skyline. The horizon path runs from the horizontal field of view through
 * the vertical one to a sky fraction and a rectangle, and horizonClipChanged tells when to repeat
 * it. The other two scale fractions of the view to pixels.
 */
#include "viewfinder/overlays/core/sky_clip_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The skyline is lowered so that the seam between sky and terrain stays hidden.
constexpr double kSkylineDropPx = 3;

bool differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

}  // namespace

double verticalFieldOfViewDeg(double horizontalFovDeg, double aspect) {
  // The aspect scales the tangent of the half angle, not the angle: 90° across at an aspect of 0.5
  // gives 53.1°, not 45°.
  return 2 * std::atan(std::tan(horizontalFovDeg * kDegree / 2) * aspect) / kDegree;
}

double horizonSkyFraction(double pitchRad, double verticalFovDeg) {
  // A level camera has the horizon at mid-height, 0.5. Pitched up 10° with a 53.13° vertical field
  // of view, it gives about 0.68.
  const double fraction = std::tan(pitchRad) / (2 * std::tan(verticalFovDeg * kDegree / 2)) + 0.5;
  // An unknown pitch or field of view shows no sky rather than all of it.
  if (std::isnan(fraction)) return 0;
  return std::clamp(fraction, 0.0, 1.0);
}

PlaneRect horizonClipRect(double pitchRad, double verticalFovDeg, double width, double height) {
  return {0, 0, width, height * horizonSkyFraction(pitchRad, verticalFovDeg)};
}

std::vector<PlaneRect> skyMaskClipRects(const SkyMask& mask, double width, double height) {
  std::vector<PlaneRect> rects;
  // Written as negations, these tests also turn away a NaN size.
  if (!(width > 0) || !(height > 0) || mask.rowCount <= 0) return rects;
  // The band height follows rowCount even if fewer rows are present; the bands of absent rows then
  // get no rectangle.
  const double band = height / mask.rowCount;
  const std::size_t rows = std::min(static_cast<std::size_t>(mask.rowCount), mask.rows.size());
  for (std::size_t j = 0; j < rows; ++j) {
    const std::vector<double>& row = mask.rows[j];
    for (std::size_t i = 0; i + 1 < row.size(); i += 2) {
      // With a width of 800, the row {0, 0.25, 0.5, 1} gives spans 0 to 200 and 400 to 800.
      const double x0 = row[i] * width;
      const double x1 = row[i + 1] * width;
      rects.push_back({x0, static_cast<double>(j) * band, x1 - x0, band});
    }
  }
  return rects;
}

SkylineClipOutline skylineClipOutline(const std::vector<PlanePoint>& skyline, double width, double height) {
  SkylineClipOutline clip;
  if (skyline.size() < 2 || !(width > 0) || !(height > 0)) return clip;
  std::vector<PlanePoint> points;
  points.reserve(skyline.size());
  for (const PlanePoint& p : skyline) {
    // The second clamp on y is needed because the drop can push a point past the bottom edge.
    points.push_back({std::clamp(p.x, 0.0, 1.0) * width,
                      std::clamp(std::clamp(p.y, 0.0, 1.0) * height + kSkylineDropPx, 0.0, height)});
  }
  // A stable sort keeps points that share an x in their given order, which preserves vertical
  // steps in the skyline.
  std::stable_sort(points.begin(), points.end(), [](const PlanePoint& a, const PlanePoint& b) { return a.x < b.x; });
  clip.wholeView = false;
  clip.outline.reserve(points.size() + 4);
  clip.outline.push_back({0, 0});
  clip.outline.push_back({width, 0});
  clip.outline.push_back({width, points.back().y});
  // The top edge ran left to right, so the skyline is walked right to left; the other way round
  // the outline would cross itself.
  for (auto it = points.rbegin(); it != points.rend(); ++it) clip.outline.push_back(*it);
  clip.outline.push_back({0, points.front().y});
  return clip;
}

bool horizonClipChanged(double oldPitchRad, double oldFovDeg, double pitchRad, double fovDeg) {
  // The comparison is exact, without tolerance, so the slightest camera movement counts as a
  // change.
  return differs(oldPitchRad, pitchRad) || differs(oldFovDeg, fovDeg);
}

}  // namespace orvane::viewfinder
