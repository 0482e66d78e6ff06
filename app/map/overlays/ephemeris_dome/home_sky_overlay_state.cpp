/*
 * Refreshes the sky overlay's cached Moon and Sun paths in a state the caller owns. Each refresh
 * compares a stored key with the timeline and returns early on a match; otherwise it stores the
 * new key, samples the path and passes the points through splitAboveHorizon. The Moon path spans
 * the state's window or, without a usable one, the timeline's date.
 */
#include "map/overlays/ephemeris_dome/home_sky_overlay_state.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/sun_event_timeline.h"
#include "map/painters/core/sky_overlay_paths.h"

namespace orvane::map {
namespace {

base::ZonedDateTime inDisplayZone(std::int64_t micros) {
  return platform::toSelectedTimeZone(base::DateTime::fromMicrosecondsSinceEpoch(micros, true));
}

// The timeline date's midnight and the next one, as wall clocks of the display zone.
std::pair<std::int64_t, std::int64_t> displayDayBounds(const base::DateTime& date) {
  // day + 1 may run past the month's end, as in 31 + 1, so year and month are read back from the
  // resulting date too.
  const base::DateTime next = base::DateTime::utc(date.year(), date.month(), date.day() + 1);
  // Each midnight is converted on its own instead of adding 24 hours, so a day on which the zone's
  // clocks change can last 23 or 25 hours.
  const auto midnight = [](std::int64_t year, std::int64_t month, std::int64_t day) {
    return platform::toSelectedTimeZoneWallClock(base::WallClock{year, month, day}).microsecondsSinceEpoch();
  };
  return {midnight(date.year(), date.month(), date.day()), midnight(next.year(), next.month(), next.day())};
}

std::string dayKey(const common::SunEventTimeline& timeline) {
  const base::DateTime& date = timeline.date();
  return moonDayPathKey(timeline.latitude(), timeline.longitude(), date.year(), date.month(), date.day(),
                        platform::displayZoneRevision());
}

}  // namespace

void moonPathSegments(HomeSkyOverlayState& state, const common::SunEventTimeline& timeline) {
  std::optional<TimeWindow> window;
  if (state.moonWindow) {
    // Event times are display wall clocks; the path needs the instants.
    const std::int64_t start = common::displayWallClockToEngine(state.moonWindow->first.time).microsecondsSinceEpoch();
    const std::int64_t end = common::displayWallClockToEngine(state.moonWindow->second.time).microsecondsSinceEpoch();
    // A set at or before the rise leaves the window empty, so the key and the samples both fall
    // back to the whole day.
    if (end > start) window = TimeWindow{start, end};
  }
  const double latitude = timeline.latitude();
  const double longitude = timeline.longitude();
  std::string key = window ? moonWindowPathKey(latitude, longitude, *window) : dayKey(timeline);
  if (key == state.moonPathKey) return;
  state.moonPathKey = std::move(key);
  std::vector<MoonPathSample> samples;
  if (window) {
    samples = moonPathForWindow(*window, latitude, longitude, inDisplayZone);
  } else {
    const auto [start, end] = displayDayBounds(timeline.date());
    samples = moonPathForDay(start, end, latitude, longitude, inDisplayZone);
  }
  state.moonPathSegments = splitAboveHorizon(moonPathPoints(samples));
}

void sunPathSegments(HomeSkyOverlayState& state, const common::SunEventTimeline& timeline) {
  // An empty optional equals no generation, so the first call always computes.
  if (state.sunDayPathGeneration == timeline.generation()) return;
  state.sunDayPathGeneration = timeline.generation();
  state.sunPathSegments = splitAboveHorizon(sunPathPoints(timeline.daySamples()));
}

}  // namespace orvane::map
