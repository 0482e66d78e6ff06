#pragma once

#include <QTransform>
#include <QWidget>

namespace orvane::home {

// The needle of the reset-north button: a 22 × 22 box turned against the
// map's bearing and tilted with it in perspective, so the red half keeps
// pointing to the map's north.
class CompassNeedleFace : public QWidget {
 public:
  CompassNeedleFace(double bearingDegrees, double tiltDegrees, QWidget* parent = nullptr);

  static constexpr int kSide = 22;

  // The box's transform about its centre: perspective entry 0.0015, turned
  // about the horizontal axis by the tilt and about the view axis by minus
  // the bearing.
  static QTransform needleTransform(double bearingDegrees, double tiltDegrees);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double bearing_;
  double tilt_;
};

}  // namespace orvane::home
