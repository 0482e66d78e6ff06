#pragma once

#include "home/shell/core/workspace_layout.h"

namespace orvane::home {

// Lays the workspace out for `request`: one pane, two panes on either side of
// a single separating obstruction (a hinge), or two panes split by a divider
// over the largest free region. Always yields a layout; a split that cannot be
// honoured falls back to one pane (or the other axis) with the reason. Keeps
// no state: the caller passes the last layout back for the axis hysteresis.
WorkspaceLayout solveWorkspaceLayout(const WorkspaceLayoutRequest& request);

// An inset value against the extent available to it: 0 for NaN and negative
// infinity, the whole extent for positive infinity, else clamped to
// [0, max(extent, 0)].
double clampedInset(double value, double extent);

}  // namespace orvane::home
