/*
 * Checks the cache that spares recomputing a night's planets. nightPlanetsKey builds a key from
 * the place, the planning minute and the night's start, and cachedNightPlanets calls the compute
 * function when that key differs from the cached one. The tests count the computations and compare
 * list addresses, which shows whether a list was reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning/comets_meteors/core/night_planets_cache.h"

namespace orvane::planning {
namespace {

using base::ZonedDateTime;

TEST(NightPlanetsCache, KeyOfPlaceMinuteAndNightStart) {
  const ZonedDateTime planning = ZonedDateTime::fromWallClock({2026, 3, 14, 21, 7, 42, 500, 0}, 3600);
  const ZonedDateTime nightStart = ZonedDateTime::fromWallClock({2026, 3, 14, 19, 30, 0, 0, 0}, 3600);
  // Coordinates round to two decimals, so −8.126 becomes -8.13. The 42.5 seconds are cut, and
  // 21:07 at UTC+1 is 20:07 UTC.
  EXPECT_EQ(nightPlanetsKey(planning, nightStart, 46.5, -8.126),
            "46.50|-8.13|" + std::to_string(ZonedDateTime::utc(2026, 3, 14, 20, 7).millisecondsSinceEpoch()) + "|" +
                std::to_string(ZonedDateTime::utc(2026, 3, 14, 18, 30).millisecondsSinceEpoch()));
}

TEST(NightPlanetsCache, RebuildsInTheSameMinuteAndPlaceReuseTheList) {
  NightPlanetsCache<std::string> cache;
  int computed = 0;
  const auto compute = [&](const ZonedDateTime&, const ZonedDateTime&, const ZonedDateTime&, double, double) {
    ++computed;
    return std::vector<std::string>{"Jupiter", "Saturn"};
  };
  const ZonedDateTime start = ZonedDateTime::utc(2026, 3, 14, 18, 30);
  const ZonedDateTime end = ZonedDateTime::utc(2026, 3, 15, 5, 0);
  const auto at = [](int minute, int second) { return ZonedDateTime::utc(2026, 3, 14, 21, minute, second); };

  const auto first = cachedNightPlanets(cache, at(7, 1), start, end, 46.501, 8.0, compute);
  // 46.501 and 46.504 both round to 46.50, 8.001 to 8.00, and 21:07:59 is still minute 7.
  const auto second = cachedNightPlanets(cache, at(7, 59), start, end, 46.504, 8.001, compute);
  EXPECT_EQ(first.get(), second.get()) << "the very same list";
  EXPECT_EQ(computed, 1);
  EXPECT_EQ(*first, (std::vector<std::string>{"Jupiter", "Saturn"}));

  struct Change {
    const char* name;
    ZonedDateTime planning;
    ZonedDateTime nightStart;
    double latitude;
  };
  const Change changes[] = {
      {"next minute", at(8, 0), start, 46.5},
      {"place", at(8, 0), start, 46.52},
      {"night", at(8, 0), ZonedDateTime::utc(2026, 3, 14, 18, 31), 46.52},
  };
  // Each change starts from the key the previous one left and alters one part of it. first stays
  // held, so a new list cannot land at its address.
  for (const Change& change : changes) {
    const int before = computed;
    const auto list = cachedNightPlanets(cache, change.planning, change.nightStart, end, change.latitude, 8.0, compute);
    EXPECT_EQ(computed, before + 1) << change.name;
    EXPECT_NE(list.get(), first.get()) << change.name;
  }
}

}  // namespace
}  // namespace orvane::planning
