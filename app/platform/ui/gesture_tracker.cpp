#include "platform/ui/gesture_tracker.h"

#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {
namespace {

// Calls a gesture callback when one is set. What it throws is reported rather
// than let through Qt's event dispatch, which would end the application.
template <typename Callback, typename... Args>
void fire(const Callback& callback, const Args&... args) {
  if (callback) invokeReportingErrors(callback, args...);
}

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

QPointF clampSpeed(QPointF velocity) {
  const double speed = length(velocity);
  if (speed < kMinFlingVelocity) return {};
  if (speed > kMaxFlingVelocity) return velocity * (kMaxFlingVelocity / speed);
  return velocity;
}

QPointF centroid(const std::map<int, QPointF>& points) {
  QPointF sum;
  for (const auto& [id, p] : points) sum += p;
  return sum / static_cast<double>(points.size());
}

double span(const std::map<int, QPointF>& points, QPointF centre) {
  double total = 0;
  for (const auto& [id, p] : points) total += length(p - centre);
  return total / static_cast<double>(points.size());
}

}  // namespace

GestureTracker::GestureTracker(QWidget* target)
    : QObject(target), target_(target), clock_(AnimationClock::current()) {
  target->setAttribute(Qt::WA_AcceptTouchEvents);
  target->installEventFilter(this);
}

GestureTracker::~GestureTracker() = default;

bool GestureTracker::wantsPointer() const {
  return tap_ || doubleTap_ || longPress_ || dragStart_ || dragUpdate_ || dragEnd_;
}

bool GestureTracker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return handleMouse(static_cast<QMouseEvent*>(event));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return handleTouch(static_cast<QTouchEvent*>(event));
    case QEvent::TouchCancel:
      cancel();
      return true;
    case QEvent::Wheel:
      return handleWheel(static_cast<QWheelEvent*>(event));
    case QEvent::NativeGesture: {
      // Trackpad pinches arrive as native zoom gestures rather than touches.
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (!(pinchStart_ || pinchUpdate_ || pinchEnd_)) return false;
      const QPointF at = gesture->position();
      switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
          lastPinch_ = {at, 1.0};
          fire(pinchStart_, lastPinch_);
          return true;
        case Qt::ZoomNativeGesture:
          lastPinch_ = {at, lastPinch_.scale * (1.0 + gesture->value())};
          fire(pinchUpdate_, lastPinch_);
          return true;
        case Qt::EndNativeGesture:
          fire(pinchEnd_, lastPinch_);
          return true;
        default:
          return false;
      }
    }
    case QEvent::Hide:
      cancel();
      return false;
    default:
      return false;
  }
}

bool GestureTracker::handleMouse(QMouseEvent* event) {
  if (!wantsPointer()) return false;
  // Tracked in global coordinates: the target may move under the pointer (a
  // dragged sheet follows it), which would skew positions local to it.
  const QPointF at = event->globalPosition();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!(buttons_ & event->button())) return false;
      // A press of another button while one is held changes nothing.
      if (phase_ == Phase::idle) pointerDown(at, kMouseSlop);
      break;
    case QEvent::MouseMove:
      if (phase_ == Phase::idle) return false;
      pointerMove(at);
      break;
    case QEvent::MouseButtonRelease:
      if (!(buttons_ & event->button()) || phase_ == Phase::idle) return false;
      if (event->buttons() & buttons_) break;  // another tracked button still held
      pointerUp(at);
      break;
    default:
      return false;
  }
  event->accept();
  return true;
}

bool GestureTracker::handleTouch(QTouchEvent* event) {
  const bool wantsPinch = pinchStart_ || pinchUpdate_ || pinchEnd_;
  if (!wantsPointer() && !wantsPinch) return false;
  std::map<int, QPointF> down;
  std::optional<QPointF> released;
  for (const QEventPoint& point : event->points()) {
    if (point.state() == QEventPoint::Released) {
      released = point.globalPosition();
    } else {
      down[point.id()] = point.globalPosition();
    }
  }
  if (wantsPinch && down.size() >= 2) {
    if (phase_ != Phase::pinching) {
      cancel();
      startPinch(down);
    } else {
      updatePinch(down);
    }
  } else if (phase_ == Phase::pinching) {
    // One finger left the pinch: it ends, and the finger still down starts nothing.
    endPinch();
    // Both fingers lifted at once: no later release will end the spent phase.
    if (down.empty()) phase_ = Phase::idle;
  } else if (event->type() == QEvent::TouchBegin && down.size() == 1) {
    pointerDown(down.begin()->second, kTouchSlop);
  } else if (!down.empty() && phase_ != Phase::idle) {
    pointerMove(down.begin()->second);
  } else if (down.empty() && released && phase_ != Phase::idle) {
    pointerUp(*released);
  }
  event->accept();
  return true;
}

bool GestureTracker::handleWheel(QWheelEvent* event) {
  if (!wheel_) return false;
  QPointF delta = event->pixelDelta();
  if (delta.isNull()) delta = QPointF(event->angleDelta()) * (kWheelNotchPixels / 120.0);
  fire(wheel_, WheelDetails{event->position(), delta, event->modifiers()});
  event->accept();
  return true;
}

void GestureTracker::pointerDown(QPointF position, double slop) {
  const AnimationClock::Time now = clock_.now();
  secondTap_ = false;
  if (pendingTap_) {
    const bool inTime = now - pendingTapTime_ <= kDoubleTapTimeout;
    if (inTime && length(position - *pendingTap_) <= kDoubleTapSlop) {
      secondTap_ = true;
      pendingTapTimer_.remove();
    } else {
      firePendingTap();
    }
  }
  phase_ = Phase::pressed;
  slop_ = slop;
  pressPosition_ = position;
  lastPosition_ = position;
  velocity_.reset();
  velocity_.addSample(now, position);
  if (longPress_ && !secondTap_) {
    longPressTimer_ = clock_.callAfter(kLongPressTimeout, [this] {
      if (phase_ != Phase::pressed) return;
      phase_ = Phase::spent;
      fire(longPress_, local(pressPosition_));
    });
  }
}

void GestureTracker::pointerMove(QPointF position) {
  velocity_.addSample(clock_.now(), position);
  if (phase_ == Phase::pressed) {
    const bool wantsDrag = dragStart_ || dragUpdate_ || dragEnd_;
    if (!wantsDrag || length(alongAxis(position - pressPosition_)) <= slop_) {
      // Movement beyond the slop across the drag axis still rules out a tap.
      if (length(position - pressPosition_) > slop_) {
        phase_ = Phase::spent;  // nothing more comes of this press
        longPressTimer_.remove();
      }
      return;
    }
    longPressTimer_.remove();
    if (secondTap_) {
      secondTap_ = false;
      firePendingTap();
    }
    phase_ = Phase::dragging;
    fire(dragStart_, DragDetails{local(pressPosition_), {}, {}, {}});
    lastPosition_ = pressPosition_;
  }
  if (phase_ != Phase::dragging) return;
  const QPointF delta = alongAxis(position - lastPosition_);
  lastPosition_ = position;
  fire(dragUpdate_, DragDetails{local(position), delta, alongAxis(position - pressPosition_), {}});
}

void GestureTracker::pointerUp(QPointF position) {
  longPressTimer_.remove();
  const Phase phase = phase_;
  phase_ = Phase::idle;
  if (phase == Phase::dragging) {
    // The release adds no sample: a pointer that rested before letting go
    // must read as still.
    const QPointF velocity = clampSpeed(alongAxis(velocity_.velocity(clock_.now())));
    fire(dragEnd_, DragDetails{local(position), {}, alongAxis(position - pressPosition_), velocity});
    return;
  }
  if (phase != Phase::pressed) return;
  if (secondTap_) {
    secondTap_ = false;
    pendingTap_.reset();
    pendingTapTimer_.remove();
    fire(doubleTap_, local(pressPosition_));
    return;
  }
  if (!doubleTap_) {
    fire(tap_, local(pressPosition_));
    return;
  }
  // Wait to see whether a second tap makes this a double tap.
  pendingTap_ = pressPosition_;
  pendingTapTime_ = clock_.now();
  pendingTapTimer_ = clock_.callAfter(kDoubleTapTimeout, [this] { firePendingTap(); });
}

void GestureTracker::firePendingTap() {
  pendingTapTimer_.remove();
  if (!pendingTap_) return;
  const QPointF at = *pendingTap_;
  pendingTap_.reset();
  fire(tap_, local(at));
}

void GestureTracker::cancel() {
  longPressTimer_.remove();
  if (phase_ == Phase::dragging) {
    fire(dragEnd_, DragDetails{local(lastPosition_), {}, alongAxis(lastPosition_ - pressPosition_), {}, true});
  }
  if (phase_ == Phase::pinching) endPinch();
  phase_ = Phase::idle;
  secondTap_ = false;
}

QPointF GestureTracker::local(QPointF global) const { return target_->mapFromGlobal(global); }

QPointF GestureTracker::alongAxis(QPointF vector) const {
  switch (axis_) {
    case DragAxis::horizontal:
      return {vector.x(), 0};
    case DragAxis::vertical:
      return {0, vector.y()};
    case DragAxis::free:
      break;
  }
  return vector;
}

void GestureTracker::startPinch(const std::map<int, QPointF>& points) {
  phase_ = Phase::pinching;
  const QPointF centre = centroid(points);
  pinchStartSpan_ = span(points, centre);
  lastPinch_ = {local(centre), 1.0};
  fire(pinchStart_, lastPinch_);
}

void GestureTracker::updatePinch(const std::map<int, QPointF>& points) {
  const QPointF centre = centroid(points);
  const double now = span(points, centre);
  lastPinch_ = {local(centre), pinchStartSpan_ > 0 ? now / pinchStartSpan_ : 1.0};
  fire(pinchUpdate_, lastPinch_);
}

void GestureTracker::endPinch() {
  phase_ = Phase::spent;  // the remaining finger starts nothing until all lift
  fire(pinchEnd_, lastPinch_);
}

}  // namespace orvane::platform::ui
