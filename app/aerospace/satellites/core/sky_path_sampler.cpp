/*
 * Steps through a pass in half-second intervals, asks the tracker for the look angles at each
 * instant, and stores them with the seconds elapsed since the pass began.
 */
#include "aerospace/satellites/core/sky_path_sampler.h"

#include <algorithm>

#include "aerospace/satellites/core/look_angles.h"

namespace orvane::aerospace {

namespace {

SkyPathSample sampleAt(SatelliteTracker& tracker, const SatellitePass& pass, const base::DateTime& at,
                       const ObserverSite& observer) {
  const SatelliteLookAngles look = satelliteLookAngles(tracker, at, observer);
  // An elevation slightly below the horizon, as can occur at rise or set, becomes 0.
  return {static_cast<double>(at.difference(pass.start).inMicroseconds()) / 1'000'000.0, look.azimuthDeg,
          std::clamp(look.elevationDeg, 0.0, 90.0)};
}

}  // namespace

std::vector<SkyPathSample> sampleSkyPath(SatelliteTracker& tracker, const SatellitePass& pass,
                                         const ObserverSite& observer) {
  std::vector<SkyPathSample> samples;
  const base::Duration step = base::Duration::milliseconds(500);
  for (base::DateTime at = pass.start; at < pass.end; at = at.add(step)) {
    samples.push_back(sampleAt(tracker, pass, at, observer));
  }
  // The loop stops short of the end, so the set instant appears once: a 1.2 s pass gives 0, 0.5,
  // 1.0 and 1.2.
  samples.push_back(sampleAt(tracker, pass, pass.end, observer));
  return samples;
}

}  // namespace orvane::aerospace
