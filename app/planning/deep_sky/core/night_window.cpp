/*
 * Finds the night belonging to a planning time by searching for Sun altitude crossings from a
 * local noon, then samples the Moon across it. Both setting searches start at that noon and each
 * rising search starts at the setting found before it, so their order matters. The dark window is
 * required, while the wider +6° span falls back to the noon-to-noon day. That span then bounds
 * computeMoonUpIntervals, whose fractions refer to it and not to the dark window.
 */
#include "planning/deep_sky/core/night_window.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"

namespace orvane::planning {

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kMinuteMs = 60'000;

// Passes a missing crossing on as none, so the caller can choose a fallback with value_or.
std::optional<std::int64_t> millis(const std::optional<astro::AstroTime>& time) {
  if (!time) return std::nullopt;
  return astro::astroTimeToEpochMillis(*time);
}

// 12:00 local time of the date-time's calendar day, a day earlier before noon.
std::int64_t noonAnchorMs(const base::ZonedDateTime& time) {
  const std::int64_t sinceMidnight = time.hour() * kHourMs + time.minute() * kMinuteMs + time.second() * 1000LL +
                                     time.millisecond();
  const std::int64_t noon = time.millisecondsSinceEpoch() - sinceMidnight + 12 * kHourMs;
  // 02:30 on the 10th first gives noon on the 10th, then moves back to noon on the 9th; 12:00
  // itself stays on its own day.
  return time.hour() < 12 ? noon - 24 * kHourMs : noon;
}

}  // namespace

std::optional<NightWindow> computeNightWindow(const base::ZonedDateTime& time, double latitude, double longitude,
                                              double nightSunAltitude) {
  using astro::Direction;
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const std::int64_t anchorMs = noonAnchorMs(time);
  const astro::AstroTime anchor = astro::astroTimeFromEpochMillis(anchorMs);

  const auto eveningSix = astro::searchSunAltitude(observer, Direction::Set, anchor, 6);
  const auto morningSix = eveningSix ? astro::searchSunAltitude(observer, Direction::Rise, *eveningSix, 6)
                                     : std::optional<astro::AstroTime>{};
  const auto dusk = astro::searchSunAltitude(observer, Direction::Set, anchor, nightSunAltitude);
  // Without a dark window there is no night, even if the +6° crossings were found.
  if (!dusk) return std::nullopt;
  const auto dawn = astro::searchSunAltitude(observer, Direction::Rise, *dusk, nightSunAltitude);
  if (!dawn) return std::nullopt;

  NightWindow window;
  window.darkStartMs = *millis(dusk);
  window.darkEndMs = *millis(dawn);
  if (window.darkEndMs <= window.darkStartMs) return std::nullopt;
  // Each end falls back on its own: an evening crossing without a morning one keeps its start and
  // ends 24 hours after the anchor.
  window.nightStartMs = millis(eveningSix).value_or(anchorMs);
  window.nightEndMs = millis(morningSix).value_or(anchorMs + 24 * kHourMs);
  if (window.nightEndMs <= window.nightStartMs) return std::nullopt;
  window.moonUpIntervals = computeMoonUpIntervals(window.nightStartMs, window.nightEndMs, latitude, longitude);
  return window;
}

std::vector<NightMoonUpInterval> computeMoonUpIntervals(std::int64_t nightStartMs, std::int64_t nightEndMs,
                                                        double latitude, double longitude) {
  const std::int64_t spanMs = nightEndMs - nightStartMs;
  const std::int64_t minutes = spanMs / kMinuteMs;
  // Rounds up to whole steps: 600 minutes give 50 steps, 601 give 51 slightly shorter ones. The
  // minimum of 1 covers spans under a minute and keeps the divisions by steps valid.
  const int steps = std::max<std::int64_t>(1, (minutes + 11) / 12);
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  std::vector<NightMoonUpInterval> intervals;
  for (int j = 0; j < steps; ++j) {
    // One step's end and the next one's start come from the same quotient, so neighbouring
    // intervals touch exactly.
    const double from = static_cast<double>(j) / steps;
    const double to = static_cast<double>(j + 1) / steps;
    // The middle decides for the whole step: in a 600-minute span the first step is judged at
    // minute 6, so a rise or set is only as fine as the step.
    const std::int64_t middleMs = nightStartMs + std::llround((from + to) / 2 * static_cast<double>(spanMs));
    const astro::AstroTime middle = astro::astroTimeFromEpochMillis(middleMs);
    // The observer matters because the Moon's parallax shifts it by up to about a degree; the
    // horizon conversion needs coordinates of date, not J2000.
    const astro::EquatorialCoordinates moon =
        astro::computeEquatorial(astro::Body::Moon, middle, observer, astro::EquatorEpoch::OfDate);
    const double altitude = astro::computeHorizon(middle, observer, moon.ra, moon.dec, astro::Refraction::Normal).altitude;
    if (altitude > 0) {
      intervals.push_back({.startFraction = from,
                           .endFraction = to,
                           .illumination = astro::computeIllumination(astro::Body::Moon, middle).phaseFraction});
    }
  }
  return intervals;
}

}  // namespace orvane::planning
