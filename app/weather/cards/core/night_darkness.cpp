/*
 * Works out how dark each night is and when the galactic core can be seen in it. For each date the
 * Sun searches run forward from local noon and give the bounds of the scan, which is then walked
 * in short steps. Each dark step takes the altitudes of the Moon and the core and adds to the
 * running minutes and spans of one night record. The results are collected in a map under the key
 * of the evening's date.
 */
#include "weather/cards/core/night_darkness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"

namespace orvane::weather {

namespace {

constexpr std::int64_t kStepMs = 600000;
constexpr std::int64_t kDayMs = 86400000;
constexpr double kDarkSunAltitude = -18;
// The core counts in a Moon-lit sky while the Moon is this thin.
constexpr double kFaintMoonFraction = 0.025;
// Beyond this latitude the core is taken as never up.
constexpr double kCoreLatitudeLimit = 85;

std::optional<std::int64_t> millisOf(const std::optional<astro::AstroTime>& time) {
  if (!time) return std::nullopt;
  return astro::astroTimeToEpochMillis(*time);
}

double apparentAltitude(astro::Body body, std::int64_t ms, const astro::Observer& observer) {
  return astro::horizontalCoordinatesAt(body, astro::astroTimeFromEpochMillis(ms), observer, astro::Refraction::Normal)
      .altitude;
}

}  // namespace

// The core must be strictly above the horizon, so the -90 passed for far latitudes can never
// count.
bool coreSampleCounts(double coreAltitude, bool moonDown, double moonIllumination) {
  return coreAltitude > 0 && (moonDown || moonIllumination <= kFaintMoonFraction);
}

// The thresholds need no order, as each is tested on its own: 120 against 30, 120 and 240 gives 2.
int countThresholdsReached(int value, const std::vector<int>& thresholds) {
  return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(), [&](int t) { return t <= value; }));
}

NightDarknessData computeNightOf(const base::CalendarDate& date, double latitude, double longitude) {
  using astro::Body;
  using astro::Direction;
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const std::int64_t noonMs = base::DateTime::local(date.year, date.month, date.day, 12).millisecondsSinceEpoch();
  const astro::AstroTime noon = astro::astroTimeFromEpochMillis(noonMs);

  const auto sunset = astro::searchRiseSet(Body::Sun, observer, Direction::Set, noon, 1);
  // Each rise is searched from its own set, so it is the one that ends this night and not an
  // earlier one; without a set there is no start for the search and the rise stays none.
  const auto sunrise = sunset ? astro::searchRiseSet(Body::Sun, observer, Direction::Rise, *sunset, 1) : std::nullopt;
  const auto dusk = astro::searchSunAltitude(observer, Direction::Set, noon, kDarkSunAltitude);
  const auto dawn = dusk ? astro::searchSunAltitude(observer, Direction::Rise, *dusk, kDarkSunAltitude) : std::nullopt;
  const bool hasDarkness = dusk && dawn;

  const std::int64_t scanStart = hasDarkness ? astro::astroTimeToEpochMillis(*dusk) : noonMs;
  const std::int64_t scanEnd = hasDarkness ? astro::astroTimeToEpochMillis(*dawn) : noonMs + kDayMs;

  NightDarknessData night;
  night.sunsetMs = millisOf(sunset).value_or(scanStart);
  night.sunriseMs = millisOf(sunrise).value_or(scanEnd);
  // Taken once at noon and used for every sample of the night.
  night.moonIllumination = astro::computeIllumination(Body::Moon, noon).phaseFraction;
  const bool coreNeverUp = std::abs(latitude) > kCoreLatitudeLimit;

  for (std::int64_t t = scanStart; t < scanEnd; t += kStepMs) {
    // The last step is cut at the scan's end, so no span runs past dawn: a scan of 25 minutes has
    // steps ending at 10, 20 and 25.
    const std::int64_t stepEnd = std::min(t + kStepMs, scanEnd);
    if (!hasDarkness && !(apparentAltitude(Body::Sun, t, observer) < kDarkSunAltitude)) continue;
    // The start is set once and the end moves with each sample, so a span reaches from the first
    // to the last match and may hold gaps. The minutes count only the matching samples.
    if (!night.darkStart) night.darkStart = t;
    night.darkEnd = stepEnd;
    const bool moonDown = apparentAltitude(Body::Moon, t, observer) < 0;
    const double coreAltitude = coreNeverUp ? -90 : astro::galacticCenterAltAz(t, latitude, longitude).altitude;
    if (moonDown) {
      night.moonlessMinutes += 10;
      if (!night.moonlessStart) night.moonlessStart = t;
      night.moonlessEnd = stepEnd;
    }
    if (coreSampleCounts(coreAltitude, moonDown, night.moonIllumination)) {
      night.coreMinutes += 10;
      if (!night.coreStart) night.coreStart = t;
      night.coreEnd = stepEnd;
    }
  }
  return night;
}

DayCardDataMap computeNightDarkness(const DayCardRangeRequest& request) {
  DayCardDataMap nights;
  for (base::CalendarDate date = request.firstDay; date <= request.lastDay; date = date.addDays(1)) {
    nights.emplace(date.dayKey(),
                   std::make_shared<NightDarknessData>(computeNightOf(date, request.latitude, request.longitude)));
  }
  return nights;
}

}  // namespace orvane::weather
