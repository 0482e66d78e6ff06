#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::planning {

// The painted symbols of the event glyphs, each filling a square of `size`
// from its top-left corner.

enum class MoonSymbol { newMoon, firstQuarter, fullMoon, lastQuarter, horn };

// The Moon's disc with its lit part; a quarter is lit on the side the
// northern sky shows (first quarter on the right). The horn is a thin
// crescent lying on its back.
void paintMoonPhaseSymbol(QPainter& painter, QSizeF size, MoonSymbol symbol);
// A planet at greatest elongation: the Sun, the planet's orbit and the planet
// at its farthest point from the Sun as seen from the Earth.
void paintElongationSymbol(QPainter& painter, QSizeF size, const QColor& moon, const QColor& sun,
                           const QColor& planet);
// The Milky Way's arch over the horizon (the bright core of summer, the faint
// band of winter) with the Moon inside it.
void paintGalaxySymbol(QPainter& painter, QSizeF size, bool winter, bool withMoon, const QColor& arc,
                       const QColor& moon);
// The Sun over the horizon: high at a solstice (1, 3), on the horizon at an
// equinox (0, 2).
void paintSeasonSymbol(QPainter& painter, QSizeF size, int seasonIndex);
// Meteors streaking down, more of them for a stronger shower (1..3).
void paintMeteorSymbol(QPainter& painter, QSizeF size, const QColor& colour, bool outline, int strength);
// A small shaded planet disc, or its outline.
void paintPlanetDiscSymbol(QPainter& painter, QSizeF size, const QColor& colour, bool outline);

}  // namespace orvane::planning
