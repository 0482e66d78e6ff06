/*
 * Decides whether a calendar date is the one on which the crescent is first seen at a place, and
 * remembers the answer. isHilalDay looks the date up by its key and on a miss runs searchHilalDay,
 * which finds the new Moon near the date, rejects dates too far from it, and then has the evenings
 * examined through a visibility cache shared with the calendar. The answer map is one per process
 * and guarded by its mutex.
 */
#include "planning/sky_events/core/hilal_day.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/sky/crescent_dates.h"
#include "astronomy/sky/crescent_visibility_cache.h"
#include "base/civil_calendar.h"

namespace orvane::planning {

namespace {

constexpr std::int64_t kMicrosPerMilli = 1000;
// Reaches back past the new Moon of a date up to three days after it: for 4 March 2025 the search
// starts on 27 February, so a new Moon on 1 March is found.
constexpr std::int64_t kLookBackMicros = 432'000'000'000;  // 5 days
constexpr double kNewMoonSearchDays = 12;

std::string twoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

struct HilalDayCache {
  std::mutex mutex;
  std::map<std::string, bool> answers;
};

HilalDayCache& cache() {
  // A function-local static is built on first use, and C++ guarantees that this happens once even
  // when threads race for it.
  static HilalDayCache instance;
  return instance;
}

bool searchHilalDay(std::int64_t year, int month, int day, double latitude, double longitude,
                    const EphemerisZoneOverride& zone) {
  const std::int64_t start = zone.instantOfWallClock({year, month, day}) - kLookBackMicros;
  const std::optional<astro::AstroTime> newMoon = astro::searchMoonPhase(
      astro::astroTimeFromEpochMillis(base::floorDivide<std::int64_t>(start, kMicrosPerMilli)), 0, kNewMoonSearchDays);
  if (!newMoon) return false;
  // The crescent is first seen on the new Moon's local date or one of the
  // three after it; other dates need no crescent search.
  const std::int64_t newMoonMs = astro::astroTimeToEpochMillis(*newMoon);
  const base::WallClock newMoonDate = zone.wallClockAt(newMoonMs * kMicrosPerMilli);
  // Day numbers count across month ends: 2 March 2025 is 2 days after 28 February.
  const std::int64_t daysAfter = base::daysFromCivil<std::int64_t>(year, month, day) -
                                 base::daysFromCivil<std::int64_t>(newMoonDate.year, newMoonDate.month, newMoonDate.day);
  if (daysAfter < 0 || daysAfter > 3) return false;
  // Both lambdas hold the zone by reference, so the clock must not outlive this call; it trades in
  // milliseconds, the zone in microseconds.
  const astro::sky::LocalClock clock{
      [&zone](std::int64_t ms) { return zone.wallClockAt(ms * kMicrosPerMilli); },
      [&zone](const base::WallClock& reading) {
        return base::floorDivide<std::int64_t>(zone.instantOfWallClock(reading), kMicrosPerMilli);
      }};
  // The evenings' visibilities are the ones the calendar's crescent dates keep.
  const astro::sky::CrescentVisibilityOfDay cachedVisibility = [&](const base::WallClock& date,
                                                                   std::int64_t midnightMs) {
    const std::string key = astro::sky::crescentCacheKey(date.year, static_cast<int>(date.month),
                                                         static_cast<int>(date.day), latitude, longitude,
                                                         zone.zoneName(), zone.fixedOffsetMinutes);
    astro::sky::CrescentVisibilityCache& kept = astro::sky::CrescentVisibilityCache::instance();
    if (auto found = kept.find(key)) return *found;
    const auto visibility =
        astro::sky::yallopCrescentVisibility(midnightMs, latitude, longitude, astro::sky::kHilalLitFractionLimit);
    kept.store(key, visibility);
    return visibility;
  };
  const auto hilal = astro::sky::firstHilalDate(newMoonMs, latitude, longitude, clock, cachedVisibility);
  return hilal && hilal->date.year == year && hilal->date.month == month && hilal->date.day == day;
}

}  // namespace

std::string hilalDayKey(std::int64_t year, int month, int day, double latitude, double longitude,
                        const EphemerisZoneOverride& zone) {
  const std::optional<std::string> name = zone.zoneName();
  // Two decimals let nearby places share an answer: 21.421 and 21.424 both give 21.42, and the
  // first answer stored serves both.
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day) + "|" +
         twoDecimals(latitude) + "|" + twoDecimals(longitude) + "|" + name.value_or("null") + "|" +
         (zone.fixedOffsetMinutes ? std::to_string(*zone.fixedOffsetMinutes) : "null");
}

bool isHilalDay(std::int64_t year, int month, int day, double latitude, double longitude,
                const EphemerisZoneOverride& zone) {
  const std::string key = hilalDayKey(year, month, day, latitude, longitude, zone);
  HilalDayCache& answers = cache();
  {
    // The lock covers the lookup but not the search, so a slow search does not hold up other
    // dates.
    const std::lock_guard lock(answers.mutex);
    if (const auto found = answers.answers.find(key); found != answers.answers.end()) return found->second;
  }
  bool answer = false;
  try {
    answer = searchHilalDay(year, month, day, latitude, longitude, zone);
  } catch (const std::exception&) {
    // A search that fails (a polar place, a date out of the engine's range)
    // means no crescent mark on that day; the mark is decoration only.
    answer = false;
  }
  const std::lock_guard lock(answers.mutex);
  // Another thread may have searched the same key meanwhile; emplace keeps the entry already
  // there. A false from a failed search is stored too, so that date is not tried again.
  answers.answers.emplace(key, answer);
  return answer;
}

}  // namespace orvane::planning
