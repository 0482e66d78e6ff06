/*
 * Finds the night that surrounds a moment and the dark part of it. noonToNoonBounds picks two
 * successive local noons, and computeDeepSkyNightWindow searches from the first of them for the
 * Sun's passes through +6° and through the night altitude. Each morning search starts from the
 * evening pass found before it, so the evening searches must come first. The moonUpIntervals are
 * left empty here.
 */
#include "planning/deep_sky/core/deep_sky_night_window.h"

#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"

namespace orvane::planning {

using astro::Direction;

bool isWithinDarkWindow(const DeepSkyNightWindow& window, std::int64_t instantMs) {
  return instantMs >= window.darkStartMs && instantMs <= window.darkEndMs;
}

NoonToNoonBounds noonToNoonBounds(std::int64_t instantMs, const astro::sky::LocalClock& clock) {
  const base::WallClock reading = clock.readingAt(instantMs);
  // A reading of 11:59 on the 5th gives noon of the 4th to noon of the 5th; 12:00 on the 5th
  // starts the next night.
  const std::int64_t startDay = reading.day - (reading.hour < 12 ? 1 : 0);
  // Days past a month's end carry over into the next.
  const auto noonOf = [&](std::int64_t day) {
    return clock.instantOf(base::WallClock::of(base::DateTime::utc(reading.year, reading.month, day, 12)));
  };
  // Each noon is converted through the clock separately instead of adding 24 hours, so a change of
  // the zone's offset between them is respected.
  return {noonOf(startDay), noonOf(startDay + 1)};
}

std::optional<DeepSkyNightWindow> computeDeepSkyNightWindow(std::int64_t boundsStartMs, std::int64_t boundsEndMs,
                                                            double latitude, double longitude,
                                                            double nightSunAltitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(boundsStartMs);
  const auto millis = [](const std::optional<astro::AstroTime>& time) -> std::optional<std::int64_t> {
    if (!time) return std::nullopt;
    return astro::astroTimeToEpochMillis(*time);
  };

  const std::optional<astro::AstroTime> eveningSix = astro::searchSunAltitude(observer, Direction::Set, start, 6);
  const std::optional<astro::AstroTime> morningSix =
      eveningSix ? astro::searchSunAltitude(observer, Direction::Rise, *eveningSix, 6) : std::nullopt;
  const std::optional<astro::AstroTime> dusk =
      astro::searchSunAltitude(observer, Direction::Set, start, nightSunAltitude);
  const std::optional<astro::AstroTime> dawn =
      astro::searchSunAltitude(observer, Direction::Rise, dusk ? *dusk : start, nightSunAltitude);
  // The Sun's geometric altitude at the start (radius 0, no refraction).
  const double startAltitude = astro::altitudeSearchFunction(astro::Body::Sun, observer, Direction::Rise, 0, 0)(start);
  // The Sun is already below the limit at the start, so there may be no dusk to find and a missing
  // one does not mean a missing night.
  const bool polar = startAltitude < nightSunAltitude;
  if (!dusk && !polar) return std::nullopt;

  DeepSkyNightWindow window;
  window.darkStartMs = polar ? boundsStartMs : *millis(dusk);
  window.darkEndMs = std::min(millis(dawn).value_or(boundsEndMs), boundsEndMs);
  // Rejects, among others, a dusk found after the bounds' end, since darkEndMs is cut there.
  if (window.darkEndMs <= window.darkStartMs) return std::nullopt;
  window.nightStartMs = millis(eveningSix).value_or(boundsStartMs);
  window.nightEndMs = millis(morningSix).value_or(boundsEndMs);
  if (window.nightEndMs <= window.nightStartMs) return std::nullopt;
  return window;
}

}  // namespace orvane::planning
