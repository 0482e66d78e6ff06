/*
 * Chooses the presentation when the viewfinder is switched on. A trial layout with a split forced
 * tells whether both panes fit, without changing the settings passed in.
 */
#include "home/shell/core/viewfinder_pane_switching.h"

namespace orvane::home {

bool canShowMapBesideViewfinder(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings) {
  return isWorkspaceSplitReady(buildHomeWorkspaceRequest(view, settings, true));
}

WorkspacePresentation presentationWithViewfinder(WorkspacePresentation current, bool mapFitsBeside) {
  if (current != WorkspacePresentation::map) return current;
  return mapFitsBeside ? WorkspacePresentation::split : WorkspacePresentation::vr;
}

}  // namespace orvane::home
