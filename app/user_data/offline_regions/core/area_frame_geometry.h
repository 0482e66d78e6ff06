#pragma once

#include <optional>

#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// The area frame's handles, in index order; nw, ne, se and sw are corners.
enum class FrameHandle { nw, n, ne, e, se, s, sw, w };
inline constexpr FrameHandle kFrameHandles[] = {FrameHandle::nw, FrameHandle::n,  FrameHandle::ne, FrameHandle::e,
                                                FrameHandle::se, FrameHandle::s,  FrameHandle::sw, FrameHandle::w};
bool isCornerHandle(FrameHandle handle);

// A rectangle in map-view pixels.
struct FrameRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool operator==(const FrameRect&) const = default;
};

struct FrameOffset {
  double x = 0;
  double y = 0;
  bool operator==(const FrameOffset&) const = default;
};

// The smallest frame side a handle drag leaves, pixels.
inline constexpr double kMinFrameSide = 56;
// Half the side of a handle's touch target.
inline constexpr double kFrameHandleReach = 22;

// The rectangle after dragging `handle` by (dx, dy) in a view of `width` by
// `height`: the moved sides clamped into the view, then kept 56 pixels apart
// by moving only the dragged sides.
FrameRect resizeFrameByHandle(const FrameRect& rect, FrameHandle handle, double dx, double dy, double width,
                              double height);
// The rectangle moved by (dx, dy), kept inside the view at its size.
FrameRect moveFrame(const FrameRect& rect, double dx, double dy, double width, double height);
// Where a handle sits on the rectangle.
FrameOffset frameHandleCentre(const FrameRect& rect, FrameHandle handle);

// The area inside the frame that moves it: the rectangle shrunk by 22 on each
// side and cut to the view; none when that is empty or covers the whole view
// (then map gestures reach the map).
std::optional<FrameRect> frameBodyArea(const FrameRect& rect, double width, double height);

// The bounding rectangle of projected corners.
FrameRect boundingFrameRect(const FrameOffset (&corners)[4]);

// True unless the view (0, 0, width, viewHeight) holds the rectangle's
// centre, top-left and bottom-right corners (left and top edges inside,
// right and bottom edges outside); false for a view without height.
bool areaFrameOffScreen(const FrameRect& rect, double width, double viewHeight);

// The map height left above the bottom panels: the view's height less the
// covered height, at least 160 but never above the view's height.
double usableMapHeight(double viewHeight, double coveredHeight);

// The frame a reset puts on the visible map: the middle half of the width and
// of the uncovered height.
FrameRect resetFrameRect(double width, double usableHeight);

// The region of a rectangle's unprojected corners: largest latitude north,
// smallest south, largest longitude east, smallest west.
struct FrameCorner {
  double latitude = 0;
  double longitude = 0;
};
OfflineRegion regionOfCorners(const FrameCorner (&corners)[4]);

// The camera that makes `region` fill the frame area: 60% of the width or of
// the uncovered height, whichever is tighter, in the middle of the map above
// the bottom panels. `northWest` and `southEast` are the region's corners
// projected at the current zoom.
struct FrameCamera {
  double latitude = 0;
  double longitude = 0;
  double zoom = 0;
  bool operator==(const FrameCamera&) const = default;
};
FrameCamera fitRegionInFrameCamera(const OfflineRegion& region, FrameOffset northWest, FrameOffset southEast, double zoom,
                                   double width, double height, double usableHeight);

// Whether the map must be turned back north-up and flat: a bearing not
// within 0.1 degree of north, or a tilt of 0.1 degree or more.
bool mapNeedsNorthUp(double bearing, double tilt);

}  // namespace orvane::user_data
