#pragma once

#include <vector>

#include "aerospace/satellites/core/live_satellite_request.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The ground track from 3000 s before to 3000 s after the instant, sampled
// every 30 s (201 samples), cut at every longitude jump of more than 180
// degrees (no shared point) and wherever the bright state of neighbours
// changes (the two pieces share the point at the change). A sample is bright
// while the satellite is sunlit and the Sun stands at or below -8 degrees at
// its sub-satellite point; a piece is bright when the first two of its
// points are. Pieces of a single point are left out. Throws Sgp4Error.
std::vector<GroundTrackSegment> groundTrackSegments(SatelliteTracker& tracker, const base::DateTime& instant);

// What the live layer draws of each input that can be read and set up, in
// input order: the sub-satellite point, the ground track and the Sun and
// Moon transit zones at the request's instant. Inputs whose element sets
// cannot be read are left out; a propagation failure fails the whole
// computation (Sgp4Error). Pure: runs off the UI loop.
std::vector<LiveSatelliteResult> computeLiveSatellites(const LiveSatelliteRequest& request);

}  // namespace orvane::aerospace
