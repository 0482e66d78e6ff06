/*
 * Turns the downward over-scroll of content into movement of the sheet's animation, and decides on
 * release whether the sheet closes or opens fully again. Scroll areas below reach it through hooks
 * published as a scope: dragStep splits each offset between content and sheet, and release ends
 * the gesture and leads to settle. sheetDragging_ tells whether the sheet takes the movement now,
 * while dragStarted_ lasts until release, so the start callback runs at most once per gesture.
 */
#include "common/widgets/sheets/sheet_scroll_dismiss.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/frame_scheduler.h"
#include "platform/ui/animation.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {
namespace {

// Only areas whose content runs downward take part: one that scrolls
// sideways only, or runs bottom up, is left alone.
bool scrollsDownward(const QAbstractScrollArea* area) {
  const QScrollBar* vertical = area->verticalScrollBar();
  if (vertical->invertedAppearance()) return false;
  // An area with no range in either direction still counts as downward, so a list too short to
  // scroll can drag the sheet.
  return !(vertical->maximum() == vertical->minimum() &&
           area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum());
}

}  // namespace

SheetScrollDismiss::SheetScrollDismiss(platform::ui::Animation* controller, std::function<bool()> canDrag,
                                       std::function<void()> onDismiss, QWidget* child, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      canDrag_(std::move(canDrag)),
      onDismiss_(std::move(onDismiss)),
      child_(child),
      hooks_(std::make_shared<ScrollDragHooks>()) {
  // A layout passes the content's size rules (height for width, limits) on
  // to the sheet that measures this view.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  hooks_->onDragStep = [this](QAbstractScrollArea* area, double offset) {
    if (!scrollsDownward(area)) return offset;
    const QScrollBar* bar = area->verticalScrollBar();
    return dragStep(offset, std::max(0, bar->value() - bar->minimum()));
  };
  hooks_->onRelease = [this](QAbstractScrollArea* area, double velocity) {
    return scrollsDownward(area) && release(velocity);
  };
  platform::ui::provideScope(this, hooks_);
}

// The hooks capture a plain this, so they are withdrawn before the members they use are destroyed.
SheetScrollDismiss::~SheetScrollDismiss() { platform::ui::withdrawScope<ScrollDragHooks>(this); }

bool SheetScrollDismiss::allowed() const { return controller_ != nullptr && (!canDrag_ || canDrag_()); }

double SheetScrollDismiss::sheetHeight() const { return height(); }

double SheetScrollDismiss::dragStep(double a, double distanceFromTop) {
  if (!allowed()) return a;
  double d = std::max(0.0, distanceFromTop);
  // Until the sheet is moving, the content keeps upward steps and those that end at or before its
  // top: 30 px below the top, a step of 20 is all its own.
  if (!sheetDragging_ && (a <= 0 || a <= d)) return a;
  const double h = sheetHeight();
  if (h <= 0) return a;
  if (sheetDragging_) d = 0;  // the whole step goes to the sheet
  if (!dragStarted_) {
    dragStarted_ = true;
    if (const SheetDragCallbacks* callbacks = platform::ui::findScope<SheetDragCallbacks>(this);
        callbacks != nullptr && callbacks->onDragStart) {
      callbacks->onDragStart();
    }
  }
  sheetDragging_ = true;
  controller_->stop();
  const double v = a - d;
  const double c = controller_->value();
  // For a step of 50 with 30 px left to the top, v is 20; a sheet 500 high then goes from 1.0 to
  // 0.96, and the content gets the 30.
  const double next = std::clamp(c - v / h, 0.0, 1.0);
  controller_->setValue(next);
  if (v < 0 && next >= 1) sheetDragging_ = false;  // open again: the content scrolls from here
  if (v >= 0) return d;
  // Moving up: the content takes what the sheet could not.
  return std::min(0.0, v + (next - c) * h);
}

bool SheetScrollDismiss::release(double w) {
  if (!dragStarted_) return false;
  // Read before the reset. A sheet dragged back to fully open has already cleared the flag, so the
  // content may fling although settle still runs.
  const bool tookDrag = sheetDragging_;
  sheetDragging_ = false;
  dragStarted_ = false;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  if (frames.isInFrame()) {
    // The widget may be destroyed before the callback runs, hence the guarded pointer.
    frames.addPostFrameCallback([self = QPointer<SheetScrollDismiss>(this), w] {
      if (self) self->settle(w);
    });
  } else {
    settle(w);
  }
  return tookDrag;
}

void SheetScrollDismiss::settle(double w) {
  if (!allowed()) return;
  // Downward flings are negative: -800 closes from any position, while at exactly -700 the
  // position decides, and 0.5 itself stays open.
  const bool closing = w < -kDismissVelocity || controller_->value() < 0.5;
  if (const SheetDragCallbacks* callbacks = platform::ui::findScope<SheetDragCallbacks>(this);
      callbacks != nullptr && callbacks->onDragEnd) {
    // The sign is flipped because the callback expects the finger's velocity, which is positive
    // downward.
    callbacks->onDragEnd(QPointF(0, -w), closing);
  }
  if (closing) {
    if (onDismiss_) onDismiss_();
  } else {
    controller_->forward();
  }
}

}  // namespace orvane::common::widgets
