#include "root/startup/install_timelapse_astro_tabs.h"

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"
#include "common/sky/sky_gradient.h"
#include "common/sky/timelapse_windows.h"

namespace orvane::root {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

// The day fraction at which the Moon's centre crosses the altitude on the
// local date (counted from its midnight at the offset); −1 when it does not.
double moonAltitudeCrossing(int year, int month, int day, bool rising, double latitude, double longitude,
                            double utcOffsetHours, double altitude) {
  if (!(altitude >= -90 && altitude <= 90)) return -1;
  const double midnightMs = static_cast<double>(base::DateTime::utc(year, month, day).millisecondsSinceEpoch()) -
                            utcOffsetHours * 3'600'000.0;
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(std::llround(midnightMs));
  const std::optional<astro::AstroTime> found =
      astro::searchAltitude(astro::Body::Moon, astro::Observer{latitude, longitude, 0},
                            rising ? astro::Direction::Rise : astro::Direction::Set, start, 1.0, 0.0, altitude);
  if (!found) return -1;
  const double fraction = (static_cast<double>(astro::astroTimeToEpochMillis(*found)) - midnightMs) / kMillisecondsPerDay;
  return fraction >= 0 && fraction < 1 ? fraction : -1;
}

}  // namespace

void installTimelapseAstroTabs() {
  common::setTimelapseSearchServices({
      .moonAltitudeCrossing = moonAltitudeCrossing,
      .skyColorForSunAltitude = [](double altitude) { return common::ArgbColor{common::skyColorForSunAltitude(altitude)}; },
  });
}

}  // namespace orvane::root
