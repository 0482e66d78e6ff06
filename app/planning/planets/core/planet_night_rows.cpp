/*
 * Works out what the night table says of each planet. computePlanetNightRows makes one observer
 * for the place and has planetRow fill a row per body. A row mixes two time bases: position,
 * brightness and elongation belong to the planning time, while the rise, set and culmination
 * searches and the samples start at the window start. The samples are computed once per row and
 * serve both the best dark moment and the feature chips.
 */
#include "planning/planets/core/planet_night_rows.h"

#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/sky/body_separation.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMillisecondsPerMinute = 60'000;

// Looks forward from start for at most one day. An empty result stands both for a body that does
// not cross the horizon in that time and for a failed search, so callers cannot tell the two
// apart.
std::optional<std::int64_t> nextRiseOrSet(astro::Body body, const astro::Observer& observer, astro::Direction direction,
                                          const astro::AstroTime& start) {
  try {
    const std::optional<astro::AstroTime> found = astro::searchRiseSet(body, observer, direction, start, 1.0);
    if (!found) return std::nullopt;
    return astro::astroTimeToEpochMillis(*found);
  } catch (const astro::AstroEngineError&) {
    // A search that does not converge counts as no crossing within the day.
    return std::nullopt;
  }
}

PlanetNightRow planetRow(const NightSkyBody& body, std::int64_t planningTimeMs, std::int64_t windowStartMs,
                         std::int64_t windowEndMs, const astro::Observer& observer) {
  const astro::AstroTime now = astro::astroTimeFromEpochMillis(planningTimeMs);
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(windowStartMs);
  PlanetNightRow row{.body = body};
  const astro::HorizontalCoordinates position = astro::horizontalCoordinatesAt(body.body, now, observer);
  row.altitudeNow = position.altitude;
  row.azimuthNow = position.azimuth;
  const astro::IlluminationInfo illumination = astro::computeIllumination(body.body, now);
  row.magnitude = illumination.magnitude;
  row.illuminatedFraction = illumination.phaseFraction;
  row.elongation = astro::sky::bodySeparation(now, body.body, astro::Body::Sun);
  row.riseTimeMs = nextRiseOrSet(body.body, observer, astro::Direction::Rise, start);
  row.setTimeMs = nextRiseOrSet(body.body, observer, astro::Direction::Set, start);
  // Hour angle 0 is the passage over the meridian, the upper culmination.
  const astro::HourAngleEvent culmination = astro::searchHourAngle(body.body, observer, start, 0);
  const std::int64_t culminationMs = astro::astroTimeToEpochMillis(culmination.time);
  // The next culmination after the start can fall beyond the window, so it is kept only inside,
  // start included and end excluded. Time and altitude are set together or both stay empty.
  if (culminationMs >= windowStartMs && culminationMs < windowEndMs) {
    row.peakTimeMs = culminationMs;
    row.peakAltitude = culmination.horizontal.altitude;
  }
  const std::vector<astro::PlanetNightSample> samples =
      planetNightSamples(body.body, windowStartMs, observer.latitude, observer.longitude);
  // There may be no dark sample, as on a summer night at high latitude when the Sun stays above
  // the limit. The best altitude then falls back to the current one and the best time stays empty.
  if (const auto best = bestDarkSample(samples)) {
    row.bestTimeMs = best->time.millisecondsSinceEpoch();
    row.bestAltitude = best->body.altitude;
  } else {
    row.bestAltitude = row.altitudeNow;
  }
  // The best time is tested as well because the fallback altitude can be positive in daylight. A
  // planet whose best dark sample is below the horizon is not visible later either.
  row.visibleLater = row.bestTimeMs.has_value() && row.bestAltitude > 0;
  row.features = planetFeatures(body.body, illumination, planningTimeMs, samples);
  return row;
}

}  // namespace

// One pass in the given order. For altitudes 12, 30 and 30 with the Sun at -3, -10 and -12, the
// first sample is skipped as too bright, the second becomes the best and the third does not
// replace it, being no higher.
std::optional<astro::PlanetNightSample> bestDarkSample(const std::vector<astro::PlanetNightSample>& samples) {
  std::optional<astro::PlanetNightSample> best;
  for (const astro::PlanetNightSample& sample : samples) {
    if (!(sample.sun.altitude <= kBestMomentSunAltitude)) continue;
    if (!best || sample.body.altitude > best->body.altitude) best = sample;
  }
  return best;
}

std::vector<astro::PlanetNightSample> planetNightSamples(astro::Body body, std::int64_t windowStartMs, double latitude,
                                                         double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  std::vector<astro::PlanetNightSample> samples;
  samples.reserve(kNightSampleCount);
  // Both ends of the day are sampled: the last index, 72, gives 72 × 20 × 60,000 = 86,400,000 ms,
  // exactly 24 hours after the start.
  for (int i = 0; i < kNightSampleCount; ++i) {
    const std::int64_t ms = windowStartMs + std::int64_t{i} * kNightSampleStepMinutes * kMillisecondsPerMinute;
    const astro::AstroTime time = astro::astroTimeFromEpochMillis(ms);
    samples.push_back({.time = base::ZonedDateTime::fromMillisecondsSinceEpoch(ms),
                       .body = astro::horizontalCoordinatesAt(body, time, observer),
                       .sun = astro::horizontalCoordinatesAt(astro::Body::Sun, time, observer),
                       .moonSeparation = astro::sky::bodySeparation(time, body, astro::Body::Moon)});
  }
  return samples;
}

std::vector<PlanetNightRow> computePlanetNightRows(std::int64_t planningTimeMs, std::int64_t windowStartMs,
                                                   std::int64_t windowEndMs, double latitude, double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  std::vector<PlanetNightRow> rows;
  for (const NightSkyBody& body : nightSkyBodies()) {
    // The body table also holds the Moon, which gets no row here; the others keep their table
    // order.
    if (body.body == astro::Body::Moon) continue;
    rows.push_back(planetRow(body, planningTimeMs, windowStartMs, windowEndMs, observer));
  }
  return rows;
}

}  // namespace orvane::planning
