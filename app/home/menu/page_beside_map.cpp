/*
 * Shows a page next to the map in one window and keeps the two arranged as the size changes.
 * pageBesideMap first asks the layout solver whether the window can hold both and builds a
 * PageBesideMapSplit only then. The split solves the layout again from its own size on
 * construction and on each resize, and falls back to the page alone when there is no room.
 */
#include "home/menu/page_beside_map.h"

#include <QResizeEvent>

#include "home/shell/workspace_pane_geometry.h"
#include "platform/ui/scope.h"

namespace orvane::home {

std::optional<map::WindowRegions> windowRegionsFor(const QWidget* context) {
  const map::WindowRegions* regions = context != nullptr ? windowRegionsOf(context) : nullptr;
  return regions != nullptr ? std::optional(*regions) : std::nullopt;
}

PageBesideMapMetrics pageBesideMapMetricsOf(const QWidget* context) {
  PageBesideMapMetrics metrics;
  if (context != nullptr) {
    const QWidget* window = context->window();
    metrics.size = {static_cast<double>(window->width()), static_cast<double>(window->height())};
  }
  return metrics;
}

// Reparenting makes the split the owner of both views. The scope is provided before the first
// place(), which fills it in.
PageBesideMapSplit::PageBesideMapSplit(QWidget* mapView, QWidget* pageView, bool followsDivisions, QWidget* parent)
    : QWidget(parent), mapView_(mapView), pageView_(pageView), followsDivisions_(followsDivisions) {
  mapView->setParent(this);
  pageView->setParent(this);
  if (followsDivisions_) {
    // The page learns where it stands, as a workspace pane would.
    paneGeometry_ = &platform::ui::provideScope(pageView, std::make_shared<WorkspacePaneGeometry>());
  }
  place();
}

void PageBesideMapSplit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void PageBesideMapSplit::place() {
  // The pointers turn null when a view is deleted elsewhere. Leaving here also keeps paneGeometry_
  // from being followed after the page, whose scope owns it, is gone.
  if (mapView_ == nullptr || pageView_ == nullptr) return;
  PageBesideMapMetrics metrics;
  metrics.size = {static_cast<double>(width()), static_cast<double>(height())};
  layout_ = pageBesideMapLayout(metrics, windowRegionsFor(this), std::nullopt, true);
  if (!layout_) {
    mapView_->hide();
    pageView_->setGeometry(rect());
    pageView_->show();
    return;
  }
  // The page takes the pane the workspace calls vr. A pane the layout lacks yields a default
  // rectangle.
  const map::SurfaceRect mapRect = workspacePaneRect(layout_->layout, WorkspacePane::map).value_or(map::SurfaceRect{});
  const map::SurfaceRect pageRect = workspacePaneRect(layout_->layout, WorkspacePane::vr).value_or(map::SurfaceRect{});
  mapView_->setGeometry(toQRect(mapRect));
  pageView_->setGeometry(toQRect(pageRect));
  mapView_->show();
  pageView_->show();
  if (paneGeometry_ != nullptr) {
    paneGeometry_->pane = WorkspacePane::vr;
    paneGeometry_->paneRect = pageRect;
    paneGeometry_->paneSize = {pageRect.width(), pageRect.height()};
    // A square pane does not count as portrait: 600 by 900 does, 600 by 600 does not.
    paneGeometry_->portrait = pageRect.height() > pageRect.width();
  }
}

PageBesideMapSplit* pageBesideMap(const QWidget* context, QWidget* mapView, QWidget* pageView) {
  const std::optional<map::WindowRegions> regions = windowRegionsFor(context);
  const auto layout = pageBesideMapLayout(pageBesideMapMetricsOf(context), regions, std::nullopt, true);
  // Decided before the split exists, so on nullptr neither view has been reparented. A returned
  // split has no parent yet, and the caller must give it one or delete it.
  if (!layout) return nullptr;
  return new PageBesideMapSplit(mapView, pageView, layout->followsDivisions);
}

}  // namespace orvane::home
