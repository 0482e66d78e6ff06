#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace orvane::map {

// Fills `path` in `colour` blurred by a Gaussian of `sigma` logical pixels,
// in the painter's current coordinates: the soft shadows of knobs, arrows
// and labels. Nothing for an empty path.
void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma);

}  // namespace orvane::map
