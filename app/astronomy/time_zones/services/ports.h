#pragma once

#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "common/state/core/port_registry.h"

namespace orvane::astro {

// A network time-zone service, filled only when the user has entered a key for
// one; while it is empty the offline answer stands.
struct TimeZonesGeodataPort {
  TimeZoneConfirmation::NetworkZoneLookup networkZoneLookup{};
};
inline common::Port<TimeZonesGeodataPort> timeZonesGeodataPort{"astronomy/time_zones/services/TimeZonesGeodataPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::astro
