#pragma once

#include <optional>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/transit_centre_point.h"
#include "aerospace/satellites/core/transit_target.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A corridor's two edges and its outline: the right edge (right of the
// direction of travel) in order, then the left edge reversed, a ring
// without a repeated first point.
struct CorridorEdges {
  std::vector<LatLngPair> rightEdge;
  std::vector<LatLngPair> leftEdge;
  std::vector<LatLngPair> outline;
};

// The edges of a centre line of two or more points (earliest first): at each
// point the measured half width across the path's bearing, or the analytic
// one where it cannot be measured. None for fewer than two points.
std::optional<CorridorEdges> corridorEdgesOf(SatelliteTracker& tracker, TransitTarget target,
                                             const std::vector<TransitCentrePoint>& centreLine);

// The half width (km, >= 0; 0 when not finite) from the target's disc
// (degrees), the path bearing, the range (km) and the apparent motion's tilt
// (degrees), for where the numerical width cannot be measured.
double analyticHalfWidthKm(double targetAzimuthDeg, double targetAltitudeDeg, double targetRadiusDeg,
                           double pathBearingDeg, double rangeKm, double motionTiltDeg);

// What the live satellite layer draws of a transit at an instant.
struct TransitCorridor {
  std::vector<LatLngPair> centreLine;
  std::vector<LatLngPair> outline;
};

// The centre line walked both ways from the centre point at the instant and
// its outline; none without a centre point or with fewer than two points.
std::optional<TransitCorridor> buildTransitCorridor(SatelliteTracker& tracker, TransitTarget target,
                                                    const base::DateTime& instant);

}  // namespace orvane::aerospace
