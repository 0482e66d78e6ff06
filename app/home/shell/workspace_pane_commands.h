#pragma once

#include <optional>
#include <string>

#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

class HomeWorkspaceState;

// The small commands through which the workspace menu and the split divider
// change the workspace settings. UI thread only.

// Sets the map's share of the split along `axis` to the normalised value (0.5
// for none or a non-finite value, else clamped to [0, 1]) while the divider
// is dragged; notifies only when it changed and writes no preference.
void setWorkspaceMapFractionLive(HomeWorkspaceState& state, WorkspaceAxis axis, std::optional<double> fraction);

// Evens the split along `axis`: 0.5, stored.
void resetWorkspaceSplit(HomeWorkspaceState& state, WorkspaceAxis axis);

// Shows both panes again when one is maximized.
void restoreWorkspacePanes(HomeWorkspaceState& state);

// Shows the viewfinder pane alone over the whole workspace.
void maximizeViewfinderPane(HomeWorkspaceState& state);

// Writes one workspace preference. The settings are read from the store when
// the state is made, so they are loaded by the time this runs.
void saveWorkspacePreference(HomeWorkspaceState& state, const std::string& key, const std::string& text);

// Moves the divider of `layout` by `distance` pixels along its axis (toward
// the second pane when positive): the map fraction of that axis grows by the
// distance over both panes' extents (shrinks when the viewfinder comes
// first), stored live. Nothing without an axis or with panes of no extent.
void moveWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout, double distance);

// Stores the current map fraction of the layout's axis in the preferences
// (the end of a divider drag). Nothing without an axis.
void commitWorkspaceDivider(HomeWorkspaceState& state, const WorkspaceLayout& layout);

}  // namespace orvane::home
