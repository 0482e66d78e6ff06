#pragma once

#include <QColor>
#include <QSizeF>
#include <memory>

#include "camera/sharpcap/core/tune_status.h"

class QPainter;

namespace orvane::camera {

// The ring round the Sun's or the Moon's disc that the bridge located on the
// live frame: a dark ring with one in the palette's status-bad colour over
// it, at least 10 px across the radius. Frame pixels are scaled to the
// painter's size; the frame's size is the location's, else the page's.
struct DiscMarkerPainter {
  std::shared_ptr<const DiscLocation> location;
  int frameWidth = 0;
  int frameHeight = 0;

  // Another location object or another frame size.
  bool shouldRepaint(const DiscMarkerPainter& old) const {
    return location != old.location || frameWidth != old.frameWidth || frameHeight != old.frameHeight;
  }
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::camera
