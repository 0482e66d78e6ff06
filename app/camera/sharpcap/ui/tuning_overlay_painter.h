#pragma once

#include <QSizeF>
#include <memory>

#include "camera/sharpcap/core/tune_status.h"

class QPainter;

namespace orvane::camera {

// The Tuning Assistant's overlay on the live frame: the tiles on the off-band
// side of the solar disc shaded in deep orange by how far off they are, an
// arrow from the disc's centre along the off-band slope, and the disc's
// outline. Frame pixels are scaled to the painter's size; the frame's size is
// the status's, else the page's (`frameWidth`, `frameHeight`); nothing is
// drawn without a ready status and a frame size.
struct TuningOverlayPainter {
  std::shared_ptr<const TuneStatus> status;
  int frameWidth = 0;
  int frameHeight = 0;

  // Another status object or another frame size.
  bool shouldRepaint(const TuningOverlayPainter& old) const {
    return status != old.status || frameWidth != old.frameWidth || frameHeight != old.frameHeight;
  }
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace orvane::camera
