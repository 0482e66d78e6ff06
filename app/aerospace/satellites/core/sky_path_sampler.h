#pragma once

#include <vector>

#include "aerospace/satellites/core/satellite_coordinates.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/sky_path_sample.h"

namespace orvane::aerospace {

// The sky path of a pass for the observer: every 0.5 s from the rise to the
// set and once at the set instant. Throws Sgp4Error when a sample cannot be
// propagated.
std::vector<SkyPathSample> sampleSkyPath(SatelliteTracker& tracker, const SatellitePass& pass,
                                         const ObserverSite& observer);

}  // namespace orvane::aerospace
