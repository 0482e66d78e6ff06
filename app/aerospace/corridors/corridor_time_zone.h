#pragma once

#include <memory>

#include "base/zone_rules.h"

namespace orvane::aerospace {

// The time zone of the corridor controller's stored observer: the zone named
// at that point (offline lookup) in the system's zone database; null (UTC)
// without a stored point or when the name cannot be resolved.
std::shared_ptr<const base::IanaZone> corridorTimeZone();

}  // namespace orvane::aerospace
