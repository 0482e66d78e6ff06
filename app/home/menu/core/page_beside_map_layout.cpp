/*
 * Decides whether a map and a page fit together in a window, and how list pages open. A duo window
 * without a free split is measured here directly; a duo window with one, and any other window,
 * becomes a request to the workspace solver, whose answer counts only if it is a split. Divisions
 * and separating display features are passed to the solver as obstructions. The list page
 * functions stand apart from this and choose between a sheet and a full page.
 */
#include "home/menu/core/page_beside_map_layout.h"

#include <algorithm>
#include <cmath>

#include "home/shell/core/workspace_layout_solver.h"

namespace orvane::home {
namespace {

// The map keeps at least this much room from the page: the page's minimum
// width and the 1-wide divider.
constexpr double kPageReserve = 241;
constexpr double kDuoMinContentWidth = 520;
constexpr double kDuoMinHeight = 240;
constexpr double kDuoMinFirstWidth = 160;
constexpr double kDuoMinSecondWidth = 240;
// Zero-width divisions of a fold are widened to this thickness.
constexpr double kFoldThickness = 8;
// A side sheet leaves at least this much of the map beside it.
constexpr double kSheetMapReserve = 360;

WorkspaceLayoutRequest splitRequest(const map::SurfaceSize& size) {
  WorkspaceLayoutRequest request;
  request.bounds = {0, 0, size.width, size.height};
  request.presentation = WorkspacePresentation::split;
  request.paneOrder = WorkspacePaneOrder::mapFirst;
  request.focusedPane = WorkspacePane::map;
  return request;
}

// The solver may answer with another presentation than the split asked for; that is taken as no
// room for both panes.
std::optional<PageBesideMapLayout> countedSplit(const WorkspaceLayoutRequest& request, bool followsDivisions) {
  WorkspaceLayout layout = solveWorkspaceLayout(request);
  if (layout.presentation != WorkspacePresentation::split) return std::nullopt;
  return PageBesideMapLayout{std::move(layout), followsDivisions};
}

// A division or display feature widened by 4 on both sides across a zero
// dimension, so that neither pane touches it.
map::SurfaceRect widenedAcrossZeroDimension(map::SurfaceRect rect) {
  // An obstruction without thickness gets one here: a division at x = 700 to 700 becomes 696 to
  // 704. If both dimensions are zero, only the width grows.
  if (rect.width() == 0) {
    rect.left -= 4;
    rect.right += 4;
  } else if (rect.height() == 0) {
    rect.top -= 4;
    rect.bottom += 4;
  }
  return rect;
}

bool contains(const map::SurfaceRect& rect, double x, double y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A fold's division widened to kFoldThickness across a zero dimension.
map::SurfaceRect foldDivision(map::SurfaceRect division, bool upright) {
  if (upright && division.width() == 0) {
    division.left -= kFoldThickness / 2;
    division.right += kFoldThickness / 2;
  } else if (!upright && division.height() == 0) {
    division.top -= kFoldThickness / 2;
    division.bottom += kFoldThickness / 2;
  }
  return division;
}

// Step b of the duo layout: the map and the page within the content left of
// the host's right control band, at a fixed width or along the fold.
std::optional<PageBesideMapLayout> duoFixedLayout(const PageBesideMapMetrics& view, const map::WindowRegions& regions,
                                                  std::optional<double> preferredMapWidth) {
  if (regions.divisions.empty()) return std::nullopt;
  const double width = view.size.width;
  const double height = view.size.height;
  // The reserve is the larger of the window's right inset and the widest control band. A region
  // counts as such a band when it reaches the right edge within 1, is narrower than a third of the
  // window and starts in its right half. In a window 1400 wide, a region from 1300 to 1400
  // reserves 100 and leaves 1300 for the content.
  double reserve = std::max(view.rawWindowInsets.right, 0.0);
  for (const map::SurfaceRect& region : regions.regions) {
    const bool atRightEdge = region.right >= width - 1;
    if (atRightEdge && region.width() < width / 3 && region.left > width / 2) {
      reserve = std::max(reserve, width - region.left);
    }
  }
  const map::SurfaceRect content{0, 0, width - reserve, height};
  if (content.width() < kDuoMinContentWidth || content.height() < kDuoMinHeight) return std::nullopt;

  map::SurfaceRect first;
  map::SurfaceRect second;
  std::optional<map::SurfaceRect> divider;
  WorkspaceAxis axis = WorkspaceAxis::horizontal;
  bool followsDivisions = false;
  // Without an active fold the map's width is free. In content 1300 wide, a preferred 1200 is cut
  // to 1300 - 241 = 1059, the divider takes 1059 to 1060 and the page keeps exactly its minimum of
  // 240. Without a preference the map gets 1300 / 3, about 433.
  if (!regions.foldActive) {
    const double mapWidth = preferredMapWidth ? std::min(*preferredMapWidth, content.width() - kPageReserve)
                                              : content.width() / 3;
    first = {content.left, content.top, content.left + mapWidth, content.bottom};
    divider = map::SurfaceRect{first.right, content.top, first.right + 1, content.bottom};
    second = {divider->right, content.top, content.right, content.bottom};
  } else {
    // Only the first division is followed. A tall one puts the panes side by side, a wide one puts
    // the map above the page, and one as wide as it is high gives no direction and so no layout.
    // The fold itself is the gap, so no divider is set.
    const map::SurfaceRect& division = regions.divisions.front();
    if (division.height() > division.width()) {
      const map::SurfaceRect fold = foldDivision(division, true);
      first = {content.left, content.top, std::clamp(fold.left, content.left, content.right), content.bottom};
      second = {std::clamp(fold.right, content.left, content.right), content.top, content.right, content.bottom};
    } else if (division.width() > division.height()) {
      const map::SurfaceRect fold = foldDivision(division, false);
      axis = WorkspaceAxis::vertical;
      first = {content.left, content.top, content.right, std::clamp(fold.top, content.top, content.bottom)};
      second = {content.left, std::clamp(fold.bottom, content.top, content.bottom), content.right, content.bottom};
    } else {
      return std::nullopt;
    }
    followsDivisions = true;
  }
  // Clamping can leave a pane with no extent when the fold lies outside the content, and a
  // preferred map width may be under 160; both end here with no layout.
  if (first.width() < kDuoMinFirstWidth || second.width() < kDuoMinSecondWidth || first.height() < kDuoMinHeight ||
      second.height() < kDuoMinHeight || !contains(content, 0, 0) || !contains(content, second.left, second.top)) {
    return std::nullopt;
  }
  // The gap or divider is left out of the fraction: panes of 696 and 596 around a fold give 696 /
  // 1292, about 0.54.
  const double firstExtent = axis == WorkspaceAxis::horizontal ? first.width() : first.height();
  const double secondExtent = axis == WorkspaceAxis::horizontal ? second.width() : second.height();

  WorkspaceLayout layout;
  layout.requestedPresentation = WorkspacePresentation::split;
  layout.presentation = WorkspacePresentation::split;
  layout.axis = axis;
  layout.paneRects = {{WorkspacePane::map, first}, {WorkspacePane::vr, second}};
  layout.freeRegions = {content};
  layout.dividerRect = divider;
  layout.mapFraction = firstExtent / (firstExtent + secondExtent);
  return PageBesideMapLayout{std::move(layout), followsDivisions};
}

}  // namespace

std::optional<PageBesideMapLayout> pageBesideMapLayout(const PageBesideMapMetrics& view,
                                                       const std::optional<map::WindowRegions>& regions,
                                                       std::optional<double> preferredMapWidth, bool splitFreely) {
  if (regions && regions->isDuo) {
    // Regions that differ from the view by more than 1 in either dimension describe another window
    // size. The result is then none, without falling back to the ordinary layout below.
    const bool sameSize =
        std::abs(regions->width - view.size.width) <= 1 && std::abs(regions->height - view.size.height) <= 1;
    if (!sameSize) return std::nullopt;
    if (!splitFreely) return duoFixedLayout(view, *regions, preferredMapWidth);
    WorkspaceLayoutRequest request = splitRequest(view.size);
    request.arrangement = WorkspaceArrangement::automatic;
    request.dividerThickness = 8;
    request.minimumPaneSize = kDuoPageBesideMapMinimumPane;
    for (const map::SurfaceRect& division : regions->divisions) {
      request.obstructions.push_back({widenedAcrossZeroDimension(division), true});
    }
    return countedSplit(request, true);
  }

  WorkspaceLayoutRequest request = splitRequest(view.size);
  for (const DisplayFeature& feature : view.displayFeatures) {
    if (isSeparatingFeature(feature)) request.obstructions.push_back({widenedAcrossZeroDimension(feature.rect), true});
  }
  // The minimum window size holds only where nothing separates the window; with a separating
  // feature the solver alone decides whether the panes fit.
  if (request.obstructions.empty() &&
      (view.size.width < kPageBesideMapMinWidth || view.size.height < kPageBesideMapMinHeight)) {
    return std::nullopt;
  }
  const double horizontalInsets = view.rawWindowInsets.left + view.rawWindowInsets.right;
  double fraction = 1.0 / 3;
  if (splitFreely) {
    fraction = 0.5;
  } else if (preferredMapWidth) {
    const double available = view.size.width - horizontalInsets;
    // The fraction is taken of the width left after the 1-wide divider. With 1000 available, a
    // preferred 400 gives 400 / 999, and a preferred 900 is first cut to 759, which leaves the
    // page 240.
    fraction = std::min(*preferredMapWidth, available - kPageReserve) / (available - 1);
  }
  request.arrangement = splitFreely ? WorkspaceArrangement::automatic : WorkspaceArrangement::sideBySide;
  request.horizontalMapFraction = fraction;
  request.verticalMapFraction = 0.5;
  request.insets = view.rawWindowInsets;
  request.dividerThickness = 1;
  request.minimumPaneSize = kPageBesideMapMinimumPane;
  return countedSplit(request, false);
}

ListPagePresentation listPagePresentation(double viewWidth, double sheetWidth, bool preferFullPage,
                                          bool separatedWindow) {
  // Both conditions are needed: a preference for a full page changes nothing in an undivided
  // window, where the width decides. A sheet 400 wide needs a view of at least 760.
  if (preferFullPage && separatedWindow) return ListPagePresentation::page;
  return viewWidth >= kSheetMapReserve + sheetWidth ? ListPagePresentation::sideSheet : ListPagePresentation::page;
}

bool isSeparatedWindow(const std::optional<map::WindowRegions>& regions,
                       const std::vector<DisplayFeature>& displayFeatures) {
  // Duo regions are enough by themselves, even with no division listed.
  if (regions && regions->isDuo) return true;
  return std::any_of(displayFeatures.begin(), displayFeatures.end(), isSeparatingFeature);
}

}  // namespace orvane::home
