/*
 * Decides whether a window splits between the map and a side pane, and where the two and their
 * divider go. A hinge found by findDisplayHinge makes the window split and sets the axis; without
 * one the width decides and the axis is horizontal. computeSplitGeometry gives a split for any
 * window, so whether to split at all is a separate question for isSplitLayout.
 */
#include "home/shell/core/side_split_geometry.h"

#include <algorithm>

namespace orvane::home {

namespace {

constexpr double kSpanShare = 0.9;
constexpr double kThicknessShare = 1.0 / 3.0;

}  // namespace

std::optional<DisplayHinge> findDisplayHinge(const map::SurfaceSize& window,
                                             const std::vector<DisplayFeature>& features) {
  for (const DisplayFeature& feature : features) {
    if (!feature.fold && !feature.hinge) continue;
    const map::SurfaceRect& r = feature.rect;
    // In a 1000 by 800 window a fold 30 wide and 800 high passes: 800 >= 720 and 30 < 333.3.
    if (r.height() >= kSpanShare * window.height && r.width() < window.width * kThicknessShare) {
      return DisplayHinge{WorkspaceAxis::horizontal, r.left, r.right};
    }
    if (r.width() >= kSpanShare * window.width && r.height() < window.height * kThicknessShare) {
      return DisplayHinge{WorkspaceAxis::vertical, r.top, r.bottom};
    }
  }
  return std::nullopt;
}

bool isSplitLayout(const map::SurfaceSize& window, const std::vector<DisplayFeature>& features) {
  return findDisplayHinge(window, features).has_value() || window.width >= kSideSplitMinWindowWidth;
}

SplitGeometry computeSplitGeometry(const map::SurfaceSize& window, const std::vector<DisplayFeature>& features,
                                   std::optional<double> share) {
  const std::optional<DisplayHinge> hinge = findDisplayHinge(window, features);
  const WorkspaceAxis axis = hinge ? hinge->axis : WorkspaceAxis::horizontal;
  const bool across = axis == WorkspaceAxis::horizontal;
  const double extent = across ? window.width : window.height;
  double dividerStart = 0;
  double dividerEnd = 0;
  // A given share overrides the hinge's position but keeps its axis.
  if (share || !hinge) {
    // Halving the extent keeps the clamp's bounds in order. At 1000 wide the default share puts
    // the divider at 576 to 584; at 400 wide both bounds are 200, so any share ends in the middle.
    const double minimum = std::min(extent / 2, kSideSplitMaxSideMinimum);
    const double position = std::clamp(share.value_or(kSideSplitDefaultShare) * extent, minimum, extent - minimum);
    dividerStart = position - kSideSplitDividerHalf;
    dividerEnd = position + kSideSplitDividerHalf;
  } else {
    const double centre = (hinge->start + hinge->end) / 2;
    // A fold without thickness at 500 still gets a divider from 496 to 504.
    const double half = std::max((hinge->end - hinge->start) / 2, kSideSplitDividerHalf);
    dividerStart = centre - half;
    dividerEnd = centre + half;
  }
  const auto band = [&](double from, double to) {
    return across ? map::SurfaceRect{from, 0, to, window.height} : map::SurfaceRect{0, from, window.width, to};
  };
  return {band(0, dividerStart), band(dividerEnd, extent), band(dividerStart, dividerEnd), axis};
}

std::optional<int> pageSplitFirstWidth(int width, int height, int preferredFirstWidth) {
  const map::SurfaceSize size{static_cast<double>(width), static_cast<double>(height)};
  // No features are passed, so only the width counts: a preferred 400 splits from 720 on, a
  // preferred 500 only from 780.
  if (!isSplitLayout(size, {}) || width < preferredFirstWidth + kSideSplitMaxSideMinimum) return std::nullopt;
  return preferredFirstWidth;
}

}  // namespace orvane::home
