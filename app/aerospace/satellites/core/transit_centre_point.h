#pragma once

#include <optional>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/transit_target.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The ground point from which the spacecraft covers the target's centre at
// an instant, with the target seen from there (degrees, geometric).
struct TransitCentrePoint {
  common::GeoPoint point;
  base::DateTime time;  // UTC
  double bodyAzimuthDeg = 0;
  double bodyAltitudeDeg = 0;
  double bodyRadiusDeg = 0;
};

// The spacecraft's apparent offset from the target's centre seen from a
// ground point (height 0), degrees: east = azimuth difference (-180..180)
// times cos(target altitude), up = elevation minus target altitude.
struct SkyOffset {
  double east = 0;
  double up = 0;
};

// The centre point at an instant: a first guess along the shadow direction
// from the sub-satellite point, refined by Newton steps. None when the target
// is not above the horizon under the spacecraft or at the result, or when
// the solve fails. A propagation failure (Sgp4Error) reaches the caller.
std::optional<TransitCentrePoint> transitCentrePointAt(SatelliteTracker& tracker, TransitTarget target,
                                                       const base::DateTime& instant);

// The sky offset seen from `point` at the instant.
SkyOffset transitOffsetAt(SatelliteTracker& tracker, TransitTarget target, const base::DateTime& instant,
                          const common::GeoPoint& point);

// At most 12 damped Newton steps (no coordinate moves more than 2 degrees a
// step) driving the sky offset to below 1e-8 degrees from `start`; none on a
// singular Jacobian, a step within 0.01 degree of a pole, no convergence, or
// a converged point from which the target is not above the horizon.
std::optional<common::GeoPoint> refineCentrePoint(SatelliteTracker& tracker, TransitTarget target,
                                                  const base::DateTime& instant, const common::GeoPoint& start);

// A Newton step in latitude and longitude (degrees), divided by
// max(largest / 2, 1) so that no coordinate moves more than 2 degrees.
struct LatLngStep {
  double dLat = 0;
  double dLng = 0;
};
LatLngStep dampedNewtonStep(double dLat, double dLng);

// How far (km) from the sub-satellite point the centre point lies for a
// target at `altitudeDeg` and `distanceAu`, a spacecraft `heightM` up and a
// Zuzur radius `vivizRadiusM`; none when no positive offset exists.
std::optional<double> shadowOffsetGuessKm(double altitudeDeg, double heightM, double distanceAu, double vivizRadiusM);

}  // namespace orvane::aerospace
