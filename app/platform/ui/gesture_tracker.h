#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/velocity_tracker.h"

class QWidget;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

namespace orvane::platform::ui {

// Distance a touch may travel and still be a tap, logical pixels.
inline constexpr double kTouchSlop = 18.0;
// The same for a mouse, which holds still far better than a finger.
inline constexpr double kMouseSlop = 4.0;
// Longest wait from the first tap's release to the second press of a double tap.
inline constexpr std::chrono::milliseconds kDoubleTapTimeout{300};
// Farthest the second tap of a double tap may land from the first, logical pixels.
inline constexpr double kDoubleTapSlop = 100.0;
// Hold time after which a press that stayed put is a long press.
inline constexpr std::chrono::milliseconds kLongPressTimeout{500};
// Release speeds below this are no fling (reported as zero), pixels per second.
inline constexpr double kMinFlingVelocity = 50.0;
// Release speeds are clamped to this, pixels per second.
inline constexpr double kMaxFlingVelocity = 8000.0;
// Scroll distance of one wheel notch (120 eighths of a degree), logical pixels.
inline constexpr double kWheelNotchPixels = 48.0;

enum class DragAxis { free, horizontal, vertical };

// One moment of a drag, in the target widget's coordinates (logical pixels).
// On an axis-bound drag the other component of delta, offset and velocity is 0.
struct DragDetails {
  QPointF position;  // the pointer now
  QPointF delta;     // moved since the previous update
  QPointF offset;    // moved since the press
  QPointF velocity;  // at the end only: pixels per second, 0 below kMinFlingVelocity
  bool cancelled = false;  // at the end only: the drag was broken off (touch cancel, widget hidden)
};

struct PinchDetails {
  QPointF focalPoint;  // centre of the touch points, target coordinates
  double scale = 1.0;  // span now / span at the start
};

struct WheelDetails {
  QPointF position;
  QPointF delta;  // logical pixels to scroll; positive y scrolls content up (wheel away)
  Qt::KeyboardModifiers modifiers;
};

// Recognises gestures from the mouse, wheel and touch events of one widget:
// tap, double tap, long press, drag with release velocity, pinch and wheel.
// Made on a widget, it filters that widget's events (and lives as its child);
// only gestures with a callback are recognised, and the pointer events of
// such a widget go to the tracker, not to the widget's handlers.
//
//   auto* gestures = new GestureTracker(this);
//   gestures->onTap([this](QPointF at) { select(at); });
//   gestures->onDragUpdate([this](const DragDetails& d) { pan(d.delta); });
//
// With a double-tap callback a single tap is reported only once the double-tap
// time has passed. A callback that throws goes to reportUncaughtError. Time
// comes from the animation clock current at construction.
class GestureTracker final : public QObject {
 public:
  using PointCallback = std::function<void(QPointF)>;
  using DragCallback = std::function<void(const DragDetails&)>;
  using PinchCallback = std::function<void(const PinchDetails&)>;
  using WheelCallback = std::function<void(const WheelDetails&)>;

  explicit GestureTracker(QWidget* target);
  ~GestureTracker() override;

  void onTap(PointCallback callback) { tap_ = std::move(callback); }
  void onDoubleTap(PointCallback callback) { doubleTap_ = std::move(callback); }
  void onLongPress(PointCallback callback) { longPress_ = std::move(callback); }
  void onDragStart(DragCallback callback) { dragStart_ = std::move(callback); }
  void onDragUpdate(DragCallback callback) { dragUpdate_ = std::move(callback); }
  // Also called, with zero velocity and `cancelled` set, when a drag is cancelled.
  void onDragEnd(DragCallback callback) { dragEnd_ = std::move(callback); }
  void onPinchStart(PinchCallback callback) { pinchStart_ = std::move(callback); }
  void onPinchUpdate(PinchCallback callback) { pinchUpdate_ = std::move(callback); }
  void onPinchEnd(PinchCallback callback) { pinchEnd_ = std::move(callback); }
  void onWheel(WheelCallback callback) { wheel_ = std::move(callback); }

  // Restricts drags to one axis: movement across it neither starts nor moves a drag.
  void setDragAxis(DragAxis axis) { axis_ = axis; }
  // The mouse buttons that take part (default: the left button).
  void setButtons(Qt::MouseButtons buttons) { buttons_ = buttons; }

  // Whether a drag is in progress.
  bool isDragging() const { return phase_ == Phase::dragging; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // spent: the press has had its gesture (or can have none); wait for release.
  enum class Phase { idle, pressed, dragging, spent, pinching };

  bool wantsPointer() const;
  bool handleMouse(QMouseEvent* event);
  bool handleTouch(QTouchEvent* event);
  bool handleWheel(QWheelEvent* event);
  void pointerDown(QPointF position, double slop);
  void pointerMove(QPointF position);
  void pointerUp(QPointF position);
  void cancel();
  QPointF alongAxis(QPointF vector) const;
  // A global position in the target's coordinates.
  QPointF local(QPointF global) const;
  void firePendingTap();
  void startPinch(const std::map<int, QPointF>& points);
  void updatePinch(const std::map<int, QPointF>& points);
  void endPinch();

  QWidget* target_;
  AnimationClock& clock_;
  DragAxis axis_ = DragAxis::free;
  Qt::MouseButtons buttons_ = Qt::LeftButton;

  PointCallback tap_, doubleTap_, longPress_;
  DragCallback dragStart_, dragUpdate_, dragEnd_;
  PinchCallback pinchStart_, pinchUpdate_, pinchEnd_;
  WheelCallback wheel_;

  Phase phase_ = Phase::idle;
  double slop_ = kMouseSlop;
  // Global coordinates.
  QPointF pressPosition_;
  QPointF lastPosition_;
  VelocityTracker velocity_;
  ListenerHandle longPressTimer_;
  // A first tap waiting to see whether a second one follows.
  std::optional<QPointF> pendingTap_;
  AnimationClock::Time pendingTapTime_{0};
  ListenerHandle pendingTapTimer_;
  bool secondTap_ = false;
  // Pinch state.
  double pinchStartSpan_ = 0.0;
  PinchDetails lastPinch_;
};

}  // namespace orvane::platform::ui
