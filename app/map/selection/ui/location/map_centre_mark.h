#pragma once

#include <QWidget>

namespace orvane::map {

// The map centre's mark: a crosshair in a ring, 18 x 18, in the accent colour.
class MapCentreMark : public QWidget {
 public:
  explicit MapCentreMark(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {18, 18}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The flight icon at 17 points in the airplane colour, turned clockwise by
// the heading (degrees).
class AircraftHeadingIcon : public QWidget {
 public:
  explicit AircraftHeadingIcon(double headingDeg, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {17, 17}; }
  double heading() const { return heading_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double heading_;
};

}  // namespace orvane::map
