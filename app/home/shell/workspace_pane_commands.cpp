#include "home/shell/workspace_pane_commands.h"

#include "home/shell/core/home_workspace_settings.h"
#include "home/shell/home_workspace_state.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

double storedFraction(const HomeWorkspaceSettings& settings, WorkspaceAxis axis) {
  return axis == WorkspaceAxis::horizontal ? settings.horizontalMapFraction : settings.verticalMapFraction;
}

// A pane's extent along the axis, 0 when the layout does not show it.
double paneExtent(const WorkspaceLayout& layout, WorkspacePane pane, WorkspaceAxis axis) {
  const std::optional<map::SurfaceRect> rect = workspacePaneRect(layout, pane);
  if (!rect) return 0;
  return axis == WorkspaceAxis::horizontal ? rect->width() : rect->height();
}

}  // namespace

void setWorkspaceMapFractionLive(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction) {
  state.setMapFraction(axis, normalizeMapFraction(fraction));
}

void resetWorkspaceSplit(HomeWorkspaceState& state, WorkspaceAxis axis) { setWorkspaceMapFraction(state, axis, 0.5); }

void restoreWorkspacePanes(HomeWorkspaceState& state) { state.setMaximizedPane(std::nullopt); }

void maximizeViewfinderPane(HomeWorkspaceState& state) { state.setMaximizedPane(WorkspacePane::vr); }

void saveWorkspacePreference(HomeWorkspaceState& state, const std::string& key, const std::string& text) {
  state.preferences().setString(key, text);
}

void moveWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout, double distance) {
  if (!layout.axis) return;
  const WorkspaceAxis axis = *layout.axis;
  const double extent = paneExtent(layout, WorkspacePane::map, axis) + paneExtent(layout, WorkspacePane::vr, axis);
  if (extent <= 0) return;
  if (state.settings().paneOrder == WorkspacePaneOrder::vrFirst) distance = -distance;
  setWorkspaceMapFractionLive(state, axis, storedFraction(state.settings(), axis) + distance / extent);
}

void commitWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout) {
  if (!layout.axis) return;
  setWorkspaceMapFraction(state, *layout.axis, storedFraction(state.settings(), *layout.axis));
}

}  // namespace orvane::home
