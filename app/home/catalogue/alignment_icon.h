#pragma once

#include <QColor>

class QPainter;

namespace orvane::home {

// The picture of the alignment planning page: a landscape glyph filling a
// square of `edge` logical pixels, with the outline of a celestial disc
// (0.28 of the edge across, its stroke 0.075 of the edge) near the top left,
// 0.18 of the edge from the left and touching the top, all tinted `colour`
// and clipped to the square at the painter's origin.
void paintAlignmentIcon(QPainter& painter, const QColor& colour, double edge);

}  // namespace orvane::home
