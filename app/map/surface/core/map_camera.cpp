/*
 * Converts between zoom-0 world pixels and screen pixels, moves the camera and lists the tiles
 * that cover a view. Both conversions share one order: offset from the centre, scale by two to the
 * zoom and rotation, undone in reverse for the way back. Panning, zooming about a point and tile
 * selection build on them, so a change to the sign or order of the rotation must be made on both
 * sides. The functions hold no state and return new values.
 */
#include "map/surface/core/map_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// Screen y grows downward, so this standard rotation matrix turns points clockwise for positive
// degrees.
common::PlanePoint rotate(const common::PlanePoint& p, double degrees) {
  const double c = std::cos(degrees * kRadians);
  const double s = std::sin(degrees * kRadians);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

common::PlanePoint worldToScreen(const MapCamera& camera, const MapViewport& viewport, const common::PlanePoint& world) {
  const double scale = std::exp2(camera.zoom);
  const auto turned = rotate({(world.x - camera.centre.x) * scale, (world.y - camera.centre.y) * scale},
                             camera.rotationDeg);
  return {viewport.width / 2 + turned.x, viewport.height / 2 + turned.y};
}

common::PlanePoint screenToWorld(const MapCamera& camera, const MapViewport& viewport,
                                 const common::PlanePoint& screen) {
  const double scale = std::exp2(camera.zoom);
  const auto back = rotate({screen.x - viewport.width / 2, screen.y - viewport.height / 2}, -camera.rotationDeg);
  return {camera.centre.x + back.x / scale, camera.centre.y + back.y / scale};
}

MapCamera panCameraBy(const MapCamera& camera, double dx, double dy) {
  const double scale = std::exp2(camera.zoom);
  const auto back = rotate({dx, dy}, -camera.rotationDeg);
  MapCamera moved = camera;
  // The centre moves against the drag so that the content moves with it; at zoom 1 without
  // rotation, a drag of 10 pixels right lowers centre x by 5.
  moved.centre = {camera.centre.x - back.x / scale, camera.centre.y - back.y / scale};
  return moved;
}

MapCamera zoomCameraAround(const MapCamera& camera, const MapViewport& viewport, const common::PlanePoint& focus,
                           double zoom) {
  const auto anchor = screenToWorld(camera, viewport, focus);
  MapCamera zoomed = camera;
  zoomed.zoom = zoom;
  // Changing the zoom alone shifts the anchor on screen. Its new position is measured with the
  // zoomed camera, and the pan then brings it back under the focus.
  const auto landed = worldToScreen(zoomed, viewport, anchor);
  return panCameraBy(zoomed, focus.x - landed.x, focus.y - landed.y);
}

double normaliseBearing(double degrees) {
  double b = std::fmod(degrees, 360.0);
  if (b < 0) b += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the half-open
  // range.
  return b >= 360.0 ? 0.0 : b;
}

double shortestRotationDelta(double from, double to) {
  // From 350 to 10 the remainder is -340, which becomes a turn of +20.
  double delta = std::fmod(to - from, 360.0);
  if (delta > 180.0) delta -= 360.0;
  if (delta <= -180.0) delta += 360.0;
  return delta;
}

MapCamera interpolateCamera(const MapCamera& start, const MapCamera& end, double rotationDelta, double t) {
  MapCamera camera;
  camera.centre = {start.centre.x + (end.centre.x - start.centre.x) * t,
                   start.centre.y + (end.centre.y - start.centre.y) * t};
  camera.zoom = start.zoom + (end.zoom - start.zoom) * t;
  // The rotation is not normalised, so a turn of +20 from 350 ends at 370 rather than jumping back
  // to 10.
  camera.rotationDeg = start.rotationDeg + rotationDelta * t;
  return camera;
}

int tileZoomFor(double viewZoom, int maxZoom) {
  // The inner max keeps the clamp's bounds in order when maxZoom is negative.
  return std::clamp(static_cast<int>(std::lround(viewZoom)), 0, std::max(0, maxZoom));
}

std::vector<VisibleTile> visibleTiles(const MapCamera& camera, const MapViewport& viewport, int z, MapCrs crs) {
  // The world box of the rotated viewport's corners, in tiles at zoom z.
  const double toZ = std::exp2(z);
  // Starting from infinities lets the first corner set all four bounds. All corners are needed
  // because any of them can be the extreme once the view is rotated.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const auto& corner : {common::PlanePoint{0, 0}, common::PlanePoint{viewport.width, 0},
                             common::PlanePoint{0, viewport.height}, common::PlanePoint{viewport.width, viewport.height}}) {
    const auto w = screenToWorld(camera, viewport, corner);
    minX = std::min(minX, w.x * toZ / 256);
    maxX = std::max(maxX, w.x * toZ / 256);
    minY = std::min(minY, w.y * toZ / 256);
    maxY = std::max(maxY, w.y * toZ / 256);
  }
  // A runaway viewport (NaN or huge) yields nothing rather than a flood of
  // tiles; the bounds are clamped before they become integers.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return {};
  // Converting an out-of-range double to int is undefined, and limits of 1e9 also keep the
  // differences of two indexes within int.
  const auto tileIndex = [](double value) { return static_cast<int>(std::floor(std::clamp(value, -1e9, 1e9))); };
  // The shift needs z from 0 to 30.
  const int count = 1 << z;
  int x0 = tileIndex(minX);
  int x1 = tileIndex(maxX);
  int y0 = tileIndex(minY);
  int y1 = tileIndex(maxY);
  // Web Mercator has no rows beyond its poles, while BD-09 rows are counted from the equator and
  // may be negative.
  if (crs == MapCrs::epsg3857) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, count - 1);
  }
  // A span of more than 65 tiles on either axis returns nothing.
  if (!(x1 - x0 <= 64) || !(y1 - y0 <= 64)) return {};
  const double cx = camera.centre.x * toZ / 256;
  const double cy = camera.centre.y * toZ / 256;
  std::vector<VisibleTile> tiles;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int keyX = x;
      // The remainder of a negative x is negative, so count is added first: with 4 columns, x -1
      // becomes 3. The origin keeps the unwrapped x, so repeated worlds land side by side.
      if (wrapsHorizontally(crs)) keyX = ((x % count) + count) % count;
      tiles.push_back({{keyX, y, z}, {x * 256.0, y * 256.0}});
    }
  }
  // Sorts by squared distance from tile centre to camera centre, in tile units, which gives the
  // same order as the true distance without a root.
  std::sort(tiles.begin(), tiles.end(), [cx, cy](const VisibleTile& a, const VisibleTile& b) {
    const auto d = [cx, cy](const VisibleTile& t) {
      const double dx = t.origin.x / 256 + 0.5 - cx;
      const double dy = t.origin.y / 256 + 0.5 - cy;
      return dx * dx + dy * dy;
    };
    return d(a) < d(b);
  });
  return tiles;
}

}  // namespace orvane::map
