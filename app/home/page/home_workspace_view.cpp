#include "home/page/home_workspace_view.h"

#include <QPainter>
#include <memory>
#include <optional>

#include "home/shell/core/home_workspace_request.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/ui/workspace_split_divider.h"
#include "home/shell/workspace_pane_geometry.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

QRect toRect(const map::SurfaceRect& rect) {
  return QRectF(rect.left, rect.top, rect.width(), rect.height()).toAlignedRect();
}

}  // namespace

HomeWorkspaceView::HomeWorkspaceView(HomeWorkspaceState& settings, PaneBuilder mapPane, PaneBuilder viewfinderPane,
                                     QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      mapPaneBuilder_(std::move(mapPane)),
      viewfinderPaneBuilder_(std::move(viewfinderPane)) {
  settingsListener_ = settings_.addListener([this] { relayOut(); });
  platform::ui::Theme::repaintOnChange(this);
  relayOut();
}

QWidget* HomeWorkspaceView::pane(WorkspacePane pane) const {
  const auto found = panes_.find(pane);
  return found != panes_.end() && layout_.paneRects.contains(pane) ? found->second : nullptr;
}

void HomeWorkspaceView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayOut();
}

void HomeWorkspaceView::relayOut() {
  WorkspaceViewMetrics metrics;
  metrics.size = {static_cast<double>(width()), static_cast<double>(height())};
  layout_ = buildHomeWorkspaceRequest(metrics, settings_.settings());
  const bool mapPresent = layout_.paneRects.contains(WorkspacePane::map);
  if (builtWithMapPane_ != mapPresent) {
    for (auto& [pane, view] : panes_) {
      view->hide();
      view->setParent(nullptr);
      view->deleteLater();
    }
    panes_.clear();
    panes_[WorkspacePane::map] = mapPaneBuilder_(mapPresent, this);
    panes_[WorkspacePane::vr] = viewfinderPaneBuilder_(mapPresent, this);
    builtWithMapPane_ = mapPresent;
  }
  for (auto& [pane, view] : panes_) {
    const std::optional<map::SurfaceRect> rect = workspacePaneRect(layout_, pane);
    if (!rect) {
      view->hide();
      continue;
    }
    auto geometry = std::make_shared<WorkspacePaneGeometry>();
    geometry->pane = pane;
    geometry->paneRect = *rect;
    geometry->paneSize = {rect->width(), rect->height()};
    geometry->portrait = rect->height() > rect->width();
    platform::ui::provideScope(view, std::move(geometry));
    view->setGeometry(toRect(*rect));
    view->show();
  }
  if (std::optional<WorkspaceDivider> divider = workspaceDividerFor(layout_, settings_)) {
    if (divider_ == nullptr) {
      divider_ = new WorkspaceSplitDivider(std::move(*divider), this);
      divider_->show();
    } else {
      divider_->setDivider(std::move(*divider));
    }
    divider_->raise();
  } else if (divider_ != nullptr) {
    // A drag of the divider may be what changed the layout.
    divider_->hide();
    divider_->setParent(nullptr);
    divider_->deleteLater();
    divider_ = nullptr;
  }
  update();
}

void HomeWorkspaceView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.fillRect(rect(), colors.background);
}

}  // namespace orvane::home
