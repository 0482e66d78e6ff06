#pragma once

#include <optional>
#include <vector>

#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/workspace_layout.h"
#include "map/surface/core/surface_rect.h"

namespace orvane::home {

// The side pane's split, logical pixels.
inline constexpr double kSideSplitMinWindowWidth = 720;
inline constexpr double kSideSplitMaxSideMinimum = 280;
inline constexpr double kSideSplitDefaultShare = 0.58;
inline constexpr double kSideSplitDividerHalf = 4;

// A fold or hinge that separates the window. `horizontal`: it runs from top
// to bottom and separates left and right; `vertical`: it separates top and
// bottom. `start` and `end` are its extent along that axis.
struct DisplayHinge {
  WorkspaceAxis axis = WorkspaceAxis::horizontal;
  double start = 0;
  double end = 0;

  friend bool operator==(const DisplayHinge&, const DisplayHinge&) = default;
};

// Where the map, the side pane and the divider between them go.
struct SplitGeometry {
  map::SurfaceRect mapRect{};
  map::SurfaceRect paneRect{};
  map::SurfaceRect dividerRect{};
  WorkspaceAxis axis = WorkspaceAxis::horizontal;

  friend bool operator==(const SplitGeometry&, const SplitGeometry&) = default;
};

// The first fold or hinge that spans at least 90 % of the window's height
// while narrower than a third of its width (an upright separator), or spans
// at least 90 % of its width while lower than a third of its height; none
// otherwise.
std::optional<DisplayHinge> findDisplayHinge(const map::SurfaceSize& window,
                                             const std::vector<DisplayFeature>& features);

// Whether the window shows the side pane beside the map: it has a usable
// hinge, or it is at least 720 wide.
bool isSplitLayout(const map::SurfaceSize& window, const std::vector<DisplayFeature>& features);

// The split for the window with the map's share `share` (none: the default
// 0.58, or the hinge when there is one): along the hinge's axis, else side by
// side; each side keeps at least min(half the extent, 280); the divider is 8
// wide around the split position, or covers the hinge widened to at least 8.
SplitGeometry computeSplitGeometry(const map::SurfaceSize& window, const std::vector<DisplayFeature>& features,
                                   std::optional<double> share);

// A page splits as the window splits beside its side pane: the first pane's
// width is the preferred one when the window splits and the second pane keeps
// the side pane's minimum width; none otherwise.
std::optional<int> pageSplitFirstWidth(int width, int height, int preferredFirstWidth);

}  // namespace orvane::home
