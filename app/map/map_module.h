#pragma once

namespace orvane::map {

// Registers the map area with the application: the ports of lower levels
// that the home map's services answer. Start-up calls it once, after the
// providers and before the features.
void registerMapModule();

}  // namespace orvane::map
