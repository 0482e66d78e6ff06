#pragma once

#include <QPointF>
#include <functional>

#include "astronomy/engine/refraction_model.h"

class QPainter;

namespace orvane::viewfinder {

// Draws the Sun or the Moon flattened by refraction near the horizon. The
// disc is painted round into an off-screen picture by `paintDisc` (centred on
// the origin of the canvas it gets, in logical pixels, as it should look on
// screen); the picture is then laid onto a strip of 25 rows across the disc
// whose screen heights follow the disc's refraction mapping from true to
// apparent altitude. `upAxis` is the unit screen vector along which the
// altitude grows; `radiusPx` the disc's radius on screen (nothing is drawn,
// nor painted off screen, when it is 0 or less); `marginPx` extra room around
// the disc. The picture is at most 4096 pixels square.
void drawRefractedDisc(QPainter& canvas, QPointF centre, const std::function<void(QPainter&)>& paintDisc,
                       const astro::RefractedDisc& disc, QPointF upAxis, double pixelRatio, double radiusPx,
                       double marginPx = 2);

}  // namespace orvane::viewfinder
