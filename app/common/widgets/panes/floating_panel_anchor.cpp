/*
 * Keeps a FloatingPanelController informed about one widget's geometry. The event filter turns a
 * resize into layOut, which sends size, open state and inset at once, while a move or show only
 * queues a position report for after the frame. Layout updates and position reports carry the
 * claim number, so the controller ignores them once a newer claim exists. The area is held weakly
 * and may go first; the controller is a plain pointer that must outlive the anchor.
 */
#include "common/widgets/panes/floating_panel_anchor.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

FloatingPanelLayout floatingPanelLayout(double maxWidth, double maxHeight, double viewBottomInset,
                                        double minimumBottomInset) {
  const bool finiteHeight = std::isfinite(maxHeight);
  // For a height of 300, insets of 40 and 16 give 40, and 500 and 16 give 300. The inner max keeps
  // the upper bound from dropping below 0, which std::clamp requires.
  const double inset =
      finiteHeight ? std::clamp(std::max(viewBottomInset, minimumBottomInset), 0.0, std::max(0.0, maxHeight)) : 0.0;
  const QSizeF size = std::isfinite(maxWidth) && finiteHeight ? QSizeF(maxWidth, maxHeight) : QSizeF(0, 0);
  return {.size = size, .bottomInset = inset};
}

FloatingPanelAnchor::FloatingPanelAnchor(QWidget* area, FloatingPanelController& controller, Options options)
    : area_(area), controller_(&controller), options_(options) {
  scope_.controller = controller_;
  platform::ui::provideScope(area, &scope_);
  area->installEventFilter(this);
  // Claimed before layOut, because updatePanelLayout drops any generation but the current one.
  claim_ = controller_->claimPanel();
  controller_->scheduleAnchorReport(*this);
  layOut();
}

FloatingPanelAnchor::~FloatingPanelAnchor() {
  controller_->releasePanel(claim_);
  // The scope points into this object, so it must not stay on an area that lives longer.
  if (area_) platform::ui::withdrawScope<FloatingPanelScope>(area_);
}

void FloatingPanelAnchor::setController(FloatingPanelController& controller) {
  if (&controller != controller_) {
    // Claim numbers are counted per controller, so the old one is released before the pointer
    // changes.
    controller_->releasePanel(claim_);
    controller_ = &controller;
    scope_.controller = controller_;
    claim_ = controller_->claimPanel();
    layOut();
  }
  controller_->scheduleAnchorReport(*this);
}

void FloatingPanelAnchor::setOpen(bool open) {
  if (open == options_.open) return;
  options_.open = open;
  layOut();
}

void FloatingPanelAnchor::setPresent(bool present) {
  present_ = present;
  if (present) {
    setOpen(true);
    return;
  }
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self = QPointer<FloatingPanelAnchor>(this)] {
    // present_ is read when the callback runs, so a setPresent(true) in the meantime cancels the
    // close.
    if (self && !self->present_) self->setOpen(false);
  });
  frames.scheduleFrame();
}

void FloatingPanelAnchor::setViewBottomInset(double inset) {
  viewBottomInset_ = inset;
  layOut();
}

void FloatingPanelAnchor::setMinimumBottomInset(double inset) {
  options_.minimumBottomInset = inset;
  layOut();
}

QPointF FloatingPanelAnchor::windowOffset() const {
  if (!area_) return {};
  const QWidget* window = platform::ui::OverlayHost::rootOf(area_);
  if (window == nullptr) window = area_->window();
  return area_->mapTo(window, QPoint(0, 0));
}

bool FloatingPanelAnchor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) layOut();
    if (type == QEvent::Move || type == QEvent::Show) controller_->scheduleAnchorReport(*this);
  }
  return false;
}

void FloatingPanelAnchor::layOut() {
  if (!area_) return;
  const FloatingPanelLayout layout =
      floatingPanelLayout(area_->width(), area_->height(), viewBottomInset_, options_.minimumBottomInset);
  controller_->updatePanelLayout(claim_, layout.size, options_.open, layout.bottomInset);
  controller_->scheduleAnchorReport(*this);
}

}  // namespace orvane::common::widgets
