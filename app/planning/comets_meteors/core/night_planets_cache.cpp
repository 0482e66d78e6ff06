/*
 * Builds the text key that decides whether a cached planet list still fits.
 */
#include "planning/comets_meteors/core/night_planets_cache.h"

#include "base/number_text.h"

namespace orvane::planning {

std::string nightPlanetsKey(const base::ZonedDateTime& planningTime, const base::ZonedDateTime& nightStart,
                            double latitude, double longitude) {
  base::WallClock minute = planningTime.wallClock();
  minute.second = 0;
  minute.millisecond = 0;
  minute.microsecond = 0;
  // With the same offset, 21:14:05 and 21:14:37 both become 21:14:00, so the key changes only when
  // the minute does.
  const auto minuteStart = base::ZonedDateTime::fromWallClock(minute, planningTime.offsetSeconds());
  return base::fixedTextTiesEven(latitude, 2) + "|" + base::fixedTextTiesEven(longitude, 2) + "|" +
         std::to_string(minuteStart.millisecondsSinceEpoch()) + "|" + std::to_string(nightStart.millisecondsSinceEpoch());
}

}  // namespace orvane::planning
