#pragma once

#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// A distance drag control: a tall narrow dial in the display settings' unit
// system. A vertical drag scales the distance at the drag's start by
// e^(−drag / 86), clamps it to 1..12000 m, snaps it to a nearby preset and
// reports it when it changed.
class DistanceDialControl : public QWidget {
 public:
  DistanceDialControl(double metres, std::function<void(double)> onChanged, QWidget* parent = nullptr);

  double metres() const { return metres_; }
  void setMetres(double metres);
  QSize sizeHint() const override { return {56, 240}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  double metres_;
  std::function<void(double)> onChanged_;
  double dragStartY_ = 0;
  double dragStartMetres_ = 0;
};

}  // namespace orvane::viewfinder
