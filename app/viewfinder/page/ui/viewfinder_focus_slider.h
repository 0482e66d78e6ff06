#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "viewfinder/page/core/focus_slider_rules.h"

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::viewfinder {

// The depth-of-field focus slider: a narrow vertical pill on the viewport
// (far at the top, near at the bottom) with the focus distance written on its
// thumb. A tap steps the distance farther or nearer, a vertical drag scales
// it logarithmically; each new distance goes to `onChanged`. The pill takes
// its touches itself.
class ViewfinderFocusSlider : public QWidget {
 public:
  static constexpr int kWidth = 42;
  static constexpr int kHeight = 206;

  struct Inputs {
    double distanceM = kFocusSliderStartDistance;
    QString distanceText;
    QString label;  // tooltip and accessible name
  };
  ViewfinderFocusSlider(Inputs inputs, std::function<void(double metres)> onChanged, QWidget* parent = nullptr);

  // New inputs from the page (also while a change is being reported); the
  // thumb repaints only when it looks different.
  void setInputs(Inputs inputs);
  const Inputs& inputs() const { return inputs_; }
  const FocusSliderGestures& gestures() const { return gestures_; }
  // Where the thumb is drawn (its centre, px from the top) and in which colour.
  double thumbCentreY() const;
  QColor thumbColour() const;
  // How many times the pill has been painted.
  int paintCount() const { return paints_; }
  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Repaints when the thumb's position, colour or text changed since it was last drawn.
  void repaintThumb();

  Inputs inputs_;
  std::function<void(double metres)> onChanged_;
  FocusSliderGestures gestures_;
  platform::ui::GestureTracker* tracker_ = nullptr;
  double drawnY_ = -1;
  QColor drawnColour_;
  QString drawnText_;
  int paints_ = 0;
};

}  // namespace orvane::viewfinder
