#pragma once

#include <QPainterPath>
#include <QSizeF>

namespace orvane::common::inline widgets {

// Clips to the circle centred in the size with radius radiusFactor × width.
struct CircleFractionClipper {
  double radiusFactor = 0.5;

  QPainterPath clip(QSizeF size) const;
  // Only a new radius factor changes the clip.
  bool shouldReclip(const CircleFractionClipper& old) const { return radiusFactor != old.radiusFactor; }
};

}  // namespace orvane::common::widgets
