#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/satellites/core/transit_target.h"

namespace orvane::aerospace {

// The centre points 2 s apart after (+1) or before (-1) `start`, not
// including it, nearest first: at most 260, ending once 200 km of ground is
// covered or at the first instant without a centre point.
std::vector<TransitCentrePoint> walkCentreLine(SatelliteTracker& tracker, TransitTarget target,
                                               const TransitCentrePoint& start, int direction);

// The corridor's half width (km) at a centre point across `bearingDeg`: the
// target's radius over how fast the apparent offset changes across the
// spacecraft's apparent motion per km moved along the bearing. None when
// the apparent motion or that rate is below 1e-10.
std::optional<double> corridorHalfWidthKm(SatelliteTracker& tracker, TransitTarget target,
                                          const TransitCentrePoint& centre, double bearingDeg);

// The tilt (degrees, -90..90) of the apparent motion from (az1, el1) to
// (az2, el2) against the horizon.
double apparentMotionTiltDeg(double az1, double el1, double az2, double el2);

}  // namespace orvane::aerospace
