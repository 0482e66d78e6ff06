/*
 * Answers requests for a target's visibility year. A request goes first to the result cache, then
 * to a computation already pending under the same key, and last to a new one. A new computation
 * fetches the horizon profile if the target has no body, builds a plain input from the settings
 * and display zone, and runs the tables in a background worker. The key ties these stages
 * together, so whatever changes the result has to be part of it.
 */
#include "planning/deep_sky/year_visibility_requests.h"

#include <exception>
#include <memory>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/wall_clock.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "planning/deep_sky/core/night_target_year_tables.h"
#include "planning/deep_sky/horizon_profile_operation.h"
#include "planning/deep_sky/night_rules_settings.h"
#include "planning/deep_sky/pending_year_visibility.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

YearVisibilityCache& resultCache() {
  static YearVisibilityCache cache(12);
  return cache;
}

// Century years are leap years only when divisible by 400: 2000 has 366 days, 2100 has 365.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int currentYear() {
  const base::DateTime planning = common::isHomeScreenStateCreated()
                                      ? common::PlanningContext::instance().currentPlanningTime()
                                      : base::DateTime::now();
  // A night runs from local noon to the next noon, so the small hours of 1 January still belong to the
  // last night of the year before: the year is that of the night holding the planning time.
  const base::DateTime nightNoon =
      base::DateTime::fromMillisecondsSinceEpoch(planning.millisecondsSinceEpoch() - 12 * 3'600'000LL);
  // At 08:00 on 1 January 2026 local time, twelve hours earlier is 20:00 on 31 December, so the
  // year is 2025; at 12:00 it is midnight and the year is 2026.
  return static_cast<int>(platform::toSelectedTimeZone(nightNoon).year());
}

// A change of place, limits or display zone gives another key, so outdated results are no longer
// found and need no explicit removal.
std::string yearVisibilityKey(const SkyTargetRef& target, int year) {
  return yearVisibilityKeyFor(target, year, common::readReferenceLatitude(), common::readReferenceLongitude(),
                              nightLimitsFor(target), platform::displayZoneRevision());
}

YearVisibilityPtr cachedYearVisibility(const std::string& key) { return resultCache().find(key); }

QCoro::Task<YearVisibilityPtr> computeNightTargetYear(SkyTargetRef target, int year) {
  std::string key = yearVisibilityKey(target, year);
  if (YearVisibilityPtr hit = cachedYearVisibility(key)) co_return hit;
  // Read before the first suspension, so the coordinates are the ones that went into the key.
  const double latitude = common::readReferenceLatitude();
  const double longitude = common::readReferenceLongitude();
  // The captures live in the closure, not in the coroutine frame, so the closure has to stay alive
  // until its task finishes.
  auto start = [target, year, latitude, longitude, key]() -> QCoro::Task<YearVisibilityPtr> {
    YearVisibilityPtr result = co_await computeYearVisibility(target, year, latitude, longitude);
    // An exception from the await skips this line, so a failed computation leaves no entry and a
    // later request can try again.
    resultCache().store(key, result);
    co_return result;
  };
  co_return co_await pendingYearVisibility().join(std::move(key), std::move(start));
}

NightTargetYearInput buildNightTargetYearInput(const SkyTargetRef& target, std::vector<double> horizonProfile, int year,
                                               double latitude, double longitude) {
  NightTargetYearInput input;
  input.raDegrees = target.raDegrees;
  input.decDegrees = target.decDegrees;
  input.body = target.body;
  input.latitude = latitude;
  input.longitude = longitude;
  input.year = year;
  input.rules = nightLimitsFor(target);
  const int days = isLeapYear(year) ? 366 : 365;
  // N nights need N + 1 boundaries, as each night ends where the next begins. For 2026, j reaches
  // 366, and 366 January stands for 1 January 2027. Each noon is converted by itself because a
  // clock change makes a night 23 or 25 hours long; adding 24 hours repeatedly would drift off
  // noon.
  for (int j = 1; j <= days + 1; ++j) {
    const base::WallClock noon{.year = year, .month = 1, .day = j, .hour = 12};
    input.nightStartsMs.push_back(platform::toSelectedTimeZoneWallClock(noon).millisecondsSinceEpoch());
  }
  input.horizonProfile = std::move(horizonProfile);
  return input;
}

QCoro::Task<YearVisibilityPtr> computeNightTargetYearInWorker(NightTargetYearInput input) {
  // The input is moved into the worker, which therefore shares no data with the calling side while
  // it computes.
  co_return co_await platform::runInBackground([input = std::move(input)]() -> YearVisibilityPtr {
    return std::make_shared<const NightTargetYear>(computeNightTargetYearTables(input));
  });
}

QCoro::Task<YearVisibilityPtr> computeYearVisibility(SkyTargetRef target, int year, double latitude,
                                                     double longitude) {
  std::vector<double> horizonProfile;
  // A failed lookup is logged and leaves the profile empty, so the year is still computed. For a
  // target with a body the lookup is skipped and the profile is empty as well.
  if (!target.body) {
    try {
      horizonProfile = co_await horizonProfileOperation()(latitude, longitude);
    } catch (const std::exception& error) {
      platform::logLine(std::string("[year visibility] the horizon profile is left out: ") + error.what());
    }
  }
  // The input is built on the calling side, so the zone and settings are read before the work
  // moves to the background.
  co_return co_await computeNightTargetYearInWorker(
      buildNightTargetYearInput(target, std::move(horizonProfile), year, latitude, longitude));
}

// A computation still running is not stopped and stores its result after the clearing.
void clearYearVisibilityCacheForTesting() { resultCache().clear(); }

}  // namespace orvane::planning
