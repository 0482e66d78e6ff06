#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>

class QWidget;

namespace orvane::viewfinder {

// The invisible grip at the sky frame's lower right corner: a drag that
// starts on it resizes the frame. It watches the pointer on the widget it
// lies over without taking the events, so the views there get the same
// pointer events (a translucent hit test).
class SkySearchFrameHandle : public QObject {
 public:
  struct Callbacks {
    std::function<void()> onResizeStart;
    // The pointer's global position.
    std::function<void(QPointF globalPosition)> onResizeUpdate;
    // The drag ended or was cancelled.
    std::function<void()> onResizeEnd;
  };
  SkySearchFrameHandle(QWidget* over, Callbacks callbacks);

  // The grip, in the coordinates of the widget it lies over.
  void setRect(const QRectF& rect) { rect_ = rect; }
  const QRectF& rect() const { return rect_; }
  bool dragging() const { return dragging_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void end();

  QRectF rect_;
  Callbacks callbacks_;
  bool pressed_ = false;   // pressed on the grip
  bool dragging_ = false;  // moved since: a pan
};

}  // namespace orvane::viewfinder
