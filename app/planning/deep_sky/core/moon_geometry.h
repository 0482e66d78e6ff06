#pragma once

#include <cstdint>

namespace orvane::planning {

// The Moon as a target sees it at one moment.
struct MoonGeometry {
  double moonAltitude = 0;      // topocentric, standard refraction, degrees
  double moonIllumination = 0;  // illuminated fraction, 0..1
  double moonSeparation = 0;    // degrees between the target and the Moon
};

// The Moon for an observer at the place (height 0) at `timeMs` (epoch
// milliseconds): its topocentric position of date, altitude with standard
// refraction, illuminated fraction, and its angle from the target's
// catalogue direction (right ascension and declination in degrees).
MoonGeometry moonStateForTarget(std::int64_t timeMs, double raDegrees, double declination, double latitude,
                            double longitude);

// The moonlight interference of the geometry (moonInterference), clamped again to 0..1.
double clampedMoonInterference(const MoonGeometry& moon);

}  // namespace orvane::planning
