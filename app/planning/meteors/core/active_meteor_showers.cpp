/*
 * Picks the showers of the built-in table that are active at a moment and finds where their
 * radiants stand. activeMeteorShowers filters each row through isMeteorShowerActive first, so a
 * sky position is computed only for the rows that pass.
 */
#include "planning/meteors/core/active_meteor_showers.h"

#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

bool isMeteorShowerActive(const MeteorShowerRecord& shower, const base::DateTime& time) {
  const std::int64_t at = time.microsecondsSinceEpoch();
  const std::int64_t year = time.toUtc().year();
  for (std::int64_t y = year - 1; y <= year + 1; ++y) {
    const int peakYear = static_cast<int>(y);
    if (showerStart(shower, peakYear).microsecondsSinceEpoch() <= at &&
        at <= showerEnd(shower, peakYear).microsecondsSinceEpoch()) {
      return true;
    }
  }
  return false;
}

astro::AltAz computeRadiantPosition(const MeteorShowerRecord& shower, const base::DateTime& time, double latitude,
                                    double longitude) {
  // The right ascension goes in as hours, 15 degrees to the hour: 230 degrees become 15.33.
  astro::SkyPoint radiant(shower.radiantRightAscension / 15.0, shower.radiantDeclination);
  return astro::skyPointAltAzAtDateTime(radiant, base::ZonedDateTime(time), latitude, longitude);
}

std::vector<ActiveMeteorShower> activeMeteorShowers(const base::DateTime& time, double latitude, double longitude) {
  std::vector<ActiveMeteorShower> active;
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (!isMeteorShowerActive(shower, time)) continue;
    // The loop variable has to stay a reference, since a pointer to a per-row copy would dangle.
    active.push_back({&shower, computeRadiantPosition(shower, time, latitude, longitude)});
  }
  return active;
}

}  // namespace orvane::planning
