#pragma once

#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "common/state/core/port_registry.h"

namespace orvane::astro {

// A network time-zone service; while it is empty, or answers none (no key
// entered by the user), the offline answer stands.
struct TimeZonesGeodataPort {
  TimeZoneConfirmation::NetworkZoneLookup networkZoneLookup{};
};
inline common::Port<TimeZonesGeodataPort> timeZonesGeodataPort{"astronomy/time_zones/services/TimeZonesGeodataPort",
                                                               common::PortNeed::optional};

}  // namespace orvane::astro
