#pragma once

#include <optional>
#include <vector>

#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/workspace_layout.h"
#include "map/surface/core/surface_rect.h"
#include "map/surface/core/window_regions.h"

namespace orvane::home {

// What a page shown beside the map knows of the view it stands in.
struct PageBesideMapMetrics {
  map::SurfaceSize size{};
  map::SurfaceInsets rawWindowInsets{};  // the window's own insets (title bar, notches)
  std::vector<DisplayFeature> displayFeatures{};
};

// A page laid out beside the map: the layout's `map` pane holds the map and
// its `vr` pane the page. `followsDivisions` is set when the split runs along
// the divisions that a dual-screen host reports.
struct PageBesideMapLayout {
  WorkspaceLayout layout{};
  bool followsDivisions = false;
};

// How the side sheets of the list pages and the pages beside the map are
// placed; the standard workspace thresholds apply as well.
inline constexpr map::SurfaceSize kPageBesideMapMinimumPane{240, 240};
inline constexpr map::SurfaceSize kDuoPageBesideMapMinimumPane{260, 240};
inline constexpr double kPageBesideMapMinWidth = 840;
inline constexpr double kPageBesideMapMinHeight = 480;

// The layout of a page beside the map for the view and the host's window
// regions, with the map `preferredMapWidth` wide when given (else a third),
// or split by the workspace solver's own rules when `splitFreely`. None when
// the window cannot hold both.
std::optional<PageBesideMapLayout> pageBesideMapLayout(const PageBesideMapMetrics& view,
                                                       const std::optional<map::WindowRegions>& regions,
                                                       std::optional<double> preferredMapWidth, bool splitFreely);

// How a list page opens: a plain page route, or a side sheet sliding in from
// the left over the map.
enum class ListPagePresentation { page, sideSheet };

// A full page where a page is preferred on a window split by duo regions or a
// separating display feature; else a side sheet `sheetWidth` wide when the
// view is at least 360 wider than it; else a full page.
ListPagePresentation listPagePresentation(double viewWidth, double sheetWidth, bool preferFullPage,
                                          bool separatedWindow);

// Whether the window is split in two for the list pages: duo regions, or a
// separating display feature of the view.
bool isSeparatedWindow(const std::optional<map::WindowRegions>& regions,
                       const std::vector<DisplayFeature>& displayFeatures);

}  // namespace orvane::home
