#pragma once

#include <string>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// The setting that holds the web map service whose search page "Open in Maps" opens.
inline constexpr const char* kPadMapSearchBaseUrlKey = "rockets.map_search_base_url";
inline constexpr const char* kDefaultPadMapSearchBaseUrl = "https://www.google.com";

// Opens the launch's livestream in the browser; nothing without a video address.
void openLaunchLivestream(const RocketLaunch& launch);
// The web map search page of the pad position; empty without both coordinates.
std::string padMapSearchAddress(const RocketLaunch& launch);
// Opens padMapSearchAddress in the browser; nothing without a pad position.
void openPadInMaps(const RocketLaunch& launch);

}  // namespace orvane::aerospace
