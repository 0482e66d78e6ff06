#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// The painted symbols of the event glyphs, each filling a square of `size`
// from its top-left corner.

// The Sun over the horizon: high at a solstice (1, 3), on the horizon at an
// equinox (0, 2).
void paintSeasonSymbol(QPainter& painter, QSizeF size, int seasonIndex);
// Meteors streaking down, more of them for a stronger shower (1..3).
void paintMeteorSymbol(QPainter& painter, QSizeF size, const QColor& colour, bool outline, int strength);
// A small shaded planet disc, or its outline.
void paintPlanetDiscSymbol(QPainter& painter, QSizeF size, const QColor& colour, bool outline);

}  // namespace orvane::planning
