#pragma once

#include <vector>

#include "aerospace/aircraft/core/aircraft_source_kind.h"

namespace orvane::aerospace {

// The built-in sources that the data-source page may list besides the
// automatic choice, in this order.
enum class AirplaneSourceOption { adsbNetwork, fr24, rtlSdr };

// The live source kind an option stands for.
AircraftSourceKind airplaneSourceOptionKind(AirplaneSourceOption option);

// The options the page lists here: every option except rtlSdr (the USB radio
// is not offered on the desktop) and any whose kind is a retired source
// (adsbOne, adsbIq, theAirTraffic), in order.
std::vector<AirplaneSourceOption> offeredExtraSourceOptions();

}  // namespace orvane::aerospace
