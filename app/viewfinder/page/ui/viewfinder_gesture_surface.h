#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::viewfinder {

// How the surface takes part in hit testing: opaque takes every pointer event
// that lands on it; translucent recognises its gestures but lets the events
// go on to the views behind it as well.
enum class HitBehavior { opaque, translucent };

// What the page gives the surface: the scale gesture's actions (one- and
// two-finger turns and zooms, trackpad pinches, mouse drags), the tap-up
// action, an optional double-tap action and an optional wheel action.
struct ViewfinderGestureActions {
  std::function<void(const ScaleStartDetails&)> onScaleStart;
  std::function<void(const ScaleUpdateDetails&)> onScaleUpdate;
  std::function<void(const ScaleEndDetails&)> onScaleEnd;
  std::function<void(QPointF)> onTapUp;
  // None: no double-tap recognizer, so single taps are not delayed.
  std::function<void()> onDoubleTap;
  // A wheel step at a point: the scroll distance down in scroll units (a
  // wheel notch is 100). None: wheel events go on to the views behind.
  std::function<void(QPointF at, double deltaY)> onScroll;
};

// Wraps the viewfinder's scene (`child`, filling the surface) with the scale
// recognizer, a tap recognizer and, when a double-tap action is given, a
// double-tap recognizer. A press that became a scale gesture is no tap.
class ViewfinderGestureSurface : public QWidget {
 public:
  ViewfinderGestureSurface(HitBehavior hitBehavior, ViewfinderGestureActions actions, QWidget* child,
                           QWidget* parent = nullptr);

  HitBehavior hitBehavior() const { return hitBehavior_; }
  QWidget* child() const { return child_; }
  const ViewfinderScaleRecognizer& scaleRecognizer() const { return recognizer_; }
  bool hasDoubleTapRecognizer() const { return doubleTapInstalled_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool feedMouse(QEvent* event);
  bool feedTouch(QEvent* event);
  bool feedNativeGesture(QEvent* event);
  bool feedWheel(QEvent* event);
  // What the filter answers for an event the recognizers have seen.
  bool consumed(QEvent* event) const;
  void noteSequenceEnd();

  HitBehavior hitBehavior_;
  ViewfinderGestureActions actions_;
  QWidget* child_;
  QWidget* target_;
  ViewfinderScaleRecognizer recognizer_;
  platform::ui::GestureTracker* taps_ = nullptr;
  bool doubleTapInstalled_ = false;
  std::optional<GestureOffset> lastMouse_;
  // Whether the pointer sequence that ended last became a scale gesture: its
  // tap, reported when it ends or a double-tap wait later, is dropped.
  bool claimedThisSequence_ = false;
  bool lastSequenceClaimed_ = false;
  // A trackpad pinch's scale so far.
  double trackpadScale_ = 1;
  GestureOffset trackpadFocal_;
};

// The grab handle of the viewfinder's sliding panels: a 32 × 4 bar with
// rounded ends in the dim text colour, 14 of space above and below, that
// reports vertical drags; what a drag does is the panel's.
class PanelGrabHandle : public QWidget {
 public:
  PanelGrabHandle(std::function<void(double dy)> onDragUpdate, std::function<void(double velocityY)> onDragEnd,
                  QWidget* parent = nullptr);

  QSize sizeHint() const override { return {32, 32}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::ui::GestureTracker* drags_ = nullptr;
};

}  // namespace orvane::viewfinder
