/*
 * Scores the February sunsets and the low setting moon of the next 120 days for the firefall and
 * joins them into one list, best first. Positions come through the FallSky callbacks and weather
 * through FirefallWeather, so the scoring here is plain arithmetic on both. parseFirefallForecast
 * runs the whole path; firefallShownCandidate picks from its result and counts on its sort order.
 * Where no weather hour is known, other weights apply instead of the day being dropped.
 */
#include "weather/firefall/core/firefall_forecast.h"

#include <algorithm>
#include <map>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/firefall/core/firefall_scores.h"

namespace orvane::weather {
namespace {

constexpr int kMoonScanDays = 120;
constexpr std::int64_t kMoonStepMinutes = 10;
constexpr std::size_t kMoonNightsKept = 12;
// The weather-free weights stand the unknown parts at this neutral value.
constexpr double kUnknownPart = 0.55;

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// The reading `minutes` on, fields normalised.
base::WallClock minutesLater(const base::WallClock& reading, std::int64_t minutes) {
  // Local readings are added up as if they were UTC, so no clock change interferes: 23:55 plus 10
  // minutes is 00:05 of the next day.
  const std::int64_t micros = reading.asUtcMicroseconds() + minutes * base::Duration::kMicrosecondsPerMinute;
  return base::WallClock::of(base::DateTime::fromMicrosecondsSinceEpoch(micros, true));
}

}  // namespace

// The result keeps a pointer and a reference to `zone`, so the zone has to outlive it.
FallSky engineFallSky(const base::IanaZone& zone) {
  return FallSky{.zone = &zone,
                 .bodyAltAz = bodyAltAzAtFall,
                 .moonIllumination = moonIlluminationAtFall,
                 .sunset = [&zone](const base::WallClock& day) { return firefallSunsetOn(zone, day); }};
}

FirefallDay scoreSolarFirefallDay(const FallSky& sky, const base::WallClock& day, const FirefallWeather& weather) {
  const FallTime sunset = sky.sunset(day);
  const astro::AltAz sun = sky.bodyAltAz(astro::Body::Sun, sunset.epochMillis);
  const double azimuthError = firefallAzimuthError(sun.azimuth);
  const HourWeather hour = weatherNearest(weather, sunset.wallClock);

  // Daily figures win; where the date has none, the hourly sum stands in for the water and the
  // sunset hour's temperature for the maximum.
  const std::string date = fallDateText(day);
  const auto dailyWater = weather.dailyPrecipitation.find(date);
  const double water =
      dailyWater != weather.dailyPrecipitation.end() ? dailyWater->second : sumHourlyForDate(weather, date);
  const auto dailyMax = weather.dailyMaxTemperature.find(date);
  const double maxTemperature = dailyMax != weather.dailyMaxTemperature.end() ? dailyMax->second : hour.temperature;

  const double geometry = geometryScore(azimuthError, sun.altitude);
  const double clear = hour.known ? clearSkyScore(hour.cloudCover) : kUnknownPart;
  const double flow = hour.known ? flowScore(water, maxTemperature) : kUnknownPart;
  // Both sets of weights add up to 1. Geometry 0.9, clear sky 0.8 and flow 0.5 give 0.432 + 0.306
  // × 0.8 / 0.9 + 0.09 = 0.794; without weather the clear sky drops out and flow is 0.55, so the
  // same geometry gives 0.702 + 0.121 = 0.823.
  const double score =
      hour.known ? clamp01(0.48 * geometry + 0.34 * clear + 0.18 * flow) : clamp01(0.78 * geometry + 0.22 * flow);
  return FirefallDay{.kind = FirefallKind::sun,
                           .time = sunset.wallClock,
                           .bodyAzimuth = sun.azimuth,
                           .azimuthError = azimuthError,
                           .cloudCover = hour.cloudCover,
                           .moonIllumination = 0,
                           .geometryScore = geometry,
                           .clearSkyScore = clear,
                           .flowScore = flow,
                           .score = score,
                           .weatherKnown = hour.known};
}

// Once 28 February is over the next year's season counts: 15 January 2026 gives 10 February 2026,
// 1 March 2026 gives 10 February 2027.
base::WallClock firefallSeasonStart(const base::WallClock& now) {
  const base::WallClock lastMinute{now.year, 2, 28, 23, 59};
  const bool after = now.asUtcMicroseconds() > lastMinute.asUtcMicroseconds();
  return base::WallClock{after ? now.year + 1 : now.year, 2, 10};
}

std::vector<FirefallDay> solarFirefallDays(const FallSky& sky, const base::WallClock& now,
                                                 const FirefallWeather& weather) {
  const base::WallClock start = firefallSeasonStart(now);
  std::vector<FirefallDay> days;
  // All 19 days are scored, even those already past when `now` lies within the season.
  for (std::int64_t day = 10; day <= 28; ++day) {
    days.push_back(scoreSolarFirefallDay(sky, base::WallClock{start.year, 2, day}, weather));
  }
  return days;
}

std::vector<FirefallDay> scanMoonlitFirefall(const FallSky& sky, const base::WallClock& now,
                                                   const FirefallWeather& weather) {
  const base::WallClock start{now.year, now.month, now.day};
  constexpr std::int64_t kSteps = kMoonScanDays * 24 * 60 / kMoonStepMinutes;
  constexpr std::int64_t kStepMillis = kMoonStepMinutes * 60 * 1000;
  // Dates in "yyyy-MM-dd" sort as their times do.
  std::map<std::string, FirefallDay> bestOfDate;
  for (std::int64_t step = 0; step < kSteps; ++step) {
    const base::WallClock time = minutesLater(start, step * kMoonStepMinutes);
    const std::int64_t instant = losAngelesInstantOf(*sky.zone, time);
    // The cheap tests first: most steps end at the first.
    const astro::AltAz moon = sky.bodyAltAz(astro::Body::Moon, instant);
    if (moon.altitude < -0.5 || moon.altitude > 6) continue;
    // Ten minutes later the moon must stand lower, so only a setting moon passes.
    if (sky.bodyAltAz(astro::Body::Moon, instant + kStepMillis).altitude >= moon.altitude) continue;
    const double azimuthError = firefallAzimuthError(moon.azimuth);
    if (azimuthError > 6) continue;
    const double illumination = sky.moonIllumination(instant);
    if (illumination < 0.65) continue;
    if (sky.bodyAltAz(astro::Body::Sun, instant).altitude > -8) continue;

    const HourWeather hour = weatherNearest(weather, time);
    const double geometry = geometryScore(azimuthError, moon.altitude);
    const double clear = hour.known ? clearSkyScore(hour.cloudCover) : kUnknownPart;
    // Maps an illumination of 0.65 to 0, 0.825 to 0.5 and 1 to 1; the test above has already ruled
    // out less than 0.65.
    const double light = clamp01((illumination - 0.65) / 0.35);
    // Unlike the sunset score, the weather-free form here takes in no neutral value: geometry 0.8
    // and light 0.5 give 0.544 + 0.16 = 0.704.
    const double score =
        hour.known ? clamp01(0.48 * geometry + 0.27 * clear + 0.25 * light) : clamp01(0.68 * geometry + 0.32 * light);
    FirefallDay candidate{.kind = FirefallKind::moon,
                                .time = time,
                                .bodyAzimuth = moon.azimuth,
                                .azimuthError = azimuthError,
                                .cloudCover = hour.cloudCover,
                                .moonIllumination = illumination,
                                .geometryScore = geometry,
                                .clearSkyScore = clear,
                                .flowScore = 0,
                                .score = score,
                                .weatherKnown = hour.known};
    // The date changes at midnight, so one descent that passes the tests from 23:50 to 00:10 can
    // give two entries. On a tie the earlier reading stays.
    const std::string date = fallDateText(time);
    const auto kept = bestOfDate.find(date);
    if (kept == bestOfDate.end()) {
      bestOfDate.emplace(date, candidate);
    } else if (candidate.score > kept->second.score) {
      kept->second = candidate;
    }
  }
  std::vector<FirefallDay> nights;
  for (const auto& [date, candidate] : bestOfDate) {
    // Keeps the earliest twelve dates that have a candidate, whatever their scores.
    if (nights.size() == kMoonNightsKept) break;
    nights.push_back(candidate);
  }
  return nights;
}

FirefallForecast parseFirefallForecast(const nlohmann::json& answer, const base::WallClock& now, const FallSky& sky) {
  const FirefallWeather weather = parseFirefallWeather(answer);
  FirefallForecast forecast{solarFirefallDays(sky, now, weather)};
  const std::vector<FirefallDay> nights = scanMoonlitFirefall(sky, now, weather);
  forecast.candidates.insert(forecast.candidates.end(), nights.begin(), nights.end());
  // Sun days went in first and each kind in date order, and the stable sort keeps that order among
  // equal scores.
  std::stable_sort(forecast.candidates.begin(), forecast.candidates.end(),
                   [](const FirefallDay& a, const FirefallDay& b) { return a.score > b.score; });
  return forecast;
}

// Compares the scores itself, so the list need not be sorted; the first of equal scores wins, and
// an empty list gives none.
std::optional<FirefallDay> bestFirefallCandidate(const std::vector<FirefallDay>& candidates) {
  std::optional<FirefallDay> best;
  for (const FirefallDay& candidate : candidates) {
    if (!best || candidate.score > best->score) best = candidate;
  }
  return best;
}

std::vector<FirefallDay> firefallCandidatesOfKind(const FirefallForecast& forecast, FirefallKind kind) {
  std::vector<FirefallDay> ofKind;
  for (const FirefallDay& candidate : forecast.candidates) {
    if (candidate.kind == kind) ofKind.push_back(candidate);
  }
  return ofKind;
}

std::optional<FirefallDay> firefallShownCandidate(const FirefallForecast& forecast, FirefallKind selectedKind) {
  const std::vector<FirefallDay> ofKind = firefallCandidatesOfKind(forecast, selectedKind);
  // The front is the best of its kind only because the candidates are sorted by score and the
  // filter keeps their order.
  if (!ofKind.empty()) return ofKind.front();
  // The kind may differ from `selectedKind` here: a forecast without moon nights shows its best
  // sun day.
  return bestFirefallCandidate(forecast.candidates);
}

}  // namespace orvane::weather
