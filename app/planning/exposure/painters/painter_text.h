#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace orvane::planning {

// The painter's font at `pixelSize` logical pixels (fractions kept) and `weight`.
QFont painterFont(const QPainter& painter, double pixelSize, QFont::Weight weight);

// One line of `text`, left to right, without width limit, centred on `anchor`
// both ways, in the painter's current font.
void drawCentredLabel(QPainter& painter, const QString& text, QPointF anchor, const QColor& colour);

}  // namespace orvane::planning
