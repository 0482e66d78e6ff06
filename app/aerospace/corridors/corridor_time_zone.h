#pragma once

#include <memory>
#include <optional>

#include "base/zone_rules.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The time zone of a corridor observer point: the zone the offline lookup
// names there, from the system's zone rules; null (UTC) without a point or
// when the rules do not hold the name.
std::shared_ptr<const base::IanaZone> corridorTimeZone(const std::optional<common::GeoPoint>& storedObserver);

// The same for the stored observer point of the application's corridor controller.
std::shared_ptr<const base::IanaZone> corridorTimeZone();

}  // namespace orvane::aerospace
