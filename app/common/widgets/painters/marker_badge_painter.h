#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

namespace orvane::common::inline widgets {

// Three rounded squares centred at `centre` for a badge of radius r (logical
// pixels): side 1.8 r in white (corner 4), side 1.6 r in the ring colour
// (corner 3), side 1.3 r in the inner colour (corner 4).
void drawBadgeRings(QPainter& painter, QPointF centre, const QColor& inner, const QColor& ring, double radius);

// How a marker badge looks.
struct MarkerBadgeLook {
  QColor ring{};
  QColor inner{};
  QColor iconTint{};
  double opacity = 1.0;
};

// A marker badge on a 20 x 20 logical canvas at `pixelRatio` (round(20 x
// ratio) pixels square): a soft shadow, the rings of radius 8.5 and, when
// given, the icon scaled into the 12.8 x 12.8 square at the centre and
// tinted; the whole faded by the opacity when below 1.
QImage paintMarkerBadge(const QImage& icon, const MarkerBadgeLook& look, double pixelRatio);

// The arrow that points from a marker's server position to its moved
// position: a 16 x 16 logical arrow pointing up, amber with a dark outline,
// round(16 x ratio) pixels square.
QImage paintOverrideArrow(double pixelRatio);

}  // namespace orvane::common::widgets
