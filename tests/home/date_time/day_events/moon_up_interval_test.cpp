/*
 * Checks the Moon's passes above the horizon, from the full list around a moment to the single
 * pass shown for it. moonUpIntervals builds the ordered passes, selectMoonUpInterval picks one by
 * whether the Moon is up, and cachedMoonUpInterval keeps that choice for a while. moonEventsForDay
 * gives a rise and a set entry with wall time, instant and azimuth. The tests use real ephemeris
 * results, so they assert bounds and relations and not exact times.
 */
#include "home/date_time/day_events/moon_up_interval.h"

#include <gtest/gtest.h>

#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;
using common::EventType;

constexpr double kLatitude = 48.85;
constexpr double kLongitude = 2.35;

// The display zone outlives a test, so it is reset on both sides. With the device zone pinned to
// UTC, hours added to a local date run on evenly, without clock changes.
class MoonUpIntervalTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }
  void TearDown() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }

  testing::ScopedTimeZone zone_{"UTC"};
};

TEST_F(MoonUpIntervalTest, PassesRiseBeforeTheyStayUpAndAreInOrder) {
  const std::vector<MoonUpInterval> passes = moonUpIntervals(DateTime::local(2025, 6, 1, 12), kLatitude, kLongitude);
  // About 63 passes in 65 days: a missing rise or set day now and then.
  ASSERT_GT(passes.size(), 55u);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    EXPECT_LT(passes[i].rise, passes[i].set);
    // An upper bound on one pass: a rise paired with the set of a later day would last longer than
    // 20 hours and fail here.
    EXPECT_LT(passes[i].set.difference(passes[i].rise), base::Duration::hours(20));
    if (i > 0) {
      EXPECT_LT(passes[i - 1].rise, passes[i].rise);
    }
  }
}

TEST_F(MoonUpIntervalTest, TheChosenPassHoldsTheMomentWhileTheMoonIsUp) {
  // Scan a week hour by hour: whenever the Moon is up, the pass shown holds the moment.
  int upHours = 0;
  for (int hour = 0; hour < 7 * 24; ++hour) {
    const DateTime moment = DateTime::local(2025, 6, 1, hour);
    // Moments within half a degree of the horizon are skipped, because there the altitude and the
    // computed rise and set times may disagree on whether the Moon is up.
    if (moonAltitudeAtMoment(moment, kLatitude, kLongitude) <= 0.5) continue;
    ++upHours;
    const std::optional<MoonUpInterval> pass = selectMoonUpInterval(moment, kLatitude, kLongitude);
    ASSERT_TRUE(pass.has_value());
    EXPECT_LE(pass->rise, moment) << moment.toString();
    EXPECT_GE(pass->set, moment) << moment.toString();
  }
  // Guards against an empty test: if nearly all of the 168 hours were skipped, the checks in the
  // loop would prove little.
  EXPECT_GT(upHours, 30);
}

TEST_F(MoonUpIntervalTest, WhileTheMoonIsDownThePassOfTheDayIsShown) {
  for (int hour = 0; hour < 7 * 24; hour += 3) {
    const DateTime moment = DateTime::local(2025, 6, 1, hour);
    if (moonAltitudeAtMoment(moment, kLatitude, kLongitude) > -0.5) continue;
    const std::optional<MoonUpInterval> pass = selectMoonUpInterval(moment, kLatitude, kLongitude);
    ASSERT_TRUE(pass.has_value());
    const bool rises = sameCalendarDay(pass->rise, moment);
    const bool sets = sameCalendarDay(pass->set, moment);
    // Three outcomes are allowed while the Moon is down: a pass that rises that day, one that sets
    // that day, or, failing both, one that rises later.
    EXPECT_TRUE(rises || sets || pass->rise > moment) << moment.toString();
  }
}

// The counter of selections is not reset between tests, so only its growth since the first call is
// compared. 10:04 falls in the same five minutes as 10:00 and reuses the choice; 10:05 starts the
// next five and selects again.
TEST_F(MoonUpIntervalTest, TheSlotKeepsItsChoiceWithinFiveMinutesAndPerZoneState) {
  const DateTime first = DateTime::utc(2025, 6, 3, 10, 0);
  cachedMoonUpInterval(first, kLatitude, kLongitude);
  const std::int64_t before = moonUpIntervalSelections();
  cachedMoonUpInterval(DateTime::utc(2025, 6, 3, 10, 4), kLatitude, kLongitude);
  EXPECT_EQ(moonUpIntervalSelections(), before);
  cachedMoonUpInterval(DateTime::utc(2025, 6, 3, 10, 5), kLatitude, kLongitude);
  EXPECT_EQ(moonUpIntervalSelections(), before + 1);
  // Same instant and place as the call before, but another zone moves the day boundaries, so the
  // kept choice may not be reused.
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(2));
  cachedMoonUpInterval(DateTime::utc(2025, 6, 3, 10, 5), kLatitude, kLongitude);
  EXPECT_EQ(moonUpIntervalSelections(), before + 2);
}

TEST_F(MoonUpIntervalTest, TheEntriesCarryTheirInstantAndTheMoonsAzimuth) {
  const DateTime moment = DateTime::utc(2025, 6, 3, 12);
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(3));
  const auto [rise, set] = moonEventsForDay(moment, kLatitude, kLongitude);
  ASSERT_EQ(rise.type, EventType::Moonrise);
  ASSERT_EQ(set.type, EventType::Moonset);
  // The wall clock is three hours ahead of the instant.
  EXPECT_EQ(rise.instant.millisecondsSinceEpoch() + 3 * 3600 * 1000,
            DateTime::utc(rise.time.year(), rise.time.month(), rise.time.day(), rise.time.hour(), rise.time.minute(),
                          rise.time.second(), rise.time.millisecond())
                .millisecondsSinceEpoch());
  EXPECT_EQ(eventInstant(rise), rise.instant);
  // A waxing Moon early in June rises in the north-east half of the sky and sets in the west.
  EXPECT_GT(rise.azimuth, 30);
  EXPECT_LT(rise.azimuth, 150);
  EXPECT_GT(set.azimuth, 210);
  EXPECT_LT(set.azimuth, 330);
}

// The offset of 345 minutes is 5 h 45 min, so whole-hour arithmetic would fail: 10:00:30.999 UTC
// becomes 15:45:30. The result is marked as local time although its fields belong to the display
// zone.
TEST_F(MoonUpIntervalTest, WallClockOfTheDisplayZoneDropsTheMilliseconds) {
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::minutes(345));
  const DateTime wall = selectedZoneWallClock(DateTime::utc(2025, 6, 3, 10, 0, 30, 999));
  EXPECT_EQ(wall, DateTime::local(2025, 6, 3, 15, 45, 30));
  EXPECT_FALSE(wall.isUtc());
}

}  // namespace
}  // namespace orvane::home
