#pragma once

#include <QColor>
#include <QPointF>
#include <array>

class QPainter;

namespace orvane::home {

// The arrow head of a direction mark on a compass ring of `radius` around
// `centre`, pointing along `angle` (radians, screen axes): the tip 12 inside
// the ring, the two barbs 5 back from it and 5 to either side. Answers the
// barb, the tip and the other barb, in drawing order.
std::array<QPointF, 3> compassArrowHeadPoints(QPointF centre, double radius, double angle);

// Strokes that arrow head with `colour`, 2 wide, with round caps and joins.
void drawCompassArrowHead(QPainter& painter, QPointF centre, double radius, const QColor& colour, double angle);

}  // namespace orvane::home
