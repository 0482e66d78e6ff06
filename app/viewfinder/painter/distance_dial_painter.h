#pragma once

#include <QSizeF>

#include "platform/ui/theme.h"
#include "viewfinder/painter/core/distance_dial_layout.h"

class QPainter;

namespace orvane::viewfinder {

// Draws the distance dial of a distance drag control: the logarithmic tick
// ladder in white, the unit above the centre and the distance in the accent
// colour at the centre. The control owns the distance and the gesture.
class DistanceDialPainter {
 public:
  DistanceDialPainter(double metres, bool usUnits) : metres_(metres), usUnits_(usUnits) {}
  // The unit system of the display settings.
  static DistanceDialPainter inDisplayUnits(double metres);

  double metres() const { return metres_; }
  double pixelsPerLogUnit() const { return kDistanceDialPixelsPerLogUnit; }
  bool usUnits() const { return usUnits_; }
  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;

 private:
  double metres_;
  bool usUnits_;
};

}  // namespace orvane::viewfinder
