/*
 * Cuts the line through two pins into its visible pieces by clipping each candidate to the view
 * plus a margin. The main piece is tried first, and pieces that clipping rejects are left out, so
 * the result may be empty.
 */
#include "map/painters/core/sight_line_segments.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

constexpr double kMargin = 24;

bool insideRect(PlanePoint p, const ScreenRect& rect) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

void addClipped(std::vector<SightLineSegment>& segments, PlanePoint from, PlanePoint to, const ScreenRect& rect,
                bool isMain) {
  if (const auto piece = clipRayToRect(from, to, rect)) segments.push_back({piece->from, piece->to, isMain});
}

}  // namespace

std::vector<SightLineSegment> sightLineSegments(PlanePoint camera, PlanePoint scene, double width, double height) {
  const ScreenRect rect{-kMargin, -kMargin, width + kMargin, height + kMargin};
  std::vector<SightLineSegment> segments;
  addClipped(segments, camera, scene, rect, true);
  const double dx = scene.x - camera.x;
  const double dy = scene.y - camera.y;
  const double d = std::hypot(dx, dy);
  // Coinciding pins have no direction; leaving here avoids dividing by zero.
  if (!(d > 0)) return segments;
  const double ux = dx / d;
  const double uy = dy / d;
  const double reach = 2 * std::max(width, height) + d;
  // The pin outside the view decides, but the extension starts at the other pin and runs away from
  // it.
  if (!insideRect(scene, rect)) {
    addClipped(segments, camera, {camera.x - ux * reach, camera.y - uy * reach}, rect, false);
  }
  if (!insideRect(camera, rect)) {
    addClipped(segments, scene, {scene.x + ux * reach, scene.y + uy * reach}, rect, false);
  }
  return segments;
}

}  // namespace orvane::map
