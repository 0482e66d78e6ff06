#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "viewfinder/page/core/aerial_dial_rules.h"

namespace orvane::viewfinder {

// A labelled angle strip: the caption, and under it a tape whose tick
// scale scrolls under a fixed centre mark that shows the rounded angle. Dragging moves the scale with the finger (to
// the right lowers the angle); a tap 36 px or more beside the centre steps towards it. Every value sent lies within the
// minimum and maximum. Used for the drone's gimbal pitch (0..90) and roll.
class AngleSlider : public QWidget {
 public:
  struct Params {
    QString label{};
    double value = 0;
    AngleScale scale{};
    double majorTickDeg = 30;  // the longest ticks, with bold labels
    double labelTickDeg = 15;  // medium ticks with labels
    std::function<void(double degrees)> onChanged{};
    std::function<void(double degrees)> onChangeEnd{};
  };
  explicit AngleSlider(Params params, QWidget* parent = nullptr);

  double value() const { return params_.value; }
  // A value set by the owner (a quick pick); ignored while dragging.
  void setValue(double degrees);
  // The caption's line and a 2 px gap above the 66 px tape.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Where the tape begins below the caption (pixels from the top).
  double tapeTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Params params_;
  bool pressed_ = false;
  bool dragging_ = false;
  double startValue_ = 0;
  double startX_ = 0;
};

}  // namespace orvane::viewfinder
