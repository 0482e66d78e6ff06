/*
 * Turns mouse, touch, wheel and trackpad input into the callbacks held in gestures_, with one
 * shared state for all of them. A left press arms pressed_, movement past the drag distance makes
 * it a drag, and the release ends the drag or reports a tap. Two touch points take over through
 * pinching_, which keeps the mouse path from dragging or tapping meanwhile. Drags, pinches and
 * wheel steps finish in endGesture.
 */
#include "camera/remote/ui/live_view_gesture_layer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace orvane::camera {

namespace {

// One wheel notch with Ctrl counts as a pinch past the step thresholds.
constexpr double kWheelPinchIn = 1.3;
constexpr double kWheelPinchOut = 0.75;

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

LiveViewGestureLayer::LiveViewGestureLayer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liveViewGestureLayer"));
  setAttribute(Qt::WA_AcceptTouchEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void LiveViewGestureLayer::tapAt(QPointF point) {
  // Points go out as fractions of the layer, so an empty layer would mean dividing by zero. On a
  // layer 400 px wide, x = 100 gives 0.25, and a release outside at x = 420 is clamped to 1.0.
  if (!gestures_.onTapPoint || width() <= 0 || height() <= 0) return;
  gestures_.onTapPoint({std::clamp(point.x() / width(), 0.0, 1.0), std::clamp(point.y() / height(), 0.0, 1.0)});
}

void LiveViewGestureLayer::endGesture() {
  // A drag ends with the closing pinch step too, so a receiver of onPinchStep must accept a finish
  // with no steps before it.
  if (!handlesUpdates()) return;
  if (gestures_.onPinchStep) gestures_.onPinchStep(1.0, true);
  if (gestures_.onGestureEnd) gestures_.onGestureEnd();
}

void LiveViewGestureLayer::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastAt_ = event->position();
  event->accept();
}

void LiveViewGestureLayer::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || pinching_) return;
  const QPointF at = event->position();
  if (!dragging_) {
    if (distance(at, pressAt_) < QApplication::startDragDistance()) return;
    dragging_ = true;
    if (gestures_.onDragMove && gestures_.onDragStart) gestures_.onDragStart();
  }
  // On the first move lastAt_ is still the press point, so the distance covered before the
  // threshold is not lost.
  if (gestures_.onDragMove) gestures_.onDragMove(at - lastAt_, QSizeF(size()));
  lastAt_ = at;
  event->accept();
}

void LiveViewGestureLayer::mouseReleaseEvent(QMouseEvent* event) {
  // The second release of a double click finds pressed_ false, because the double-click event took
  // the place of the second press, so it makes no second tap.
  if (!pressed_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    endGesture();
  } else if (!pinching_) {
    tapAt(event->position());
  }
  event->accept();
}

void LiveViewGestureLayer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (gestures_.onDoubleTap) gestures_.onDoubleTap();
  event->accept();
}

void LiveViewGestureLayer::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || !gestures_.onPinchStep || event->angleDelta().y() == 0) {
    return QWidget::wheelEvent(event);
  }
  gestures_.onPinchStep(event->angleDelta().y() > 0 ? kWheelPinchIn : kWheelPinchOut, false);
  endGesture();
  event->accept();
}

bool LiveViewGestureLayer::touchEvent(QTouchEvent* event) {
  const auto& points = event->points();
  if (points.size() < 2) {
    // One finger arrives as synthesised mouse events; a pinch that loses a
    // finger stays a pinch until every finger is up.
    if (pinching_ && (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)) {
      pinching_ = false;
      endGesture();
    }
    return false;
  }
  const double spread = distance(points[0].position(), points[1].position());
  if (!pinching_) {
    // A drag that grows a second finger becomes the pinch.
    pinching_ = true;
    dragging_ = false;
    // With the press forgotten, a later synthesised release does not count as a tap.
    pressed_ = false;
    // At least 1 px, because later spreads are divided by it: 100 px at the start and 150 px now
    // give a scale of 1.5.
    pinchStartDistance_ = std::max(spread, 1.0);
  } else if (gestures_.onPinchStep) {
    gestures_.onPinchStep(spread / pinchStartDistance_, false);
  }
  if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
    pinching_ = false;
    endGesture();
  }
  event->accept();
  return true;
}

bool LiveViewGestureLayer::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      if (touchEvent(static_cast<QTouchEvent*>(event))) return true;
      break;
    case QEvent::NativeGesture: {
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (!gestures_.onPinchStep) break;
      if (gesture->gestureType() == Qt::BeginNativeGesture) nativeScale_ = 1.0;
      if (gesture->gestureType() == Qt::ZoomNativeGesture) {
        // Zoom events carry a change and not a total, so the factors are multiplied up: two values
        // of 0.1 give 1.1 and then 1.21.
        nativeScale_ *= 1.0 + gesture->value();
        gestures_.onPinchStep(nativeScale_, false);
      }
      if (gesture->gestureType() == Qt::EndNativeGesture) endGesture();
      return true;
    }
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace orvane::camera
