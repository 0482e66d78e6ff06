#pragma once

#include <array>
#include <memory>

#include "aerospace/corridors/core/corridor_records.h"
#include "base/zone_rules.h"

namespace orvane::aerospace {

// The corridor's passes per hour of day in `zone` (hour 0 first; a null zone
// is UTC): each pass time (seconds since the epoch) is rounded to whole
// milliseconds.
std::array<int, 24> corridorHourlyPassCounts(const CorridorResult& corridor,
                                             const std::shared_ptr<const base::IanaZone>& zone);

// The hour with the most passes: the earliest on ties, 0 without passes.
int corridorBusiestHour(const std::array<int, 24>& counts);

}  // namespace orvane::aerospace
