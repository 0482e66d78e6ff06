/*
 * Shows the map and viewfinder panes side by side or one alone, with a divider between them when
 * the layout has one. Settings changes and resizes run through relayOut(), which computes the
 * layout, rebuilds the panes if what they were built for has changed, places them and schedules
 * one publication of the layout after the frame. Both panes stay built while one is hidden. Focus
 * moving into a pane is written back to the settings, and the workspace menu reaches the view
 * through a scope provided to its descendants.
 */
#include "home/page/home_workspace_view.h"

#include <QApplication>
#include <QPainter>
#include <memory>
#include <optional>

#include "common/widgets/controls/discard_later.h"
#include "home/shell/camera_framing.h"
#include "home/shell/core/home_workspace_request.h"
#include "home/shell/core/workspace_menu_items.h"
#include "home/shell/home_workspace_scope.h"
#include "home/shell/home_workspace_state.h"
#include "home/shell/ui/workspace_menu.h"
#include "home/shell/ui/workspace_split_divider.h"
#include "home/shell/workspace_pane_geometry.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::home {
HomeWorkspaceView::HomeWorkspaceView(HomeWorkspaceState& settings, PaneBuilder mapPane, PaneBuilder viewfinderPane,
                                     Options options, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      mapPaneBuilder_(std::move(mapPane)),
      viewfinderPaneBuilder_(std::move(viewfinderPane)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("homeWorkspaceView"));
  auto scope = std::make_shared<HomeWorkspaceScope>();
  QPointer<HomeWorkspaceView> self(this);
  // The scope is shared and can outlive the view, so its callbacks hold a weak pointer: afterwards
  // the button is a plain widget and opening the menu does nothing.
  scope->buildWorkspaceMenuButton = [self](QWidget* parent) -> QWidget* {
    return self ? self->buildWorkspaceMenuButton(parent) : new QWidget(parent);
  };
  scope->openWorkspaceMenu = [self](QWidget* anchor) {
    if (self) self->openWorkspaceMenu(anchor);
  };
  scope->splitPossible = options_.splitPossible;
  platform::ui::provideScope(this, std::move(scope));
  settingsListener_ = settings_.addListener([this] { relayOut(); });
  reserveListener_ = mapReserveNotifier().addListener([this] { followMapReserve(); });
  focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { onFocusChanged(now); });
  platform::ui::Theme::repaintOnChange(this);
  relayOut();
}

HomeWorkspaceView::~HomeWorkspaceView() {
  // Cut first, because child widgets are deleted in the base destructor, after this class's
  // members are gone; a focus change there would otherwise reach onFocusChanged() and walk a
  // destroyed hosts_.
  disconnect(focusConnection_);
  // The panels close as their anchors let go, before the panes go.
  panelAnchors_.clear();
}

common::FloatingPanelController& HomeWorkspaceView::panelController(WorkspacePane pane) {
  // Made on first request and kept across pane rebuilds, unlike the anchors, so a returned
  // reference holds as long as the view does.
  std::unique_ptr<common::FloatingPanelController>& controller = panelControllers_[pane];
  if (!controller) controller = std::make_unique<common::FloatingPanelController>();
  return *controller;
}

common::FloatingPanelAnchor* HomeWorkspaceView::panelAnchor(WorkspacePane pane) const {
  const auto found = panelAnchors_.find(pane);
  return found != panelAnchors_.end() ? found->second.get() : nullptr;
}

void HomeWorkspaceView::followMapReserve() {
  if (common::FloatingPanelAnchor* anchor = panelAnchor(WorkspacePane::map)) {
    anchor->setViewBottomInset(mapReserveNotifier().value());
  }
}

QWidget* HomeWorkspaceView::pane(WorkspacePane pane) const {
  // A hidden pane gives null here although its view exists; paneView() returns it regardless of
  // the layout.
  return layout_.paneRects.contains(pane) ? paneView(pane) : nullptr;
}

QWidget* HomeWorkspaceView::paneView(WorkspacePane pane) const {
  const auto found = panes_.find(pane);
  return found != panes_.end() ? found->second : nullptr;
}

common::PaneNavigatorHost* HomeWorkspaceView::paneHost(WorkspacePane pane) const {
  const auto found = hosts_.find(pane);
  return found != hosts_.end() ? found->second : nullptr;
}

WorkspacePane HomeWorkspaceView::dateTimePane() const {
  const HomeWorkspaceSettings& s = settings_.settings();
  return resolveDateTimePane(layout_, s.maximizedPane, s.dateTimePane, s.presentation);
}

void HomeWorkspaceView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayOut();
}

void HomeWorkspaceView::relayOut() {
  WorkspaceViewMetrics metrics;
  metrics.size = {static_cast<double>(width()), static_cast<double>(height())};
  // A copy, so that forcing the presentation leaves the stored settings untouched.
  HomeWorkspaceSettings requested = settings_.settings();
  // A window that cannot hold both panes shows the viewfinder alone.
  if (!options_.splitPossible) requested.presentation = WorkspacePresentation::vr;
  // Must be stored before the context is formed, since dateTimePane() reads layout_.
  layout_ = buildHomeWorkspaceRequest(metrics, requested);
  const PaneContext context{.mapPanePresent = layout_.paneRects.contains(WorkspacePane::map),
                            .dateTimePane = dateTimePane()};
  // The builders receive only this context, so a resize that leaves it equal keeps the existing
  // widgets and their state. If the layout drops the map pane, mapPanePresent goes from true to
  // false and both panes are rebuilt, not just the map.
  if (!builtFor_ || builtFor_->mapPanePresent != context.mapPanePresent ||
      builtFor_->dateTimePane != context.dateTimePane) {
    // The anchors are attached to the hosts and therefore go before them.
    panelAnchors_.clear();
    for (auto& [pane, host] : hosts_) common::discardLater(host);
    hosts_.clear();
    panes_.clear();
    for (const WorkspacePane pane : {WorkspacePane::map, WorkspacePane::vr}) {
      const PaneBuilder& build = pane == WorkspacePane::map ? mapPaneBuilder_ : viewfinderPaneBuilder_;
      // Built under the workspace, as every pane view, then moved onto the
      // pane's page.
      auto* host = new common::PaneNavigatorHost(
          [&] { return panes_[pane] = build(context, this); }, layout_.paneRects.contains(pane), this);
      hosts_[pane] = host;
      panelAnchors_[pane] = std::make_unique<common::FloatingPanelAnchor>(host, panelController(pane));
    }
    // The listener reports only later changes, so a freshly made map anchor has to be given the
    // current reserve here.
    followMapReserve();
    builtFor_ = context;
  }
  placePanes();
  if (std::optional<WorkspaceDivider> divider = workspaceDividerFor(layout_, settings_)) {
    if (divider_ == nullptr) {
      divider_ = new WorkspaceSplitDivider(std::move(*divider), this);
      divider_->show();
    } else {
      // An existing divider is updated in place, so a drag in progress keeps its widget.
      divider_->setDivider(std::move(*divider));
    }
    // Hosts made by a rebuild are newer siblings and would otherwise lie over the divider.
    divider_->raise();
  } else if (divider_ != nullptr) {
    // A drag of the divider may be what changed the layout.
    common::discardLater(divider_);
    divider_ = nullptr;
  }
  publishAfterFrame();
  update();
}

void HomeWorkspaceView::placePanes() {
  const map::SurfaceRect whole{0, 0, static_cast<double>(width()), static_cast<double>(height())};
  for (auto& [pane, host] : hosts_) {
    QWidget* view = paneView(pane);
    const std::optional<map::SurfaceRect> shown = workspacePaneRect(layout_, pane);
    // Remembered per pane and kept through rebuilds: a map last shown at 600 by 800 is still laid
    // out at that size while hidden.
    if (shown) lastPaneRects_[pane] = *shown;
    // A hidden pane keeps the place it last had (the whole view when it was
    // never shown), so that its content keeps its size and state.
    const auto last = lastPaneRects_.find(pane);
    const map::SurfaceRect rect = shown ? *shown : last != lastPaneRects_.end() ? last->second : whole;
    auto geometry = std::make_shared<WorkspacePaneGeometry>();
    geometry->pane = pane;
    geometry->paneRect = rect;
    geometry->paneSize = {rect.width(), rect.height()};
    // Strictly taller than wide: 600 by 800 is portrait, while a square 500 by 500 is not.
    geometry->portrait = rect.height() > rect.width();
    // Provided before the host is resized, so resize handling inside the pane already finds the
    // new geometry.
    if (view != nullptr) platform::ui::provideScope(view, std::move(geometry));
    host->setGeometry(toQRect(rect));
    host->setVisible(shown.has_value());
    host->setActive(shown.has_value());
    if (common::FloatingPanelAnchor* anchor = panelAnchor(pane)) anchor->setPresent(shown.has_value());
  }
}

void HomeWorkspaceView::publishAfterFrame() {
  // Several layouts within one frame share a single callback, which reads layout_ when it runs and
  // so publishes the latest.
  if (publishScheduled_) return;
  publishScheduled_ = true;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self = QPointer<HomeWorkspaceView>(this)] {
    if (!self) return;
    // Cleared before publishing, so a layout change set off by the published values can schedule
    // another round.
    self->publishScheduled_ = false;
    // A copy, so both values published below describe the same layout even if a listener lays the
    // view out again in between.
    const WorkspaceLayout layout = self->layout_;
    if (self->options_.viewfinderShown != nullptr) {
      self->options_.viewfinderShown->setValue(layout.paneRects.contains(WorkspacePane::vr));
    }
    setLastWorkspaceLayout(self->settings_, layout);
  });
  frames.scheduleFrame();
}

void HomeWorkspaceView::onFocusChanged(QWidget* now) {
  // Null means that no widget of the application has focus; the last focused pane then stays
  // recorded, as it does when focus goes to a widget outside both panes.
  if (now == nullptr) return;
  for (const auto& [pane, host] : hosts_) {
    // isAncestorOf() is false for the widget itself, hence the separate comparison, and it does
    // not look across window borders.
    if (host == now || host->isAncestorOf(now)) {
      setFocusedWorkspacePane(settings_, pane);
      return;
    }
  }
}

void HomeWorkspaceView::openWorkspaceMenu(QWidget* anchor) {
  home::openWorkspaceMenu(anchor, settings_.settings(), [self = QPointer<HomeWorkspaceView>(this)](WorkspaceAction a) {
    if (self) self->applyWorkspaceAction(a);
  });
}

QWidget* HomeWorkspaceView::buildWorkspaceMenuButton(QWidget* parent) {
  if (!options_.splitPossible) {
    // An empty widget of no size instead of null, so the caller can place the result without a
    // check.
    auto* empty = new QWidget(parent);
    empty->setFixedSize(0, 0);
    return empty;
  }
  return new WorkspaceMenuButton(
      [self = QPointer<HomeWorkspaceView>(this)](QWidget* anchor) {
        if (self) self->openWorkspaceMenu(anchor);
      },
      parent);
}

void HomeWorkspaceView::applyWorkspaceAction(WorkspaceAction action) {
  home::applyWorkspaceAction(settings_, options_.viewfinder, action);
}

void HomeWorkspaceView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // Visible wherever neither a pane nor the divider covers the view.
  painter.fillRect(rect(), colors.background);
}

}  // namespace orvane::home
