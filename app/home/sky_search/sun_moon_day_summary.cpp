/*
 * Converts one zoned moment and place into the flat Sun-and-Moon record of a sky-search result.
 * Both bodies come from a single engine call, so their angles belong to the same instant.
 */
#include "home/sky_search/sun_moon_day_summary.h"

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/zone_offset_hours.h"
#include "common/context/sky_body_positions.h"

namespace orvane::home {

SunMoonDaySummary sunMoonStateAt(const base::ZonedDateTime& time, double latitude, double longitude) {
  // The engine takes local civil fields plus the offset in hours, not UTC. Milliseconds are folded
  // into the seconds: 30 s and 250 ms go in as 30.25.
  const astro::MoonSkyState moon = astro::computeMoonSkyState(
      latitude, longitude, static_cast<int>(time.year()), time.month(), time.day(), time.hour(), time.minute(),
      time.second() + time.millisecond() / 1000.0, astro::timeZoneOffsetHours(time), 0);
  return SunMoonDaySummary{
      .moonAltitude = moon.altitude,
      .moonAzimuth = moon.azimuth,
      .moonPhaseAngle = moon.phaseAngle,
      .moonBrightLimbAngle = moon.brightLimbAngle,
      .moonIlluminatedPercent = common::illuminatedPercent(moon.phaseAngle),
      .moonDistanceKm = moon.distanceKm,
      .sunAltitude = moon.sun.altitude,
      .sunAzimuth = moon.sun.azimuth,
  };
}

}  // namespace orvane::home
