#pragma once

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"
#include "geodata/imagery/core/satellite_imagery_source.h"

namespace orvane::geodata {

// The tile addresses of the satellite imagery sources come from the map's
// tile catalogue (its hosts and templates, and the user's keys read as each
// address is made). While the port is empty no source can be reached: every
// address is "" and nothing is downloaded (cached tiles are still used).
struct ImageryTileAddressPort {
  // The URL of tile (x, y, z) of the source; "" when it cannot be reached.
  std::function<std::string(ViewfinderSatelliteSource source, int x, int y, int z)> tileUrl{};
};
inline common::Port<ImageryTileAddressPort> imageryTileAddressPort{"geodata/imagery/ImageryTileAddress",
                                                                   common::PortNeed::optional};

}  // namespace orvane::geodata
