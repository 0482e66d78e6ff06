#pragma once

namespace orvane::map {

// Registers the map area with the application: the ports of lower levels
// and of this area that the map's own services fill. Start-up calls it
// once, after the providers' modules.
void registerMapModule();

}  // namespace orvane::map
