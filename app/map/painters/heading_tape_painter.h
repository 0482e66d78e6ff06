#pragma once

#include <QSizeF>

class QPainter;

namespace orvane::map {

// The compass heading tape under the camera pin's aim readout: ticks every
// 15° and the cardinal letters, the heading in the middle, fading outward.
struct HeadingTapePainter {
  double heading = 0;       // degrees clockwise from north
  double width = 0;         // the panel's width when it built the painter
  int pixelsPerDegree = 4;  // the drawing always uses 4

  // Paints on a canvas of `size` in the current palette's dimText.
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const HeadingTapePainter& old) const {
    return heading != old.heading || width != old.width || pixelsPerDegree != old.pixelsPerDegree;
  }
};

}  // namespace orvane::map
