#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "planning/photo_calculators/controls/chart_card.h"
#include "planning/photo_calculators/controls/distance_track_painters.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::planning {

// The focus distance set by touching the focus-distance track: a tap or a
// horizontal drag reports the distance under the pointer (+infinity in the
// last 2 % of the scale). The scale's bounds follow the values shown, and
// are frozen while a drag lasts so that the scale does not move under the
// pointer. The slider stores nothing; the page does, in onChanged.
class FocusDistanceSlider : public ChartCard {
 public:
  static constexpr int kHeight = 140;
  struct Inputs {
    double near = 0;
    double focus = 0;
    double far = 0;  // may be +infinity
    double hyperfocal = 0;
    QString nearText;
    QString focusText;
    QString farText;
    std::function<void(double)> onChanged;
  };
  explicit FocusDistanceSlider(Inputs inputs, QWidget* parent = nullptr);
  // New inputs from the page; the picture repaints only when it changed.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  bool isDragging() const { return dragging_; }
  // The bounds in use: frozen while dragging, else from the inputs.
  DistanceBounds bounds() const;
  // The distance at x (the current focus on a card too narrow for a scale).
  double distanceAt(double x) const;
  const FocusDistanceTrackPainter& track() const { return track_; }

 private:
  void rebuildTrack();

  Inputs inputs_;
  FocusDistanceTrackPainter track_;
  bool dragging_ = false;
  DistanceBounds frozen_;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

// The near and far limits of a focus stack set on the near/far track: a
// horizontal drag takes the nearer handle (a tie takes the near one) and
// moves it, the near limit held below 0.9 × a finite far limit and the far
// limit at 1.05 × near or more. Bounds are frozen while a drag lasts. No tap.
class NearFarSlider : public ChartCard {
 public:
  static constexpr int kHeight = 132;
  struct Inputs {
    double near = 0;
    double far = 0;  // may be +infinity
    std::vector<double> stops;
    QString nearText;
    QString farText;
    std::function<void(double)> onNearChanged;
    std::function<void(double)> onFarChanged;
  };
  explicit NearFarSlider(Inputs inputs, QWidget* parent = nullptr);
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  bool isDragging() const { return dragging_; }
  bool nearGrabbed() const { return nearGrabbed_; }
  DistanceBounds bounds() const;
  // The distance at x (the current near limit on a card too narrow for a scale).
  double distanceAt(double x) const;
  const NearFarTrackPainter& track() const { return track_; }

 private:
  void rebuildTrack();
  void moveHandleTo(double x);

  Inputs inputs_;
  NearFarTrackPainter track_;
  bool dragging_ = false;
  bool nearGrabbed_ = true;
  DistanceBounds frozen_;
  platform::ui::GestureTracker* gestures_ = nullptr;
};

}  // namespace orvane::planning
