#pragma once

#include <optional>
#include <vector>

#include "home/shell/core/home_workspace_settings.h"
#include "home/shell/core/workspace_layout.h"
#include "map/surface/core/window_regions.h"

namespace orvane::home {

// The home workspace's divider and minimum pane size, logical pixels.
inline constexpr double kHomeDividerThickness = 8;
inline constexpr map::SurfaceSize kHomeMinimumPaneSize{360, 300};

// A part of the display that the platform reports (a hinge, a fold or a
// cut-out).
struct DisplayFeature {
  map::SurfaceRect rect{};
  bool hinge = false;
  bool fold = false;
  bool halfOpened = false;  // a fold that is half open
};

// Whether the feature splits the display in two: a hinge, a half-opened fold,
// or a fold with a positive width and height.
bool isSeparatingFeature(const DisplayFeature& feature);

// What the home workspace view knows of itself when it lays out its panes.
struct WorkspaceViewMetrics {
  map::SurfaceSize size{};
  map::SurfaceInsets safeAreaInsets{};
  double bottomViewInset = 0;  // an on-screen keyboard's height
  std::vector<DisplayFeature> displayFeatures{};
  std::optional<map::WindowRegions> windowRegions{};
  bool windowRegionsReported = false;  // a usable dual-screen answer arrived
  // The workspace safe-area insets the window regions give (none without them).
  std::optional<map::SurfaceInsets> workspaceSafeAreaInsets{};
};

// The home request for the view and the settings: obstructions from the
// window's divisions and hinges, the presentation (split when `forceSplit`;
// the viewfinder alone on a dual-screen window that cannot split), the
// insets, the home divider and minimum pane size.
WorkspaceLayoutRequest homeWorkspaceRequest(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings,
                                            bool forceSplit = false);

// The layout of homeWorkspaceRequest, solved.
WorkspaceLayout buildHomeWorkspaceRequest(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings,
                                          bool forceSplit = false);

}  // namespace orvane::home
