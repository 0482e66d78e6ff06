/*
 * Lays out the map alone or beside a page stack with a draggable divider between them. The shared
 * SidePane says whether the pane is open and holds the page waiting to be shown, while each split
 * registers itself there as the host. Opening, closing, resizing and divider moves all lead to
 * HomeSideSplit::rebuild(), which creates the stack and divider when first needed and discards the
 * stack on closing. The stack itself asks for the pane to close once it is back at its blank first
 * page.
 */
#include "home/shell/workspace_pane_geometry.h"
#include "home/shell/ui/home_side_split.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "common/widgets/dialogs/app_navigation.h"
#include "home/shell/side_pane.h"
#include "home/shell/ui/split_divider.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

// The plain first page of the side pane.
class BlankSidePage : public QWidget {
 public:
  BlankSidePage() { platform::ui::Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), platform::ui::Theme::of(this).colors().background);
  }
};

// Both parameters are taken by value because the coroutine outlives the constructor that starts
// it. The result is completed only if nothing else has done so, since a completer answers once.
QCoro::Task<> forwardResult(QCoro::Task<nlohmann::json> pushed, platform::Completer<nlohmann::json> result) {
  nlohmann::json value = co_await std::move(pushed);
  if (!result.isCompleted()) result.complete(std::move(value));
}

}  // namespace

SidePanePageStack::SidePanePageStack(QWidget* parent) : platform::ui::Navigator(parent) {
  setObjectName(QStringLiteral("sidePanePageStack"));
  // Pages opened from a page of the pane stay in the pane.
  platform::ui::provideScope(this, std::make_shared<common::NestedNavigatorScope>());
  // The blank page lies beneath the others, so popping the last real page leaves canPop() false,
  // which the observer below takes as the sign to close.
  platform::runDetached(push(std::make_unique<platform::ui::PageRoute>(new BlankSidePage)));
  SidePane& pane = SidePane::instance();
  if (pane.pendingSidePaneRoute) {
    // Taken out of the shared state before the push, so the same page cannot be picked up again.
    // It is looked for only during construction, so it must be waiting before the stack is built.
    PendingSidePaneRoute pending = std::move(*pane.pendingSidePaneRoute);
    pane.pendingSidePaneRoute.reset();
    platform::runDetached(forwardResult(push(std::move(pending.route)), pending.result));
  }
  // Back at the plain page: nothing is left to show beside the map.
  observer_ = addObserver([this](const platform::ui::NavigationEvent& event) {
    if (event.kind == platform::ui::NavigationEvent::Kind::pop && !canPop()) {
      // Waits for the end of the frame and checks again, because a new page may have replaced the
      // popped one or the pane may have closed meanwhile. It goes through SidePane rather than
      // this stack, which may be gone by then.
      platform::FrameScheduler::instance().addPostFrameCallback([] {
        if (SidePane::instance().sidePaneOpen.value() && SidePane::instance().pageStack &&
            !SidePane::instance().pageStack->canPop()) {
          closeSidePane();
        }
      });
      platform::FrameScheduler::instance().scheduleFrame();
    }
  });
}

HomeSideSplit::HomeSideSplit(QWidget* map, QWidget* parent) : QWidget(parent), map_(map) {
  setObjectName(QStringLiteral("homeSideSplit"));
  if (map_) map_->setParent(this);
  state_.userFraction = loadSplitFraction();
  SidePane& pane = SidePane::instance();
  pane.splitHost = this;
  pane.displayFeatures = displayFeatures_;
  openListener_ = pane.sidePaneOpen.addListener([this] { rebuild(); });
  rebuild();
}

HomeSideSplit::~HomeSideSplit() {
  SidePane& pane = SidePane::instance();
  // A newer split may have registered since, and its entry must stay.
  if (pane.splitHost == this) pane.splitHost = nullptr;
}

void HomeSideSplit::setDisplayFeatures(std::vector<DisplayFeature> features) {
  displayFeatures_ = std::move(features);
  if (SidePane::instance().splitHost == this) SidePane::instance().displayFeatures = displayFeatures_;
  rebuild();
}

bool HomeSideSplit::event(QEvent* event) {
  // The newest split shown is the one that takes pages.
  if (event->type() == QEvent::Show) {
    SidePane::instance().splitHost = this;
    SidePane::instance().displayFeatures = displayFeatures_;
  }
  return QWidget::event(event);
}

void HomeSideSplit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
}

map::SurfaceSize HomeSideSplit::viewSize() const {
  return {static_cast<double>(width()), static_cast<double>(height())};
}

bool HomeSideSplit::hasHinge() const { return findDisplayHinge(viewSize(), displayFeatures_).has_value(); }

void HomeSideSplit::rebuild() {
  SidePane& pane = SidePane::instance();
  const bool open = pane.sidePaneOpen.value();
  const bool split = isSplitLayout(viewSize(), displayFeatures_);
  // Closing pops pages and changes the notifier, so it waits until after the frame instead of
  // running inside a resize. If the window is split again by then, the pages survive; until then
  // the stack is only hidden. The flag keeps one callback pending at a time.
  if (open && !split && !closeScheduled_) {
    closeScheduled_ = true;
    platform::FrameScheduler::instance().addPostFrameCallback([self = QPointer<HomeSideSplit>(this)] {
      if (!self) return;
      self->closeScheduled_ = false;
      if (!isSplitLayout(self->viewSize(), self->displayFeatures_)) closeSidePane();
    });
    platform::FrameScheduler::instance().scheduleFrame();
  }
  if (open && split) {
    // A drag in progress wins over any kept share. Otherwise a hinged display uses its own share,
    // so a userFraction of 0.6 has no effect there.
    const std::optional<double> share =
        state_.dragFraction ? state_.dragFraction : hasHinge() ? state_.hingeFraction : state_.userFraction;
    geometry_ = computeSplitGeometry(viewSize(), displayFeatures_, share);
    if (pageStack_ == nullptr) {
      pageStack_ = new SidePanePageStack(this);
      pane.pageStack = pageStack_;
    }
    if (divider_ == nullptr) {
      divider_ = new SplitDivider({.dragUpdate = [this](QPointF at) { dragDivider(at); },
                                   .dragEnd = [this] { endDividerDrag(); },
                                   .reset = [this] { resetDivider(); }},
                                  this);
    }
    if (map_) map_->setGeometry(toQRect(geometry_->mapRect));
    pageStack_->setGeometry(toQRect(geometry_->paneRect));
    pageStack_->show();
    divider_->place(geometry_->dividerRect, geometry_->axis);
    divider_->show();
    // Raised above the map and the stack so that neither covers it and takes its drags.
    divider_->raise();
    return;
  }
  geometry_.reset();
  if (map_) map_->setGeometry(rect());
  if (divider_ != nullptr) divider_->hide();
  if (!open && pageStack_ != nullptr) {
    // Closed: the next opening starts a fresh stack.
    pageStack_->hide();
    // Deletion is deferred because this can run from within one of the stack's own pages, for
    // example when a button there closes the pane.
    pageStack_->deleteLater();
    pageStack_ = nullptr;
  } else if (pageStack_ != nullptr) {
    pageStack_->hide();
  }
}

void HomeSideSplit::dragDivider(QPointF globalPosition) {
  if (!geometry_) return;
  const QPointF local = mapFromGlobal(globalPosition);
  const bool across = geometry_->axis == WorkspaceAxis::horizontal;
  const double extent = across ? width() : height();
  if (extent <= 0) return;
  // A pointer at 300 in a split 1200 wide gives 0.25, and one beyond either edge gives 0 or 1.
  state_.dragFraction = std::clamp((across ? local.x() : local.y()) / extent, 0.0, 1.0);
  rebuild();
}

void HomeSideSplit::endDividerDrag() {
  // A release without any movement has no share to keep, so the stored one stays untouched.
  if (!state_.dragFraction) return;
  const double share = *state_.dragFraction;
  state_.dragFraction.reset();
  if (hasHinge()) {
    state_.hingeFraction = share;
  } else {
    state_.userFraction = share;
    // Written once at the end of the drag, not on each move. The share for a hinged display is
    // kept in memory only.
    saveSplitFraction(share);
  }
  rebuild();
}

void HomeSideSplit::resetDivider() {
  // Dropped first, since a leftover drag share would outrank the reset one in rebuild().
  state_.dragFraction.reset();
  if (hasHinge()) {
    state_.hingeFraction.reset();
  } else {
    state_.userFraction.reset();
    saveSplitFraction(std::nullopt);
  }
  rebuild();
}

}  // namespace orvane::home
