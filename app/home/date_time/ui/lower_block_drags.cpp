/*
 * Watches the whole application's events to claim drags that begin in one widget before its
 * controls get them. A press moves the phase from idle to pressed, passing the slop turns it into
 * strip or handle, and release returns it to idle. Returning true from the filter swallows an
 * event, so the control sees the press but not the moves and release of a claimed drag. Mouse and
 * touch input share the same three pointer functions.
 */
#include "home/date_time/ui/lower_block_drags.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <cmath>

#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/strip/time_strip_operations.h"
#include "platform/ui/gesture_tracker.h"

namespace orvane::home {

LowerBlockDrags::LowerBlockDrags(QWidget* part, DateTimePanelState& state, Part kind)
    : QObject(part), part_(part), state_(state), kind_(kind), clock_(platform::ui::AnimationClock::current()) {
  // The application's filter sees the press before the control under the
  // pointer, and the moves and release even when that control takes them.
  qApp->installEventFilter(this);
}

// The panel state goes before its parts do; its own disposal ends a
// forwarded drag.
LowerBlockDrags::~LowerBlockDrags() { qApp->removeEventFilter(this); }

// The application filter also sees events sent to objects that are not widgets, which the cast
// rejects. isAncestorOf stops at window borders, so a popup opened from the part counts as
// outside.
bool LowerBlockDrags::inPart(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return part_ != nullptr && widget != nullptr && (widget == part_ || part_->isAncestorOf(widget));
}

bool LowerBlockDrags::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Mouse events made from touches: the touches themselves are seen below.
      if (mouse->source() != Qt::MouseEventNotSynthesized || !inPart(watched)) return false;
      if (event->type() == QEvent::MouseButtonPress) {
        return mouse->button() == Qt::LeftButton && pointerDown(mouse->globalPosition());
      }
      if (event->type() == QEvent::MouseMove) {
        return (mouse->buttons() & Qt::LeftButton) && pointerMove(mouse->globalPosition(), platform::ui::kMouseSlop);
      }
      return mouse->button() == Qt::LeftButton && pointerUp(mouse->globalPosition());
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      if (!inPart(watched)) return false;
      auto* touch = static_cast<QTouchEvent*>(event);
      // A cancelled or multi-finger touch ends a running drag with zero velocity. The phase then
      // stays idle, so later moves of a remaining finger are ignored until a new touch begins.
      if (touch->points().size() != 1 || event->type() == QEvent::TouchCancel) {
        // A second finger makes it a pinch, which the strip's pinch handles.
        if (phase_ == Phase::strip || phase_ == Phase::handle) end(QPointF());
        phase_ = Phase::idle;
        return false;
      }
      const QPointF global = touch->points().front().globalPosition();
      if (event->type() == QEvent::TouchBegin) return pointerDown(global);
      if (event->type() == QEvent::TouchUpdate) return pointerMove(global, platform::ui::kTouchSlop);
      return pointerUp(global);
    }
    default:
      return false;
  }
}

bool LowerBlockDrags::pointerDown(QPointF global) {
  // A press that a child ignores is sent on to its parent and passes this filter again; the guard
  // keeps the first press point.
  if (phase_ != Phase::idle) return false;
  phase_ = Phase::pressed;
  pressPoint_ = lastPoint_ = global;
  velocity_.reset();
  velocity_.addSample(clock_.now(), global);
  return false;
}

bool LowerBlockDrags::pointerMove(QPointF global, double slop) {
  if (phase_ == Phase::idle) return false;
  velocity_.addSample(clock_.now(), global);
  if (phase_ == Phase::pressed) {
    const QPointF moved = global - pressPoint_;
    if (std::hypot(moved.x(), moved.y()) <= slop) return false;
    // begin gets the whole movement since the press, so the distance covered within the slop is
    // not lost. With a slop of 5, a press at (100, 50) moved to (103, 51) is held back; at (110,
    // 52) the drag starts with a first delta of (10, 2).
    begin(moved);
  } else {
    move(global - lastPoint_);
  }
  lastPoint_ = global;
  return true;
}

bool LowerBlockDrags::pointerUp(QPointF global) {
  const Phase was = phase_;
  if (was == Phase::idle) return false;
  if (was == Phase::pressed) {
    phase_ = Phase::idle;
    return false;  // a tap: the control under the pointer has it
  }
  velocity_.addSample(clock_.now(), global);
  end(velocity_.velocity(clock_.now()));
  return true;
}

void LowerBlockDrags::begin(QPointF moved) {
  // The direction is decided once per drag, and a tie such as (8, 8) counts as vertical. Only the
  // time row can choose the handle; the position section goes to the strip either way.
  const bool sideways = std::abs(moved.x()) > std::abs(moved.y());
  if (kind_ == Part::timeRow && !sideways) {
    phase_ = Phase::handle;
    state_.handleDragStart();
  } else {
    phase_ = Phase::strip;
    // The strip gets the press point rather than the current one, so it can tell what the drag
    // started on.
    stripDragStart(state_, pressPoint_);
  }
  move(moved);
}

void LowerBlockDrags::move(QPointF delta) {
  if (phase_ == Phase::handle) {
    state_.handleDragUpdate(delta.y());
  } else if (phase_ == Phase::strip) {
    // The width falls back to 1 once the part is gone.
    stripDragUpdate(state_, delta, part_ != nullptr ? part_->width() : 1);
  }
}

void LowerBlockDrags::end(QPointF velocity) {
  const Phase was = phase_;
  // The phase is reset before calling out, so whatever the callbacks trigger finds no drag
  // running.
  phase_ = Phase::idle;
  if (was == Phase::handle) state_.handleDragEnd(velocity.y());
  if (was == Phase::strip) stripDragEnd(state_, velocity, part_ != nullptr ? part_->width() : 1);
}

}  // namespace orvane::home
