#pragma once

#include <QColor>
#include <QSizeF>

#include "planning/exposure/painters/camera_move.h"
#include "planning/exposure/painters/core/framing_scene_geometry.h"

class QPainter;

namespace orvane::planning {

// The viewing angle of the photographer around the person at progress t
// (degrees, 0..360, from the Sun's azimuth) for a guide's move.
double framingViewAngle(double startAngle, double endAngle, CameraMove move, double progress);

// The animated view through the camera of a photo guide: sky, ground and
// horizon, the glow of the light, the person, the motion lines of a follow
// move, the viewfinder marks and the caption.
struct FramingSimulationPainter {
  double textSize = 14;  // the page's base text size after the text scale
  // The guide's move: bearings around the person from the Sun's azimuth.
  double startAngle = 0;
  double endAngle = 0;
  CameraMove cameraMove = CameraMove::position;
  LightCondition light = LightCondition::midSun;
  double progress = 0;  // 0..1
  QColor inkColor;      // palette text
  QColor dimColor;      // palette dimText

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const FramingSimulationPainter& old) const {
    return textSize != old.textSize || progress != old.progress || light != old.light ||
           startAngle != old.startAngle || endAngle != old.endAngle || cameraMove != old.cameraMove;
  }
};

}  // namespace orvane::planning
