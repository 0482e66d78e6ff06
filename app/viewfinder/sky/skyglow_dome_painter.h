#pragma once

#include <span>
#include <vector>

#include "viewfinder/overlays/core/sky_dome_projection.h"

class QPainter;

namespace orvane::viewfinder {

// The glow that city lights cast on the lower sky, as soft warm dots added
// onto the overlay where the glow (90 × 30 values, see skyglowGlowDots)
// times the site's skyglow level (0..1) is strong.
void paintSkyglowDome(QPainter& painter, const SkyDomeFrame& dome, std::span<const double> glow, double level);

// The terrain horizon (degrees per azimuth step, from north) as a brown line;
// a segment that would cross a projection seam (a dome radius or more on
// screen) is left out, and the last point is not joined to the first.
void paintHorizonLine(QPainter& painter, const SkyDomeFrame& dome, const std::vector<double>& horizon);

}  // namespace orvane::viewfinder
