#include "root/startup/install_time_zones.h"

#include "astronomy/time_zones/services/ports.h"
#include "user_data/time_zones/network_time_zone_lookup.h"

namespace orvane::root {

void installTimeZonePorts() {
  astro::timeZonesGeodataPort.fill({.networkZoneLookup = user_data::networkTimeZoneAt});
}

}  // namespace orvane::root
