/*
 * Finds how far a column of floating controls must stay from the pane's edges to clear the window
 * regions. It starts at the pane's top right, moves the column left in two passes, and only then
 * settles its top and bottom, because which regions lie across the column depends on its final
 * right edge. workspaceSafeAreaInsetsFor then uses the mere presence of that result.
 */
#include "home/shell/core/surface_control_insets.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {

namespace {

bool overlapsColumn(const map::SurfaceRect& region, double right, double columnWidth) {
  return region.left < right && region.right > right - columnWidth;
}

}  // namespace

std::optional<map::SurfaceInsets> computeSurfaceControlInsets(const map::WindowRegions* regions,
                                                              const map::SurfaceRect& pane,
                                                              const map::SurfaceSize& paneSize, double columnWidth,
                                                              double gap) {
  if (regions == nullptr || !regions->isDuo || !regions->sideControls) return std::nullopt;
  const double windowWidth = regions->width;
  const double windowHeight = regions->height;
  // The regions are measured in the window, so a pane of another size gets no insets from them.
  if (std::abs(windowWidth - paneSize.width) > 1 || std::abs(windowHeight - paneSize.height) > 1) {
    return std::nullopt;
  }

  double top = pane.top + gap;
  double right = pane.right - kSurfaceControlClearance;
  double bottom = pane.bottom;

  // A small control in the window's upper right corner: centre the column
  // under it.
  if (std::abs(pane.right - windowWidth) < 1) {
    for (const map::SurfaceRect& region : regions->regions) {
      const bool touchesRightEdge = region.right >= windowWidth - 1;
      const bool small = region.width() < windowWidth / 3 && region.height() < windowHeight / 2;
      if (touchesRightEdge && region.top < windowHeight / 2 && small) {
        // With a region from 900 to 1000 and a column 44 wide, the centre is 950 and the right
        // edge 972. The minimum lets a region move the column left but not back.
        right = std::min(right, (region.left + region.right) / 2 + columnWidth / 2);
      }
    }
  }

  // Bands over the whole height of the pane push the column to their left.
  for (const map::SurfaceRect& region : regions->regions) {
    // The test uses the edge as already moved, so the order of the regions can matter.
    if (region.top <= pane.top && region.bottom >= pane.bottom && overlapsColumn(region, right, columnWidth)) {
      right = std::min(right, region.left - kSurfaceControlClearance);
    }
  }

  // Regions across the column: one hanging from above pushes the column down,
  // one standing on the pane's bottom shortens it.
  for (const map::SurfaceRect& region : regions->regions) {
    if (!overlapsColumn(region, right, columnWidth)) continue;
    if (region.top < pane.bottom && region.bottom > top && region.bottom < pane.bottom) {
      // The lowered top is what the next regions are compared with.
      top = std::max(top, region.bottom + kSurfaceControlClearance);
    } else if (region.bottom >= pane.bottom) {
      bottom = std::min(bottom, region.top - kSurfaceControlClearance);
    }
  }

  // Edges become distances from the pane's own edges: with the default gap and no region in the
  // way, top 3, right 10 and bottom 0.
  return map::SurfaceInsets{0, top - pane.top, pane.right - right, std::max(pane.bottom - bottom, 0.0)};
}

std::optional<map::SurfaceInsets> workspaceSafeAreaInsetsFor(const std::optional<map::SurfaceInsets>& controlInsets,
                                                             const map::SurfaceInsets& viewSafeArea) {
  if (!controlInsets) return std::nullopt;
  return map::SurfaceInsets{viewSafeArea.left, viewSafeArea.top, 0, 0};
}

}  // namespace orvane::home
