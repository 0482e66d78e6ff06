/*
 * Works out when the Moon and planets are above the horizon during one night. The Sun's crossings
 * give the window, each body's altitude is sampled at even steps across it, and the samples become
 * spans in fractions of the window. The Moon gets one span per step, while a planet's steps are
 * joined into longer spans. Rise and set times therefore fall on sample steps and are not searched
 * for exactly. The label places and the cache build on the finished rows and chart.
 */
#include "planning/planets/core/night_visibility_chart.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/number_text.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMillisecondsPerHour = 3'600'000;
constexpr double kWindowSunAltitude = 6;
constexpr double kAstronomicalSunAltitude = -18;

std::optional<std::int64_t> sunCrossing(const astro::Observer& observer, astro::Direction direction,
                                        std::int64_t afterMs, double altitude) {
  const auto found = astro::searchSunAltitude(observer, direction, astro::astroTimeFromEpochMillis(afterMs), altitude);
  if (!found) return std::nullopt;
  return astro::astroTimeToEpochMillis(*found);
}

// Rounds to the nearest millisecond; a fraction of 0 gives the start and 1 the end of the window.
std::int64_t instantAt(std::int64_t startMs, std::int64_t lengthMs, double fraction) {
  return startMs + std::llround(static_cast<double>(lengthMs) * fraction);
}

double stepFraction(int step) { return static_cast<double>(step) / kVisibilitySteps; }

BodyVisibilityRow moonRow(const NightSkyBody& body, const std::vector<double>& altitudes, std::int64_t startMs,
                          std::int64_t lengthMs) {
  // The opacities are present from the start, so a Moon that never rises has an empty list and not
  // none.
  BodyVisibilityRow row{.body = body, .segmentOpacities = std::vector<double>{}};
  for (int i = 0; i <= kVisibilitySteps; ++i) {
    if (!(altitudes[i] > 0)) continue;
    const double t = stepFraction(i);
    // The last sample starts at 1.0, so its capped end equals its start and the check below drops
    // it.
    const double end = std::min(stepFraction(i + 1), 1.0);
    if (!(end > t)) continue;
    // Steps are not joined, because each span carries its own opacity; the two lists must grow
    // together.
    row.intervals.emplace_back(t, end);
    const std::int64_t middle = instantAt(startMs, lengthMs, (t + end) / 2);
    const double lit =
        astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(middle)).phaseFraction;
    // A half-lit Moon gets 0.32 + 0.68 * 0.5 = 0.66.
    row.segmentOpacities->push_back(0.32 + 0.68 * std::clamp(lit, 0.0, 1.0));
  }
  if (!row.intervals.empty()) {
    // A first span at 0 means the Moon was already up when the window began, so it has no rise.
    if (row.intervals.front().first > 0) row.riseTimeMs = instantAt(startMs, lengthMs, row.intervals.front().first);
    if (row.intervals.back().second != 1.0) row.setTimeMs = instantAt(startMs, lengthMs, row.intervals.back().second);
  }
  return row;
}

}  // namespace

// With altitudes above 0 only at steps 55 to 109, the result is one span from 0.25 to 0.5,
// riseStep 55 and setStep 110.
PlanetIntervals planetIntervals(const std::vector<double>& altitudes) {
  PlanetIntervals out;
  std::optional<double> open;
  // A short list ends the loop early, and an empty one gives -1, so nothing is read.
  const int last = std::min<int>(kVisibilitySteps, static_cast<int>(altitudes.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const double altitude = altitudes[i];
    if (std::isnan(altitude)) continue;
    const double t = stepFraction(i);
    if (altitude > 0 && !open) {
      open = t;
      if (t > 0 && !out.riseStep) out.riseStep = i;
    } else if (altitude <= 0 && open) {
      out.intervals.emplace_back(*open, t);
      open.reset();
      // Overwritten at each closing, so the last set remains, whereas riseStep keeps the first
      // rise.
      out.setStep = i;
    }
  }
  // A body still up at the last sample runs to the window's end and adds no set.
  if (open) out.intervals.emplace_back(*open, 1.0);
  return out;
}

std::optional<NightVisibilityChart> computeNightVisibility(std::int64_t startMs, double latitude, double longitude) {
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  NightVisibilityChart chart;
  const std::optional<std::int64_t> set = sunCrossing(observer, astro::Direction::Set, startMs, kWindowSunAltitude);
  // Searched from the set and not from noon, so that both crossings belong to the same night.
  const std::optional<std::int64_t> rise =
      set ? sunCrossing(observer, astro::Direction::Rise, *set, kWindowSunAltitude) : std::nullopt;
  if (!set || !rise) {
    const astro::AstroTime midnight = astro::astroTimeFromEpochMillis(startMs + 12 * kMillisecondsPerHour);
    // Without both crossings, the Sun's altitude 12 hours after the start decides between a night
    // of 24 hours and none. The negated test also turns a NaN altitude into none.
    if (!(astro::horizontalCoordinatesAt(astro::Body::Sun, midnight, observer).altitude < kWindowSunAltitude))
      return std::nullopt;
    chart.windowStartMs = startMs;
    chart.windowEndMs = startMs + 24 * kMillisecondsPerHour;
  } else {
    if (*rise <= *set) return std::nullopt;
    chart.windowStartMs = *set;
    chart.windowEndMs = *rise;
  }
  chart.astroDuskMs = sunCrossing(observer, astro::Direction::Set, startMs, kAstronomicalSunAltitude);
  // Starting from dusk keeps an earlier dawn from being picked; without a dusk there is no dawn
  // either.
  if (chart.astroDuskMs)
    chart.astroDawnMs = sunCrossing(observer, astro::Direction::Rise, *chart.astroDuskMs, kAstronomicalSunAltitude);

  const std::int64_t lengthMs = chart.windowEndMs - chart.windowStartMs;
  for (const NightSkyBody& body : nightSkyBodies()) {
    std::vector<double> altitudes;
    altitudes.reserve(kVisibilitySteps + 1);
    for (int i = 0; i <= kVisibilitySteps; ++i) {
      const std::int64_t ms = instantAt(chart.windowStartMs, lengthMs, stepFraction(i));
      altitudes.push_back(
          astro::horizontalCoordinatesAt(body.body, astro::astroTimeFromEpochMillis(ms), observer).altitude);
    }
    if (body.body == astro::Body::Moon) {
      chart.rows.push_back(moonRow(body, altitudes, chart.windowStartMs, lengthMs));
      continue;
    }
    const PlanetIntervals found = planetIntervals(altitudes);
    BodyVisibilityRow row{.body = body, .intervals = found.intervals};
    if (found.riseStep) row.riseTimeMs = instantAt(chart.windowStartMs, lengthMs, stepFraction(*found.riseStep));
    if (found.setStep) row.setTimeMs = instantAt(chart.windowStartMs, lengthMs, stepFraction(*found.setStep));
    chart.rows.push_back(std::move(row));
  }
  return chart;
}

std::optional<double> nightFraction(const NightVisibilityChart& chart, std::int64_t instantMs) {
  const std::int64_t lengthMs = chart.windowEndMs - chart.windowStartMs;
  // Also guards the division below against an empty window.
  if (lengthMs <= 0) return std::nullopt;
  const double fraction = static_cast<double>(instantMs - chart.windowStartMs) / static_cast<double>(lengthMs);
  if (fraction < 0 || fraction > 1) return std::nullopt;
  return fraction;
}

// With spans 0 to 0.2 and 0.7 to 1, the set label goes to 0.2 and the rise label to 0.7, so the
// set can stand left of the rise.
RowLabelPlaces rowLabelPlaces(const BodyVisibilityRow& row) {
  RowLabelPlaces places;
  if (row.riseTimeMs) {
    const auto opening = std::find_if(row.intervals.begin(), row.intervals.end(),
                                      [](const NightFractionSpan& span) { return span.first > 0; });
    if (opening != row.intervals.end()) places.rise = opening->first;
  }
  if (row.setTimeMs) {
    const auto closing = std::find_if(row.intervals.rbegin(), row.intervals.rend(),
                                      [](const NightFractionSpan& span) { return span.second < 1.0; });
    if (closing != row.intervals.rend()) places.set = closing->second;
  }
  return places;
}

// Latitudes 59.911 and 59.914 both become 59.91 and share a chart, computed for whichever was
// asked first.
std::string NightVisibilityCache::key(std::int64_t startMs, double latitude, double longitude) {
  return base::fixedTextTiesEven(latitude, 2) + "|" + base::fixedTextTiesEven(longitude, 2) + "|" +
         std::to_string(startMs);
}

std::optional<NightVisibilityChart> NightVisibilityCache::chart(std::int64_t startMs, double latitude,
                                                                double longitude) {
  std::string wanted = key(startMs, latitude, longitude);
  // Only one chart is kept, and a new key replaces it. A night without a chart fails the second
  // test and is computed on each call.
  if (key_ == wanted && chart_) return chart_;
  chart_ = computeNightVisibility(startMs, latitude, longitude);
  key_ = std::move(wanted);
  return chart_;
}

}  // namespace orvane::planning
