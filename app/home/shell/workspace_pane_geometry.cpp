/*
 * Passes each workspace pane's place in the window down to the views inside it, through a scope
 * set on the pane widget. Publishing replaces the scope only when the pane has none of its own or
 * the geometry differs, and the result tells the caller whether dependents rebuild. Views look the
 * geometry up from where they sit, and the inset functions combine it with the window regions.
 */
#include "home/shell/workspace_pane_geometry.h"

#include <QWidget>
#include <cmath>

#include "home/shell/core/surface_control_insets.h"
#include "platform/ui/scope.h"

namespace orvane::home {

QRect toQRect(const map::SurfaceRect& rect) {
  // Each edge rounded on its own, so that neighbouring rectangles neither
  // overlap nor leave a gap.
  const int left = static_cast<int>(std::lround(rect.left));
  const int top = static_cast<int>(std::lround(rect.top));
  // The width comes from the rounded edges, not from rounding the width: 10.4 to 20.6 gives 10 to
  // 21, so 11, where rounding 10.2 would give 10.
  return {left, top, static_cast<int>(std::lround(rect.right)) - left, static_cast<int>(std::lround(rect.bottom)) - top};
}

namespace {

// The width of the workspace's own control column, logical pixels.
constexpr double kWorkspaceControlColumnWidth = 44;

}  // namespace

bool workspacePaneGeometryChanged(const WorkspacePaneGeometry& before, const WorkspacePaneGeometry& after) {
  return before.pane != after.pane || before.paneRect != after.paneRect ||
         before.paneSize.width != after.paneSize.width || before.paneSize.height != after.paneSize.height ||
         before.portrait != after.portrait;
}

bool publishWorkspacePaneGeometry(QWidget* pane, const WorkspacePaneGeometry& geometry) {
  // Only the pane's own provision counts: an enclosing pane's is another scope.
  const WorkspacePaneGeometry* published = platform::ui::findScope<WorkspacePaneGeometry>(pane);
  const QWidget* outer = pane->parentWidget();
  // The lookup also finds an ancestor's scope; the same pointer seen from the parent means the
  // geometry is inherited, and the pane still needs its own even if the values are equal.
  const bool own = published != nullptr &&
                   (outer == nullptr || published != platform::ui::findScope<WorkspacePaneGeometry>(outer));
  if (own && !workspacePaneGeometryChanged(*published, geometry)) return false;
  platform::ui::provideScope(pane, std::make_shared<WorkspacePaneGeometry>(geometry));
  return true;
}

const WorkspacePaneGeometry* workspacePaneGeometryOf(const QWidget* view) {
  return platform::ui::findScope<WorkspacePaneGeometry>(view);
}

const map::WindowRegions* windowRegionsOf(const QWidget* view) {
  return platform::ui::findScope<map::WindowRegions>(view);
}

std::optional<map::SurfaceInsets> surfaceControlInsetsOf(const QWidget* view, double columnWidth, double gap) {
  const map::WindowRegions* regions = windowRegionsOf(view);
  if (regions == nullptr) return std::nullopt;
  if (const WorkspacePaneGeometry* geometry = workspacePaneGeometryOf(view)) {
    return computeSurfaceControlInsets(regions, geometry->paneRect, geometry->paneSize, columnWidth, gap);
  }
  const map::SurfaceSize size{static_cast<double>(view->width()), static_cast<double>(view->height())};
  return computeSurfaceControlInsets(regions, {0, 0, size.width, size.height}, size, columnWidth, gap);
}

std::optional<map::SurfaceInsets> workspaceSafeAreaInsets(const QWidget* view, const map::SurfaceInsets& viewSafeArea) {
  return workspaceSafeAreaInsetsFor(surfaceControlInsetsOf(view, kWorkspaceControlColumnWidth), viewSafeArea);
}

}  // namespace orvane::home
