#pragma once

#include <span>
#include <string>

#include "weather/tides/core/tide_provider.h"

namespace orvane::weather {

// One tide station of a service. `id` is the service's own identifier (for
// Kartverket's built-in ports the latitude and longitude with four decimals
// joined by a comma); `region` is empty when the service gives none.
// Degrees, WGS-84, east and north positive.
struct TideStation {
  std::string id;
  std::string name;
  double latitude = 0;
  double longitude = 0;
  std::string region;
  TideProvider provider = TideProvider::noaa;
  friend bool operator==(const TideStation&, const TideStation&) = default;
};

// "noaa:8443970": the provider's member name, ":" and the station id. Caches
// keyed by station use it.
std::string tideStationKey(const TideStation& station);

// The station lists that ship with the application (hko: 12 stations,
// kartverket: 8 ports, linz: 17 major ports), in their fixed order; empty for
// the services whose lists are fetched.
std::span<const TideStation> builtInTideStations(TideProvider provider);

}  // namespace orvane::weather
