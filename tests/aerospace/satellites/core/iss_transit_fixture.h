#pragma once

#include <optional>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/satellites/core/transit_centre_point.h"

namespace orvane::aerospace::testing {

// An ISS element set of 2024-05-01 and the first instant after noon UTC
// that day at which it stands before the Sun's centre for some ground point
// with the Sun more than 20 degrees high (searched every 2 minutes).
inline constexpr const char* kIssElements =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";

inline SatelliteTracker issTracker() { return initOrbitPropagator(parseTle(kIssElements)); }

inline std::optional<TransitCentrePoint> firstHighSunCentre(SatelliteTracker& tracker, TransitTarget target = TransitTarget::sun) {
  const auto start = base::DateTime::utc(2024, 5, 1, 12);
  for (int minute = 0; minute < 24 * 60; minute += 2) {
    const auto t = start.add(base::Duration::minutes(minute));
    if (auto c = transitCentrePointAt(tracker, target, t); c && c->bodyAltitudeDeg > 20) return c;
  }
  return std::nullopt;
}

}  // namespace orvane::aerospace::testing
