/*
 * Turns the window's metrics and the workspace settings into a request for the layout solver, and
 * solves it. The two public functions call each other: to choose a presentation,
 * homeWorkspaceRequest may solve a trial layout with the split forced, which builds a second
 * request. The forced request needs no trial, so the recursion stops there.
 */
#include "home/shell/core/home_workspace_request.h"

#include "home/shell/core/workspace_layout_solver.h"

namespace orvane::home {

namespace {

// How far a division between two screens is widened on each side across its
// thin dimension.
constexpr double kDivisionMargin = 4;

map::SurfaceRect widenedDivision(map::SurfaceRect division) {
  // The smaller side is taken as the thin one, and a square counts as upright. A division of zero
  // width at x = 500 becomes 496 to 504, so it has an area.
  if (division.width() <= division.height()) {
    division.left -= kDivisionMargin;
    division.right += kDivisionMargin;
  } else {
    division.top -= kDivisionMargin;
    division.bottom += kDivisionMargin;
  }
  return division;
}

}  // namespace

bool isSeparatingFeature(const DisplayFeature& feature) {
  if (feature.hinge) return true;
  // A fold without a hinge separates when it is half opened or covers an area. One that lies flat
  // with zero width or height does not.
  return feature.fold && (feature.halfOpened || (feature.rect.width() > 0 && feature.rect.height() > 0));
}

WorkspaceLayoutRequest homeWorkspaceRequest(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings,
                                            bool forceSplit) {
  WorkspaceLayoutRequest request;
  request.bounds = {0, 0, view.size.width, view.size.height};

  const std::optional<map::WindowRegions>& regions = view.windowRegions;
  // The regions count only if they were measured for exactly this window size, so divisions left
  // from before a resize are ignored.
  if (regions && regions->isDuo && regions->width == view.size.width && regions->height == view.size.height) {
    for (const map::SurfaceRect& division : regions->divisions) {
      request.obstructions.push_back({widenedDivision(division), true});
    }
  }
  for (const DisplayFeature& feature : view.displayFeatures) {
    // A feature carries its own hinge flag, while the divisions above are passed as if they were
    // hinges.
    request.obstructions.push_back({feature.rect, feature.hinge});
  }

  // The workspace's own insets replace the general ones when present; the two are not added.
  request.insets = view.workspaceSafeAreaInsets.value_or(view.safeAreaInsets);
  request.arrangement = settings.arrangement;
  request.paneOrder = settings.paneOrder;
  request.horizontalMapFraction = settings.horizontalMapFraction;
  request.verticalMapFraction = settings.verticalMapFraction;
  request.focusedPane = settings.focusedPane;
  request.maximizedPane = settings.maximizedPane;
  request.previousLayout = settings.lastLayout;
  request.dividerThickness = kHomeDividerThickness;
  request.minimumPaneSize = kHomeMinimumPaneSize;
  // While something insets the view from below, the request asks to keep the previous layout's
  // axis, so that the lost height need not turn the split.
  request.keepPreviousAxis = view.bottomViewInset > 0;
  request.singlePaneFillsContent = view.windowRegionsReported;

  // This must be tested first: the trial below passes true, and taking this branch is what ends
  // the recursion.
  if (forceSplit) {
    request.presentation = WorkspacePresentation::split;
  } else if (view.windowRegionsReported) {
    // A dual-screen window shows the viewfinder alone when it cannot split.
    request.presentation = isWorkspaceSplitReady(buildHomeWorkspaceRequest(view, settings, true))
                               ? settings.presentation
                               : WorkspacePresentation::vr;
  } else {
    request.presentation = settings.presentation;
  }
  return request;
}

WorkspaceLayout buildHomeWorkspaceRequest(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings,
                                          bool forceSplit) {
  return solveWorkspaceLayout(homeWorkspaceRequest(view, settings, forceSplit));
}

}  // namespace orvane::home
