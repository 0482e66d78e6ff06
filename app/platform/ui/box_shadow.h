#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <span>

#include "platform/ui/corner_radii.h"

namespace orvane::platform::ui {

// A shadow cast by a box: colour, offset and blur radius in logical pixels;
// spread grows (or, negative, shrinks) the shadow's box on every side.
struct BoxShadow {
  QColor color;
  QPointF offset;
  double blurRadius = 0;
  double spread = 0;

  bool operator==(const BoxShadow&) const = default;
};

// The Gaussian standard deviation of a shadow's blur radius, logical pixels:
// radius / √3 + 0.5, so that a radius of 0 still softens the edge a little.
double shadowSigma(double blurRadius);

// The area (logical pixels, the box's coordinates) that the shadows of `box`
// can darken: each shadow's box, offset, spread and grown by its blur's reach.
// Empty when there are no visible shadows.
QRect shadowBounds(const QRectF& box, std::span<const BoxShadow> shadows);

// The shadows of `box` with corners `radii`, painted into an image of `area`
// (logical pixels, the box's coordinates) at `ratio` device pixels per
// logical pixel, later shadows over earlier ones. The box's own outline is cut
// out: a shadow shows only around the box, never through a translucent fill.
// Blurring is done on a copy no larger than the corners and the blur need;
// the straight middle is stretched, so the cost hardly grows with the box.
QImage renderBoxShadows(const QRectF& box, const CornerRadii& radii, std::span<const BoxShadow> shadows,
                        const QRect& area, double ratio);

}  // namespace orvane::platform::ui
