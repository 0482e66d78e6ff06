#pragma once

#include <functional>

#include "home/shell/core/workspace_layout.h"
#include "home/shell/core/workspace_menu_items.h"

namespace orvane::home {

class HomeWorkspaceState;

// The commands through which the workspace's divider and layout menu change
// the workspace settings. UI thread only.

// Moves the divider of `layout` by `delta` pixels along its axis (toward the
// second pane when positive): the map fraction of that axis grows by the
// delta over both panes' extents (shrinks when the viewfinder comes first),
// not stored. Nothing without an axis or with panes of no extent.
void dragWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout, double delta);

// Stores the current map fraction of the layout's axis (the end of a divider
// drag). Nothing without an axis.
void commitWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout);

// Evens the split of the layout's axis, stored. Nothing without an axis.
void resetWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout);

// What the home page does when the layout menu opens or closes the viewfinder.
struct WorkspaceViewfinderSwitch {
  std::function<void()> openViewfinder{};
  // Also shows the map alone.
  std::function<void()> closeViewfinder{};
};

// Carries out one command of the layout menu. The reset evens the split of
// the last layout's axis, the horizontal one when there is none.
void applyWorkspaceAction(HomeWorkspaceState& state, const WorkspaceViewfinderSwitch& viewfinder,
                          WorkspaceAction action);

}  // namespace orvane::home
