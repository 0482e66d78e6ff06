/*
 * Builds the part of the viewport that counts as sky over the 3D tiles, from the best source at
 * hand: measured coverage first, then a skyline, then a flat horizon computed from the pitch. Each
 * source replaces the later ones entirely, so coverage without usable rows gives an empty clip and
 * not the skyline's.
 */
#include "viewfinder/page/core/three_d_tiles_sky_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

// The skyline is drawn this far lower, so that the sky meets the tiles' edge.
constexpr double kSkylineDrop = 3;

TilesSkyClip coverageClip(const user_data::SkyCoverage& coverage, double width, double height) {
  TilesSkyClip clip;
  if (!(width > 0) || !(height > 0) || coverage.rows <= 0) return clip;
  const double rowHeight = height / coverage.rows;
  // Both bounds matter: rows without a span list add no sky, and lists beyond the row count are
  // ignored.
  for (int row = 0; row < coverage.rows && row < static_cast<int>(coverage.spans.size()); ++row) {
    const std::vector<double>& spans = coverage.spans[static_cast<std::size_t>(row)];
    // Spans are start and end pairs in fractions of the width: 0.25, 0.5 on 800 px gives x 200,
    // width 200. Testing i + 1 skips an unpaired last value and is safe for an empty list.
    for (std::size_t i = 0; i + 1 < spans.size(); i += 2) {
      clip.rectangles.push_back({.x = spans[i] * width,
                                 .y = row * rowHeight,
                                 .width = (spans[i + 1] - spans[i]) * width,
                                 .height = rowHeight});
    }
  }
  return clip;
}

TilesSkyClip wholeViewport(double width, double height) {
  TilesSkyClip clip;
  clip.rectangles.push_back({.x = 0, .y = 0, .width = std::max(0.0, width), .height = std::max(0.0, height)});
  return clip;
}

TilesSkyClip skylineClip(std::vector<user_data::SkylinePoint> points, double width, double height) {
  // Fewer than two points make no line, so the whole viewport counts as sky.
  if (points.size() < 2 || !(width > 0) || !(height > 0)) return wholeViewport(width, height);
  std::vector<common::PlanePoint> line;
  for (const user_data::SkylinePoint& point : points) {
    const double x = std::clamp(point.x, 0.0, 1.0) * width;
    line.push_back({x, std::min(height, std::max(0.0, std::clamp(point.y, 0.0, 1.0) * height + kSkylineDrop))});
  }
  // The outline needs x in rising order; a stable sort keeps points with equal x in their given
  // order, which preserves vertical steps.
  std::stable_sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  TilesSkyClip clip;
  // The outline runs along the top edge, down the right side to the last point's height, back
  // along the line from right to left, and ends on the left edge at the first point's height. The
  // two side points extend the line level to the edges when it stops short of them.
  clip.polygon = {{0, 0}, {width, 0}, {width, line.back().y}};
  for (auto it = line.rbegin(); it != line.rend(); ++it) clip.polygon.push_back(*it);
  clip.polygon.push_back({0, line.front().y});
  return clip;
}

}  // namespace

TilesSkyClip threeDTilesSkyClip(const std::optional<user_data::SkyCoverage>& coverage,
                                const std::optional<std::vector<user_data::SkylinePoint>>& skyline, double pitch,
                                double verticalFovDeg, double width, double height) {
  if (coverage) return coverageClip(*coverage, width, height);
  if (skyline) return skylineClip(*skyline, width, height);
  // The horizon's height as a share of the viewport, with pitch in radians and the field of view
  // in degrees (pi / 360 halves and converts it). A level view gives 0.5; pitched up 45 degrees in
  // a 90 degree view it gives 1, all sky.
  const double share =
      std::clamp(std::tan(pitch) / (2 * std::tan(verticalFovDeg * std::numbers::pi / 360)) + 0.5, 0.0, 1.0);
  TilesSkyClip clip;
  clip.rectangles.push_back({.x = 0, .y = 0, .width = std::max(0.0, width), .height = std::max(0.0, height) * share});
  return clip;
}

}  // namespace orvane::viewfinder
