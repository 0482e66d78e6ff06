#pragma once

#include <QWidget>
#include <functional>

#include "viewfinder/painter/core/degree_tape_layout.h"

namespace orvane::viewfinder {

// An angle drag control: the rounded value and "°" above a degree tape that
// slides under the fixed centre. A horizontal drag sets the value to the value
// at the drag's start less the drag distance over the pixels per degree,
// snapped to whole multiples of the snap step and kept within the tape, and
// reports it when it changed.
class DegreeTapeControl : public QWidget {
 public:
  struct Params {
    DegreeTapeScale scale{};
    double snapStep = 1;
    std::function<void(double)> onChanged{};
  };
  explicit DegreeTapeControl(Params params, QWidget* parent = nullptr);

  double value() const { return params_.scale.centre; }
  void setValue(double value);
  // The text above the tape: the value rounded, then "°".
  QString valueText() const;
  QSize sizeHint() const override { return {320, 64}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Params params_;
  double dragStartX_ = 0;
  double dragStartValue_ = 0;
};

}  // namespace orvane::viewfinder
