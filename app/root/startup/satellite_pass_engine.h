#pragma once

#include <memory>

#include "planning/ephemeris/sky_objects/core/next_pass_search.h"

namespace orvane::root {

// The sky-objects pass search on the satellite catalogue's propagator, look
// angles, sunlight, brightness and transit search. One per search; it belongs
// to the thread that runs the search.
std::unique_ptr<planning::ephemeris::SatellitePassEngine> makeSatellitePassEngine();

}  // namespace orvane::root
