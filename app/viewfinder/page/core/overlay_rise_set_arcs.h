#pragma once

#include <vector>

#include "viewfinder/page/core/sky_framing_geometry.h"
#include "viewfinder/scene/core/sweep_paths.h"

namespace orvane::viewfinder {

// The rise and set arcs of the tracks on the overlay: the horizon projected
// through the overlay's pose and turns, so that the arcs land on the horizon
// the view draws however the overlay is turned. No track gives no arc.
std::vector<RiseSetArc> overlayRiseSetArcs(const std::vector<SweepTrack>& tracks, const SkyFrameOverlay& overlay);

}  // namespace orvane::viewfinder
