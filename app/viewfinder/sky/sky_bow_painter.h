#pragma once

#include "viewfinder/overlays/core/sky_dome_projection.h"

class QPainter;

namespace orvane::viewfinder {

// A rainbow or moonbow around the point opposite the Sun or the Moon: the
// caller passes the body's negated altitude and its azimuth + 180 degrees.
// The primary bow always, the secondary when asked; each ring breaks where it
// dips below the horizon or jumps a dome diameter or more on screen.
void paintSkyBowBands(QPainter& painter, const SkyDomeFrame& dome, bool moonbow, bool secondary, double antiAltitude,
                      double antiAzimuth);

}  // namespace orvane::viewfinder
