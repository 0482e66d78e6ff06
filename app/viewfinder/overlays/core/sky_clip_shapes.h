#pragma once

#include <vector>

#include "common/geo/plane_point.h"
#include "common/geo/plane_rect.h"

namespace orvane::viewfinder {

using common::PlanePoint;
using common::PlaneRect;

// The shapes that keep the viewfinder's sky overlays off the terrain, for a
// view of width × height pixels (y downwards), from the best terrain
// information the page has: the rendered scene's sky mask, else the skyline,
// else a flat horizon from the camera's pitch.

// The vertical field of view (degrees) of a view whose horizontal one is
// `horizontalFovDeg` and whose height / width is `aspect`.
double verticalFieldOfViewDeg(double horizontalFovDeg, double aspect);

// The share of the view's height above the flat horizon, 0 to 1, for a
// camera pitched `pitchRad` (positive looking up) with a vertical field of
// view of `verticalFovDeg`.
double horizonSkyFraction(double pitchRad, double verticalFovDeg);
// The sky above the flat horizon: from (0, 0) to (width, height × fraction).
PlaneRect horizonClipRect(double pitchRad, double verticalFovDeg, double width, double height);

// The sky spans of a rendered scene: `rowCount` bands of equal height from the
// top, each row a flat list of x fractions (0..1 of the width) in (start, end)
// pairs.
struct SkyMask {
  int rowCount = 0;
  std::vector<std::vector<double>> rows{};
};
// One rectangle per span of the rows below both the row count and the number
// of rows; a row's trailing single value is ignored. None when the view or the
// row count is empty.
std::vector<PlaneRect> skyMaskClipRects(const SkyMask& mask, double width, double height);

// The sky above a skyline of points in view fractions (x from the left, y from
// the top). `wholeView` with fewer than 2 points or an empty view; otherwise
// the closed outline from (0, 0) to (width, 0), down to the last point, back
// through the points (clamped into the view, sorted by x, lowered 3 px to hide
// the seam) to the first, and up to (0, y of the first point).
struct SkylineClipOutline {
  bool wholeView = true;
  std::vector<PlanePoint> outline{};
};
SkylineClipOutline skylineClipOutline(const std::vector<PlanePoint>& skyline, double width, double height);

// Whether a horizon clip must be worked out again: its pitch or field of view
// differs, a value that is not a number counting as different.
bool horizonClipChanged(double oldPitchRad, double oldFovDeg, double pitchRad, double fovDeg);

}  // namespace orvane::viewfinder
