/*
 * Translates divider gestures and layout menu choices into changes of the home workspace state.
 * Dragging works on the map fraction of the layout's axis, of which the settings hold one for
 * horizontal and one for vertical splits. A drag only moves that fraction; commitWorkspaceDivider
 * afterwards hands the value reached to the storing command. Menu actions go through one switch,
 * and those that involve the viewfinder also call the functions the page supplied.
 */
#include "home/shell/workspace_pane_commands.h"

#include "home/shell/core/home_workspace_settings.h"
#include "home/shell/home_workspace_state.h"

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

// An unset function would throw when called; skipping it lets the rest of the action go on.
void run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

void dragWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout, double delta) {
  if (!layout.axis) return;
  const WorkspaceAxis axis = *layout.axis;
  const double total = paneExtent(layout, WorkspacePane::map, axis) + paneExtent(layout, WorkspacePane::vr, axis);
  // Guards the division below; both extents are 0 when the layout shows neither pane.
  if (total <= 0) return;
  const double signedDelta = state.settings().paneOrder == WorkspacePaneOrder::mapFirst ? delta : -delta;
  // The start is the fraction in the settings, not the layout's, so moves made with one layout add
  // up. With panes of 600 and 400 px, a delta of 50 asks for 50 / 1000 = 0.05 more, or 0.05 less
  // when the viewfinder comes first.
  setWorkspaceMapFraction(state, axis, storedFraction(state.settings(), axis) + signedDelta / total);
}

void commitWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout) {
  if (!layout.axis) return;
  commitWorkspaceMapFraction(state, *layout.axis, storedFraction(state.settings(), *layout.axis));
}

void resetWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout) {
  if (layout.axis) resetWorkspaceMapFraction(state, *layout.axis);
}

void applyWorkspaceAction(HomeWorkspaceState& state, const WorkspaceViewfinderSwitch& viewfinder,
                          WorkspaceAction action) {
  switch (action) {
    case WorkspaceAction::map:
    case WorkspaceAction::maximizeMap:
      // No presentation is set here: showing the map alone is left to closeViewfinder.
      run(viewfinder.closeViewfinder);
      return;
    case WorkspaceAction::vr:
      run(viewfinder.openViewfinder);
      setWorkspacePresentation(state, WorkspacePresentation::vr);
      return;
    case WorkspaceAction::split:
      run(viewfinder.openViewfinder);
      setWorkspacePresentation(state, WorkspacePresentation::split);
      return;
    case WorkspaceAction::automatic:
      setWorkspaceArrangement(state, WorkspaceArrangement::automatic);
      return;
    case WorkspaceAction::sideBySide:
      setWorkspaceArrangement(state, WorkspaceArrangement::sideBySide);
      return;
    case WorkspaceAction::stacked:
      setWorkspaceArrangement(state, WorkspaceArrangement::stacked);
      return;
    case WorkspaceAction::dateTimeOnMap:
      setDateTimePane(state, WorkspacePane::map);
      return;
    case WorkspaceAction::dateTimeOnVr:
      setDateTimePane(state, WorkspacePane::vr);
      return;
    case WorkspaceAction::swap:
      swapWorkspacePaneOrder(state);
      return;
    case WorkspaceAction::maximizeVr:
      run(viewfinder.openViewfinder);
      maximizeWorkspaceViewfinder(state);
      return;
    case WorkspaceAction::restore:
      restoreWorkspacePanes(state);
      return;
    case WorkspaceAction::reset: {
      const std::optional<WorkspaceLayout>& last = state.settings().lastLayout;
      // Both the layout and its axis may be absent, so each is tested before it is read.
      resetWorkspaceMapFraction(state, last && last->axis ? *last->axis : WorkspaceAxis::horizontal);
      return;
    }
  }
}

}  // namespace orvane::home
