#pragma once

#include <QPointF>

class QPainter;

namespace orvane::weather {

// A wind barb at `at` (the level): the staff points to where the wind comes
// from (`directionDeg` clockwise from north). The halo pass draws it wide in
// the palette's surface colour, so the plain pass on top stands out over
// grid lines and traces.
void drawWindBarb(QPainter& painter, QPointF at, double speedKmh, double directionDeg, bool halo = false);

}  // namespace orvane::weather
