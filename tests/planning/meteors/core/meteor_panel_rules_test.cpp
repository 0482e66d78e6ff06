/*
 * Pins the rules a meteor panel relies on, mostly by probing each threshold from both sides.
 * Showers come from one shared table, are ordered by the peak date of a given year, and have their
 * radiants computed through a cache that counts its own misses. The second half covers what is
 * offered for a night: its length in hours decides which accumulation spans can be chosen, and a
 * stored span is checked against that list.
 */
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
    // Fatal on purpose, since the fixed indices up to 10 below would read past the end of a
    // shorter list.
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
  // The expected counts run from local midnight of the reference day, not from 21:30. 13 August
  // 04:00 is 12 days 4 hours after that midnight, giving 12, though only 11 days 6.5 hours after
  // 21:30. 30 July noon is 1.5 days before it, giving -1.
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
  // Both calls share one key: 22:15:05 and 22:15:45 fall in the same minute, and both places round
  // to 48.14, 11.58.
  const HorizonDirection again = cache.cachedRadiant(perseids, time + base::Duration::seconds(40), 48.139, 11.578);
  EXPECT_EQ(cache.computed(), 1u);
  EXPECT_EQ(first.altitude, again.altitude);
  EXPECT_EQ(MeteorRadiantCache::keyOf(perseids, time, 48.141, 11.582).substr(0, 16), "PER|48.14|11.58|");
  cache.cachedRadiant(perseids, time + base::Duration::minutes(1), 48.14, 11.58);
  EXPECT_EQ(cache.computed(), 2u);
  // Adds 199 keys to the two already held. Reaching 201 shows that a cache of exactly 200 still
  // grows; the next miss finds more than 200, empties it and stores itself, leaving 1.
  for (int i = 0; i < 199; ++i) cache.cachedRadiant(perseids, time + base::Duration::minutes(10 + i), 0, 0);
  EXPECT_EQ(cache.size(), 201u);
  cache.cachedRadiant(perseids, time + base::Duration::hours(100), 0, 0);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(MeteorRadiantPanelRules, ActivityBarsByPeakRate) {
  // Three bars need a rate strictly above 50, while 10 itself already earns two. A rate of 0 still
  // shows one bar.
  const std::pair<double, int> cases[] = {{120, 3}, {50.01, 3}, {50, 2}, {10, 2}, {9.99, 1}, {0, 1}};
  for (const auto& [zhr, bars] : cases) EXPECT_EQ(meteorActivityBarCount(zhr), bars) << zhr;
}

TEST(MeteorRadiantPanelRules, SpansOnOfferAreShorterThanTheNightLessAQuarterHour) {
  using Choices = std::vector<std::optional<double>>;
  // An empty optional means an unknown night length as the argument, but the whole night as an
  // entry in the list.
  EXPECT_EQ(meteorAccumulationChoices(std::nullopt), (Choices{1.0, 2.0, 4.0, 6.0, std::nullopt}));
  EXPECT_EQ(meteorAccumulationChoices(4.1), (Choices{1.0, 2.0, std::nullopt}));
  EXPECT_EQ(meteorAccumulationChoices(4.25), (Choices{1.0, 2.0, std::nullopt})) << "4 h is not below 4.0";
  // 4.26 less 0.25 leaves 4.01 hours, just enough for the 4 h span.
  EXPECT_EQ(meteorAccumulationChoices(4.26), (Choices{1.0, 2.0, 4.0, std::nullopt}));
  EXPECT_EQ(meteorAccumulationChoices(0.5), (Choices{std::nullopt})) << "all night is always offered";

  const Choices shortNight = meteorAccumulationChoices(4.1);
  EXPECT_EQ(selectedAccumulationChoice(shortNight, 2.0), 2.0);
  EXPECT_EQ(selectedAccumulationChoice(shortNight, 4.0), std::nullopt) << "a stored 4 h falls back to all night";
  EXPECT_EQ(selectedAccumulationChoice(shortNight, std::nullopt), std::nullopt);
}

TEST(MeteorRadiantPanelRules, HoursReadWholeOrWithOneDecimal) {
  EXPECT_EQ(accumulationHoursNumber(4), "4");
  EXPECT_EQ(accumulationHoursNumber(4.1), "4.1");
  EXPECT_EQ(accumulationHoursNumber(9.26), "9.3");
}

TEST(MeteorRadiantPanelRules, TheNightLastsFromDuskToDawnWithTheSunBelowMinusTwelve) {
  // Munich in mid-December: the Sun is below −12° from about 17:37 to 6:42 CET, some 13.1 h.
  const base::ZonedDateTime evening(base::DateTime::utc(2025, 12, 14, 20));
  const std::optional<double> night = nightLengthHours(evening, 48.14, 11.58);
  ASSERT_TRUE(night.has_value());
  // 17:37 to 6:42 is 13 h 5 min, or 13.08 hours; the tolerance allows 12 minutes either way.
  EXPECT_NEAR(*night, 13.1, 0.2);
  // No astronomical dark at 70° N in midsummer.
  EXPECT_FALSE(nightLengthHours(base::ZonedDateTime(base::DateTime::utc(2025, 6, 21, 22)), 70, 20).has_value());
}

}  // namespace
}  // namespace orvane::planning
