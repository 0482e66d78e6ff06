#pragma once

#include <utility>
#include <vector>

#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// The night marks of the home map's sky overlay: where sunlight and bright
// moonlight throw shadows, and the arc of the Milky Way core. Degrees,
// azimuth from north through east.

struct ShadowLights {
  bool sunMarkerOn = false;
  bool moonMarkerOn = false;
  double sunAltitude = 0;
  double sunAzimuth = 0;
  double moonAltitude = 0;
  double moonAzimuth = 0;
  double moonIlluminationPercent = 0;
};

// The Sun's shadow while it is up; the Moon's while it is up, at least half
// lit and the Sun below −6° (civil twilight over).
std::vector<ShadowDirectionMarker> shadowDirectionMarkers(const ShadowLights& lights);

// The core's rise crossing (when found), culmination and set crossing
// (when found) as (azimuth, altitude), from its day path of (altitude,
// azimuth) pairs as the sun-event timeline holds it; empty while the night
// shade is 0, for a path of 3 numbers or fewer, or when the core stays below
// the horizon. A later crossing replaces an earlier one of its kind.
std::vector<std::pair<double, double>> milkyWayCoreArc(int nightShade, const std::vector<double>& corePath);

}  // namespace orvane::map
