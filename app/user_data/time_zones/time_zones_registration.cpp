#include "user_data/time_zones/time_zones_registration.h"

#include "astronomy/time_zones/services/ports.h"
#include "user_data/time_zones/network_time_zone_lookup.h"

namespace orvane::user_data {

void registerTimeZones() { astro::timeZonesGeodataPort.fill({.networkZoneLookup = networkTimeZoneAt}); }

}  // namespace orvane::user_data
