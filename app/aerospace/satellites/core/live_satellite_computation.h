#pragma once

#include <vector>

#include "aerospace/satellites/core/live_satellite_request.h"

namespace orvane::aerospace {

// What the live layer draws of each input that can be read and set up, in
// input order: the sub-satellite point, the ground track and the Sun and
// Moon transit zones at the request's instant. Inputs whose element sets
// cannot be read are left out; a propagation failure fails the whole
// computation (Sgp4Error). Pure: runs off the UI loop.
std::vector<LiveSatelliteResult> computeLiveSatellites(const LiveSatelliteRequest& request);

}  // namespace orvane::aerospace
