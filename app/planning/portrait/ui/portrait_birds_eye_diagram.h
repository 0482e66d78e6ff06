#pragma once

#include <QWidget>

#include "planning/exposure/painters/camera_move.h"
#include "planning/portrait/ui/portrait_loop.h"

namespace orvane::planning {

// The view from above of a portrait scene: the subject in the middle, the
// Sun's direction (north up), the photographer's path between the two
// absolute camera bearings and the camera icon travelling along it, on a
// 3 s loop.
class PortraitBirdsEyeDiagram : public QWidget {
 public:
  struct Inputs {
    double sunAzimuth = 180;
    double sunAltitude = 45;
    double startBearing = 0;  // degrees from north, subject to camera
    double endBearing = 0;
    CameraMove move = CameraMove::position;
  };
  explicit PortraitBirdsEyeDiagram(Inputs inputs, QWidget* parent = nullptr);

  double progress() const { return loop_.progress(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void onFrame();

  Inputs inputs_;
  double paintedProgress_ = -1;
  PortraitLoop loop_;
};

}  // namespace orvane::planning
