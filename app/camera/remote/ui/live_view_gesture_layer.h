#pragma once

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>

#include "camera/remote/core/camera_magnifier.h"

class QTouchEvent;

namespace orvane::camera {

// What the live view does with the touches on it; each may be absent.
struct LiveViewGestures {
  std::function<void(NormalisedPoint)> onTapPoint;
  std::function<void()> onDoubleTap;
  // The pinch's scale relative to its start; `finished` once at its end (scale 1).
  std::function<void(double scale, bool finished)> onPinchStep;
  std::function<void()> onDragStart;
  // The movement since the last update, in px, and the layer's size.
  std::function<void(QPointF movement, QSizeF size)> onDragMove;
  std::function<void()> onGestureEnd;
};

// A transparent layer over the live view that turns taps, one-finger drags
// and pinches (touch, trackpad, or the mouse wheel with Ctrl) into the
// callbacks above.
class LiveViewGestureLayer : public QWidget {
 public:
  explicit LiveViewGestureLayer(QWidget* parent = nullptr);

  void setGestures(LiveViewGestures gestures) { gestures_ = std::move(gestures); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool handlesUpdates() const { return gestures_.onPinchStep || gestures_.onDragMove; }
  void tapAt(QPointF point);
  void endGesture();
  bool touchEvent(QTouchEvent* event);

  LiveViewGestures gestures_;
  QPointF pressAt_;
  QPointF lastAt_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool pinching_ = false;
  double pinchStartDistance_ = 0;
  double nativeScale_ = 1.0;
};

}  // namespace orvane::camera
