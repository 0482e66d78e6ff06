#pragma once

#include <memory>

#include "aerospace/station_transits/core/pass_sky_path.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The sky path of the satellite passes on screen, for the viewfinder's sky
// view; none (null) while no pass list shows one. Compared by identity, so a
// view can tell its own path from another's. Created on first use, UI loop.
using PublishedPassSkyPath = std::shared_ptr<const SatellitePassSkyPath>;
platform::ValueNotifier<PublishedPassSkyPath>& passSkyPathNotifier();

}  // namespace orvane::aerospace
