#pragma once

#include <QColor>

class QPainter;

namespace orvane::home {

// The aurora topic's picture: the cards' aurora label image drawn whole
// inside a square of `edge` logical pixels at the painter's origin, its
// aspect kept. The image keeps its own colours: `colour` is not used.
void paintAuroraLabelImage(QPainter& painter, const QColor& colour, double edge);

}  // namespace orvane::home
