#pragma once

#include <vector>

#include "viewfinder/overlays/core/sky_dome_projection.h"
#include "viewfinder/sky/core/aurora_curtains.h"

class QPainter;

namespace orvane::viewfinder {

// The aurora on the sky overlay: each curtain as a quadrilateral from the
// horizon up to the top of a 400 km high aurora at its distance, filled with
// the green-to-red gradient at its opacity, all softened by one blur. A
// curtain whose corners cannot be projected, that is under half a pixel
// wide or high, or whose foot and top coincide is left out.
void paintAuroraCurtains(QPainter& painter, const SkyDomeFrame& dome, const std::vector<AuroraCurtain>& curtains);

}  // namespace orvane::viewfinder
