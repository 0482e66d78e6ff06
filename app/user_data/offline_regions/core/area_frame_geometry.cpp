/*
 * Holds the arithmetic for a resizable rectangle drawn over a map. The functions keep no state:
 * view sizes, rectangles and projected points come in as arguments, and a new value goes out. A
 * drag passes through resizeFrameByHandle or moveFrame, and the resulting rectangle's corners,
 * once unprojected by the caller, become a region in regionOfCorners. The way back needs positions
 * projected at the current zoom, which boundingFrameRect turns into a rectangle and
 * fitRegionInFrameCamera into a camera.
 */
#include "user_data/offline_regions/core/area_frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {

bool isCornerHandle(FrameHandle handle) {
  return handle == FrameHandle::nw || handle == FrameHandle::ne || handle == FrameHandle::se || handle == FrameHandle::sw;
}

FrameRect resizeFrameByHandle(const FrameRect& rect, FrameHandle handle, double dx, double dy, double width,
                              double height) {
  double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // A corner handle sets two of these flags and so moves two sides; an edge handle sets one.
  const bool west = handle == FrameHandle::nw || handle == FrameHandle::w || handle == FrameHandle::sw;
  const bool east = handle == FrameHandle::ne || handle == FrameHandle::e || handle == FrameHandle::se;
  const bool north = handle == FrameHandle::nw || handle == FrameHandle::n || handle == FrameHandle::ne;
  const bool south = handle == FrameHandle::sw || handle == FrameHandle::s || handle == FrameHandle::se;
  if (west) l += dx;
  if (east) r += dx;
  if (north) t += dy;
  if (south) b += dy;
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
  // its bounds are reversed.
  l = std::clamp(l, 0.0, std::max(0.0, width));
  r = std::clamp(r, 0.0, std::max(0.0, width));
  t = std::clamp(t, 0.0, std::max(0.0, height));
  b = std::clamp(b, 0.0, std::max(0.0, height));
  // Applied after the view clamp, so the minimum side has the last word. With left 100 and right
  // 300, dragging w by 180 gives 280, which is pulled back to 300 - 56 = 244.
  if (west && l > r - kMinFrameSide) l = r - kMinFrameSide;
  if (east && r < l + kMinFrameSide) r = l + kMinFrameSide;
  if (north && t > b - kMinFrameSide) t = b - kMinFrameSide;
  if (south && b < t + kMinFrameSide) b = t + kMinFrameSide;
  return {l, t, r, b};
}

FrameRect moveFrame(const FrameRect& rect, double dx, double dy, double width, double height) {
  const double w = rect.width();
  const double h = rect.height();
  // Only the top-left corner is clamped, and the other sides follow from the size. In a view 400
  // wide, a frame 200 wide at left 150 moved by 100 stops at 200, not 250. A frame larger than the
  // view is pinned at 0.
  const double l = std::clamp(rect.left + dx, 0.0, std::max(0.0, width - w));
  const double t = std::clamp(rect.top + dy, 0.0, std::max(0.0, height - h));
  return {l, t, l + w, t + h};
}

FrameOffset frameHandleCentre(const FrameRect& r, FrameHandle handle) {
  const double cx = (r.left + r.right) / 2;
  const double cy = (r.top + r.bottom) / 2;
  switch (handle) {
    case FrameHandle::nw: return {r.left, r.top};
    case FrameHandle::n: return {cx, r.top};
    case FrameHandle::ne: return {r.right, r.top};
    case FrameHandle::e: return {r.right, cy};
    case FrameHandle::se: return {r.right, r.bottom};
    case FrameHandle::s: return {cx, r.bottom};
    case FrameHandle::sw: return {r.left, r.bottom};
    case FrameHandle::w: return {r.left, cy};
  }
  // Reached only by a value outside the eight enumerators; the switch returns for each of those.
  return {cx, cy};
}

std::optional<FrameRect> frameBodyArea(const FrameRect& rect, double width, double height) {
  // The strip left out on each side belongs to the handles, so a touch there resizes instead of
  // moving. A frame at the 56 pixel minimum, wholly in view, keeps a body of 56 - 44 = 12 pixels.
  const FrameRect body{std::max(rect.left + kFrameHandleReach, 0.0), std::max(rect.top + kFrameHandleReach, 0.0),
                       std::min(rect.right - kFrameHandleReach, width), std::min(rect.bottom - kFrameHandleReach, height)};
  if (body.width() <= 0 || body.height() <= 0) return std::nullopt;
  if (body.left <= 0 && body.top <= 0 && body.right >= width && body.bottom >= height) return std::nullopt;
  return body;
}

FrameRect boundingFrameRect(const FrameOffset (&corners)[4]) {
  // Starts from a real corner, because starting from zeros would always pull the view's origin
  // into the box. The corners may come in any order.
  FrameRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const FrameOffset& p : corners) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

bool areaFrameOffScreen(const FrameRect& rect, double width, double viewHeight) {
  if (viewHeight <= 0) return false;
  const auto inside = [&](double x, double y) { return x >= 0 && y >= 0 && x < width && y < viewHeight; };
  // A NaN coordinate fails these comparisons, so such a rectangle counts as off screen.
  const bool shown = inside((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) && inside(rect.left, rect.top) &&
                     inside(rect.right, rect.bottom);
  return !shown;
}

double usableMapHeight(double viewHeight, double coveredHeight) {
  // The outer min matters for very short views: 800 high with 700 covered gives 160, but a view
  // 120 high gives 120.
  return std::min(std::max(viewHeight - coveredHeight, 160.0), viewHeight);
}

FrameRect resetFrameRect(double width, double usableHeight) {
  return {0.25 * width, 0.25 * usableHeight, 0.75 * width, 0.75 * usableHeight};
}

OfflineRegion regionOfCorners(const FrameCorner (&corners)[4]) {
  OfflineRegion region{corners[0].latitude, corners[0].latitude, corners[0].longitude, corners[0].longitude};
  for (const FrameCorner& c : corners) {
    region.north = std::max(region.north, c.latitude);
    region.south = std::min(region.south, c.latitude);
    region.east = std::max(region.east, c.longitude);
    region.west = std::min(region.west, c.longitude);
  }
  return region;
}

FrameCamera fitRegionInFrameCamera(const OfflineRegion& region, FrameOffset northWest, FrameOffset southEast, double zoom,
                                   double width, double height, double usableHeight) {
  // The floor of one pixel keeps the divisions below finite when both corners project to the same
  // place.
  const double dx = std::max(std::abs(southEast.x - northWest.x), 1.0);
  const double dy = std::max(std::abs(southEast.y - northWest.y), 1.0);
  // The factor by which the region may grow on screen. One zoom level doubles the scale, hence the
  // log2 below: a region 120 by 75 pixels in a usable 400 by 500 gives min(2, 4) = 2, one level
  // closer.
  const double s = std::min(0.6 * width / dx, 0.6 * usableHeight / dy);
  const double target = std::clamp(std::log2(s) + zoom, 2.0, 18.0);
  // The scale really reached, which differs from s when the zoom was clamped. The latitude shift
  // must use it, as it converts pixels at the target zoom into degrees.
  const double k = std::pow(2.0, target - zoom);
  // Move the centre down by half the covered height, so the region sits in the uncovered part.
  const double latitude = std::clamp((region.north + region.south) / 2 -
                                         ((height - usableHeight) / 2) * (region.latitudeSpan() / (dy * k)),
                                     -85.0, 85.0);
  return {latitude, (region.east + region.west) / 2, target};
}

bool mapNeedsNorthUp(double bearing, double tilt) {
  // Brings negative bearings into 0..360, so -0.05 becomes 359.95 and still counts as north.
  const double b = std::fmod(std::fmod(bearing, 360.0) + 360.0, 360.0);
  // Written as a negation so that a NaN bearing or tilt also asks for a reset.
  return !((b < 0.1 || b > 359.9) && std::abs(tilt) < 0.1);
}

}  // namespace orvane::user_data
