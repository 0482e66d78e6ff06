#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/geo/geo_point.h"

namespace orvane::home {

// A place name found near a shot, with its position.
struct NearbyName {
  std::string name;
  common::GeoPoint position;
};

// How far a suggested name may lie from the shot (great-circle distance) and
// how long the name lookup may take before it counts as empty.
inline constexpr double kNearbyNameRadius = 1000;  // metres
inline constexpr std::chrono::seconds kNameLookupLimit{3};

// The names within kNearbyNameRadius of the shot's place, in their order.
std::vector<NearbyName> namesNearShot(const std::vector<NearbyName>& names, const common::GeoPoint& shotPlace);

// The sky events within 30 minutes of the shot time (both ends included to
// the microsecond), nearest first.
std::vector<common::DayEvent> skyEventsNearShot(const std::vector<common::DayEvent>& events,
                                                const base::DateTime& shotTime);

// The names of `lookup` near the shot; a lookup that fails or does not
// answer within kNameLookupLimit gives none (logged).
QCoro::Task<std::vector<NearbyName>> lookupNamesNearShot(QCoro::Task<std::vector<NearbyName>> lookup,
                                                         common::GeoPoint shotPlace);

}  // namespace orvane::home
