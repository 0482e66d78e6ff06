#pragma once

#include <QSizeF>

#include "platform/ui/theme.h"
#include "viewfinder/painter/core/degree_tape_layout.h"

class QPainter;

namespace orvane::viewfinder {

// Draws the degree tape of an angle drag control: every 5 degrees a tick or,
// at a label step, the value, all in the dim text colour fading away from the
// centre. The control owns the value and the gesture and writes the centre
// value in its own label.
class DegreeTapePainter {
 public:
  explicit DegreeTapePainter(DegreeTapeScale scale) : scale_(scale) {}

  const DegreeTapeScale& scale() const { return scale_; }
  void paint(QPainter& painter, QSizeF size, const platform::ui::ThemeColors& colors) const;

 private:
  DegreeTapeScale scale_;
};

}  // namespace orvane::viewfinder
