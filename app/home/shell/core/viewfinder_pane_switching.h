#pragma once

#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/home_workspace_settings.h"

namespace orvane::home {

// Whether the window can show the map beside the viewfinder: the workspace
// laid out with a split forced is a split holding both panes.
bool canShowMapBesideViewfinder(const WorkspaceViewMetrics& view, const HomeWorkspaceSettings& settings);

// The presentation once the viewfinder is switched on from `current`: from
// the map alone, a split when the map fits beside the viewfinder, else the
// viewfinder alone; a split or the viewfinder stays as it is.
WorkspacePresentation presentationWithViewfinder(WorkspacePresentation current, bool mapFitsBeside);

}  // namespace orvane::home
