/*
 * Sorts a corridor's pass times into 24 buckets by local hour and picks the fullest one.
 */
#include "aerospace/corridors/core/corridor_hourly_passes.h"

#include <cmath>
#include <cstdint>

#include "aerospace/corridors/core/corridor_zone_clock.h"

namespace orvane::aerospace {

std::array<int, 24> corridorHourlyPassCounts(const CorridorResult& corridor,
                                             const std::shared_ptr<const base::IanaZone>& zone) {
  std::array<int, 24> counts{};
  for (const double pass : corridor.passes) {
    // The clock takes microseconds, so whole milliseconds are scaled up: 1.2346 s becomes 1235 ms,
    // then 1,235,000.
    const std::int64_t micros = std::llround(pass * 1000) * 1000;
    const auto hour = wallClockInZone(zone, micros).hour;
    if (hour >= 0 && hour < 24) ++counts[static_cast<std::size_t>(hour)];
  }
  return counts;
}

int corridorBusiestHour(const std::array<int, 24>& counts) {
  int busiest = 0;
  for (int hour = 1; hour < 24; ++hour) {
    // With 3 passes at both 7 and 9, the strict comparison keeps 7.
    if (counts[static_cast<std::size_t>(hour)] > counts[static_cast<std::size_t>(busiest)]) busiest = hour;
  }
  return busiest;
}

}  // namespace orvane::aerospace
