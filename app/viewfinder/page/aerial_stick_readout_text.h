#pragma once

#include <string>

#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::viewfinder {

// The text a deflected stick shows: its turn rate as "16°/s", or its speed
// in the user's speed unit.
std::string stickReadoutText(const StickReadout& readout);

}  // namespace orvane::viewfinder
