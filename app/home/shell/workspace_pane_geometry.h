#pragma once

#include <optional>

#include "home/shell/core/workspace_layout.h"
#include "map/surface/core/surface_rect.h"
#include "map/surface/core/window_regions.h"

#include <QRect>

class QWidget;

namespace orvane::home {

// What the home workspace publishes to each of its panes (as a scope on the
// pane): the pane, its rectangle in window coordinates and its size.
struct WorkspacePaneGeometry {
  WorkspacePane pane = WorkspacePane::map;
  map::SurfaceRect paneRect{};
  map::SurfaceSize paneSize{};
  bool portrait = false;  // the pane is taller than wide
};

// A layout rectangle as a widget rectangle.
QRect toQRect(const map::SurfaceRect& rect);

// Whether views that depend on a pane's geometry rebuild when it goes from
// `before` to `after`: when the pane, its rectangle, its width or height or
// its orientation differ.
bool workspacePaneGeometryChanged(const WorkspacePaneGeometry& before, const WorkspacePaneGeometry& after);

// Publishes `geometry` on `pane` for the views inside it. Answers whether they
// rebuild (workspacePaneGeometryChanged, or the first geometry published);
// an equal geometry leaves the published one in place.
bool publishWorkspacePaneGeometry(QWidget* pane, const WorkspacePaneGeometry& geometry);

// The geometry of the workspace pane `view` lies in, or none outside the panes.
const WorkspacePaneGeometry* workspacePaneGeometryOf(const QWidget* view);

// The window regions that the enclosing surface publishes (as a scope), or
// none; the desktop host reports none.
const map::WindowRegions* windowRegionsOf(const QWidget* view);

// computeSurfaceControlInsets for a column `columnWidth` wide at the top
// right of the view's pane (the view's own size at the origin outside the
// workspace panes): none without window regions.
std::optional<map::SurfaceInsets> surfaceControlInsetsOf(const QWidget* view, double columnWidth, double gap = 3);

// The home workspace's safe-area insets when the window regions keep its 44
// wide control column free: `viewSafeArea` without its right and bottom
// parts; none otherwise.
std::optional<map::SurfaceInsets> workspaceSafeAreaInsets(const QWidget* view, const map::SurfaceInsets& viewSafeArea);

}  // namespace orvane::home
