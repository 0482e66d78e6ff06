#pragma once

#include <optional>

#include "map/surface/core/surface_rect.h"
#include "map/surface/core/window_regions.h"

namespace orvane::home {

// The clearance between a column of floating controls and every window
// region, logical pixels.
inline constexpr double kSurfaceControlClearance = 10;
// The gap between a pane's top and its control column by default.
inline constexpr double kSurfaceControlGap = 3;

// The insets (left always 0, then top, right, bottom) that keep a column of
// floating controls `columnWidth` wide at the top right of `pane` clear of the
// window's control regions and bands, `gap` below the pane's top. None
// without window regions that report both a dual-screen window and side
// controls, and none unless the pane (`pane` in window coordinates, of size
// `paneSize`) covers the whole window to within 1 logical pixel.
std::optional<map::SurfaceInsets> computeSurfaceControlInsets(const map::WindowRegions* regions,
                                                              const map::SurfaceRect& pane,
                                                              const map::SurfaceSize& paneSize, double columnWidth,
                                                              double gap = kSurfaceControlGap);

// The safe-area insets of the home workspace when the window regions keep a
// control column free: the view's own safe-area insets without their right and
// bottom parts, or none when `controlInsets` (for a 44 wide column) is none.
std::optional<map::SurfaceInsets> workspaceSafeAreaInsetsFor(const std::optional<map::SurfaceInsets>& controlInsets,
                                                             const map::SurfaceInsets& viewSafeArea);

}  // namespace orvane::home
