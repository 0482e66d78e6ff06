/*
 * Converts between instants and the fall's wall clock, and asks the astronomy engine what stands
 * in the sky there. Unix milliseconds are the common currency: they become engine time on the way
 * in, and a sunset comes back as milliseconds plus a Los Angeles reading. The zone is passed in by
 * the caller, while the observer is one shared constant.
 */
#include "weather/firefall/core/firefall_site.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"
#include "base/duration.h"
#include "base/zoned_date_time.h"

namespace orvane::weather {
namespace {

// Unix milliseconds of J2000.0 (2000-01-01T12:00:00 UTC).
constexpr double kJ2000EpochMillis = 946728000000.0;
constexpr double kMillisPerDay = 86400000.0;

const astro::Observer& fallObserver() {
  static const astro::Observer observer{kFallLatitude, kFallLongitude, kFallHeightMetres};
  return observer;
}

astro::AstroTime astroTimeAt(std::int64_t epochMillis) {
  return astro::AstroTime((static_cast<double>(epochMillis) - kJ2000EpochMillis) / kMillisPerDay);
}

base::WallClock toMinute(base::WallClock reading) {
  reading.second = 0;
  reading.millisecond = 0;
  reading.microsecond = 0;
  return reading;
}

}  // namespace

std::int64_t losAngelesInstantOf(const base::IanaZone& zone, const base::WallClock& wallClock) {
  // The zone answers in microseconds; flooring rounds to the earlier millisecond before 1970 too,
  // so -1500 becomes -2, where plain division gives -1.
  return base::floorDivide(zone.utcFromWallClock(wallClock), base::Duration::kMicrosecondsPerMillisecond);
}

base::WallClock losAngelesWallClock(const base::IanaZone& zone, std::int64_t epochMillis) {
  const std::int64_t micros = epochMillis * base::Duration::kMicrosecondsPerMillisecond;
  // The offset is looked up at this very instant, so standard or daylight time follows the date
  // being converted.
  return toMinute(base::ZonedDateTime(micros, zone.offsetSecondsAt(micros)).wallClock());
}

astro::AltAz bodyAltAzAtFall(astro::Body body, std::int64_t epochMillis) {
  const astro::HorizontalCoordinates horizontal =
      astro::horizontalCoordinatesAt(body, astroTimeAt(epochMillis), fallObserver(), astro::Refraction::None);
  return {horizontal.altitude, horizontal.azimuth};
}

double moonIlluminationAtFall(std::int64_t epochMillis) {
  constexpr double kDegrees = 3.14159265358979323846 / 180.0;
  // A phase of 0 degrees gives 0, 90 gives 0.5 and 180 gives 1.
  return (1.0 - std::cos(astro::moonPhase(astroTimeAt(epochMillis)) * kDegrees)) / 2.0;
}

FallTime firefallSunsetOn(const base::IanaZone& zone, const base::WallClock& day) {
  try {
    // 20:00 UTC is noon or 13:00 at the fall, before that date's sunset. A February sunset near
    // 17:40 falls at about 01:40 UTC of the next date, so a search from 00:00 UTC would find the
    // previous evening's.
    const std::int64_t start = base::DateTime::utc(day.year, day.month, day.day, 20).millisecondsSinceEpoch();
    const std::optional<astro::AstroTime> sunset =
        astro::searchRiseSet(astro::Body::Sun, fallObserver(), astro::Direction::Set, astroTimeAt(start), 1.0);
    if (sunset) {
      const std::int64_t millis = astro::astroTimeToEpochMillis(*sunset);
      // The reading drops the seconds but the instant keeps them, so the two can differ by just
      // under a minute.
      return {losAngelesWallClock(zone, millis), millis};
    }
  } catch (const std::exception&) {
    // A search that cannot run (a date past the engine's range) falls back
    // to the fixed evening time like a day without a sunset.
  }
  const base::WallClock evening{day.year, day.month, day.day, 17, 40};
  return {evening, losAngelesInstantOf(zone, evening)};
}

std::string fallDateText(const base::WallClock& wallClock) {
  char text[24];
  // Zero padding gives the "yyyy-MM-dd" form that keys the maps of FirefallWeather.
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(wallClock.year),
                static_cast<long long>(wallClock.month), static_cast<long long>(wallClock.day));
  return text;
}

}  // namespace orvane::weather
