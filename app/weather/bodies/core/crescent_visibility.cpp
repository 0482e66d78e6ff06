/*
 * Judges how visible the thin Moon is on one date at one place, and remembers the answer.
 * yallopCrescentVisibility builds a key, asks the process-wide cache and runs the computation only
 * on a miss. The computation first rejects a Moon that is too bright, then finds the Sun's and
 * Moon's rise or set and rates a moment between them. The zone takes part in the key only.
 */
#include "weather/bodies/core/crescent_visibility.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "astronomy/engine/illumination.h"
#include "astronomy/engine/moon_libration.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/sky/crescent_visibility_cache.h"
#include "base/date_time.h"

namespace orvane::weather {

namespace {

// Yallop's best time: four ninths of the lag after sunset (before sunrise),
// NAO Technical Note 69 (1997).
constexpr double kBestTimeFraction = 4.0 / 9.0;

// The hour is read in the device's zone, so the midnight and noon of `date` are the device's own.
astro::AstroTime localTimeOf(const base::CalendarDate& date, int hour) {
  return astro::astroTimeFromEpochMillis(base::DateTime::local(date.year, date.month, date.day, hour).millisecondsSinceEpoch());
}

}  // namespace

std::string crescentVisibilityKey(const base::CalendarDate& date, double latitude, double longitude,
                                  const CrescentZoneKey& zone, double maxLitFraction) {
  char limit[48];
  // Limits that agree to two decimals share one entry: 0.1 and 0.101 both give "0.10".
  std::snprintf(limit, sizeof limit, "%.2f", maxLitFraction);
  return astro::sky::crescentCacheKey(date.year, date.month, date.day, latitude, longitude, zone.zoneName,
                                      zone.fixedOffsetMinutes) +
         "|" + limit;
}

std::optional<astro::sky::CrescentVisibility> computeCrescentVisibility(const base::CalendarDate& date,
                                                                        double latitude, double longitude,
                                                                        double maxLitFraction) {
  using astro::Body;
  using astro::Direction;
  try {
    const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
    const astro::AstroTime midnight = localTimeOf(date, 0);
    const astro::AstroTime noon = localTimeOf(date, 12);
    const double lit = astro::computeIllumination(Body::Moon, noon).phaseFraction;
    if (!(lit <= maxLitFraction)) return std::nullopt;  // also a lit fraction that is not a number
    // A phase angle below 180 degrees means a waxing Moon, which is looked for after sunset; from
    // 180 on it is looked for before sunrise.
    const bool evening = astro::moonPhase(noon) < 180;
    // The search takes the first event after its start, so noon leads to the coming evening's sets
    // and midnight to that morning's rises.
    const astro::AstroTime& from = evening ? noon : midnight;
    const Direction direction = evening ? Direction::Set : Direction::Rise;
    const auto sun = astro::searchRiseSet(Body::Sun, observer, direction, from, 1);
    const auto moon = astro::searchRiseSet(Body::Moon, observer, direction, from, 1);
    // Either event can be missing within the day, for example the sunset during a polar day.
    if (!sun || !moon) return std::nullopt;
    // The crescent is seen only in the sky between the two events.
    if (evening ? !(moon->ut() > sun->ut()) : !(sun->ut() > moon->ut())) return std::nullopt;
    const double bestUt = evening ? sun->ut() + kBestTimeFraction * (moon->ut() - sun->ut())
                                  : moon->ut() + kBestTimeFraction * (sun->ut() - moon->ut());
    const astro::AstroTime best(bestUt);
    const double q = astro::yallopQ(best, observer);
    return astro::sky::CrescentVisibility{astro::sky::yallopZoneOfQ(q), q, astro::astroTimeToEpochMillis(best),
                                          evening};
  } catch (const std::exception&) {
    // An engine failure counts as no crescent, as a polar day does.
    return std::nullopt;
  }
}

std::optional<astro::sky::CrescentVisibility> yallopCrescentVisibility(const base::CalendarDate& date,
                                                                       double latitude, double longitude,
                                                                       const CrescentZoneKey& zone,
                                                                       double maxLitFraction) {
  auto& cache = astro::sky::CrescentVisibilityCache::instance();
  const std::string key = crescentVisibilityKey(date, latitude, longitude, zone, maxLitFraction);
  // The outer optional tells whether the key is known, the inner one whether there is a crescent;
  // a remembered "none" is therefore returned here without a new computation.
  if (const auto known = cache.find(key)) return *known;
  const auto visibility = computeCrescentVisibility(date, latitude, longitude, maxLitFraction);
  // Stored even when empty, because days without a crescent cost the same searches.
  cache.store(key, visibility);
  return visibility;
}

}  // namespace orvane::weather
