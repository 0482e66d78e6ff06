#include "planning/meteors/core/meteor_panel_rules.h"

#include <gtest/gtest.h>

#include "base/duration.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

TEST(MeteorPanelRulesTest, ShowersRunByPeakDateFromTheQuadrantidsToTheUrsids) {
  testing::ScopedTimeZone zone("Europe/Berlin");
  for (const int year : {2024, 2025, 2026}) {
    SCOPED_TRACE(year);
    const auto showers = showersByPeakDate(year);
    ASSERT_EQ(showers.size(), 11u);
    EXPECT_EQ(showers[0]->code, "QUA");
    EXPECT_EQ(showers[1]->code, "LYR");
    EXPECT_EQ(showers[2]->code, "ETA");
    EXPECT_EQ(showers[8]->code, "LEO");
    EXPECT_EQ(showers[9]->code, "GEM");
    EXPECT_EQ(showers[10]->code, "URS");
    for (std::size_t i = 1; i < showers.size(); ++i) EXPECT_LE(compareByPeakDate(*showers[i - 1], *showers[i], year), 0);
  }
  // The same shower is the same day.
  EXPECT_EQ(compareByPeakDate(meteorShowerTable()[5], meteorShowerTable()[5], 2025), 0);
}

TEST(MeteorPanelRulesTest, MoonFactorsAndDaysToThePeak) {
  EXPECT_EQ(moonConditionRateFactor(MoonCondition::dark), 1.0);
  EXPECT_EQ(moonConditionRateFactor(MoonCondition::some), 0.55);
  EXPECT_EQ(moonConditionRateFactor(MoonCondition::washed), 0.25);
  testing::ScopedTimeZone zone("Asia/Tokyo");
  const DateTime reference = DateTime::local(2025, 8, 1, 21, 30);
  EXPECT_EQ(daysUntilPeak(reference, DateTime::local(2025, 8, 1, 23)), 0);
  EXPECT_EQ(daysUntilPeak(reference, DateTime::local(2025, 8, 13, 4)), 12);
  EXPECT_EQ(daysUntilPeak(reference, DateTime::local(2025, 7, 30, 12)), -1) << "truncated toward zero";
}

TEST(MeteorPanelRulesTest, RadiantsAreComputedOncePerMinuteAndPlaceAndTheCacheStartsAgainPast200) {
  MeteorRadiantCache cache;
  const MeteorShowerRecord& perseids = meteorShowerTable()[5];
  const DateTime time = DateTime::utc(2025, 8, 12, 22, 15, 5);
  const HorizonDirection first = cache.cachedRadiant(perseids, time, 48.141, 11.582);
  const HorizonDirection again = cache.cachedRadiant(perseids, time + base::Duration::seconds(40), 48.139, 11.578);
  EXPECT_EQ(cache.computed(), 1u);
  EXPECT_EQ(first.altitude, again.altitude);
  EXPECT_EQ(MeteorRadiantCache::keyOf(perseids, time, 48.141, 11.582).substr(0, 16), "PER|48.14|11.58|");
  cache.cachedRadiant(perseids, time + base::Duration::minutes(1), 48.14, 11.58);
  EXPECT_EQ(cache.computed(), 2u);
  for (int i = 0; i < 199; ++i) cache.cachedRadiant(perseids, time + base::Duration::minutes(10 + i), 0, 0);
  EXPECT_EQ(cache.size(), 201u);
  cache.cachedRadiant(perseids, time + base::Duration::hours(100), 0, 0);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace orvane::planning
