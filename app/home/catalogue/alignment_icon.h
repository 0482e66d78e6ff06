#pragma once

#include <QColor>

class QPainter;

namespace orvane::home {

// The picture of the alignment planning page, the alignment mode's glyph
// (paintLandscapeGlyph) in a square of `edge` logical pixels.
void paintAlignmentIcon(QPainter& painter, const QColor& colour, double edge);

}  // namespace orvane::home
