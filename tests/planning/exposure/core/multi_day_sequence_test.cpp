/*
 * These tests pin down the day-by-day position list: its settings for each body, its length, its
 * clock times and its short date texts. The fixture fixes the process time zone to one with summer
 * time, because the wall-clock time kept by the list and the offset used for the Sun differ for
 * half the year. Most tests build a local start and end, pass them with a target and a step to
 * computeSequencePositions, and count the results. Both ends are inclusive, so the expected size
 * is the whole steps in the span plus one, up to a cap.
 */
#include "planning/exposure/core/multi_day_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::planning {
namespace {

// The device zone of these tests: Central Europe, with summer time.
class MultiDaySequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // The value is copied before setenv runs, since the pointer from getenv may not survive a
    // change of the same variable. An empty optional records that TZ was not set at all, so
    // TearDown can unset it again.
    oldTz_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", "Europe/Berlin", 1);
    // The C library rereads TZ here; local times depend on the zone it has loaded.
    tzset();
  }
  void TearDown() override {
    if (oldTz_) setenv("TZ", oldTz_->c_str(), 1); else unsetenv("TZ");
    tzset();
  }
  std::optional<std::string> oldTz_;
};

constexpr double kLat = 48.14;
constexpr double kLon = 11.58;

TEST_F(MultiDaySequenceTest, BodySettingsDefaultsAndStoredValues) {
  auto sun = sequenceBodySettings(SequenceBody::sun, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(sun.rangeDays, 365);
  EXPECT_EQ(sun.stepDays, 7);
  // 600 minutes after midnight is 10:00.
  EXPECT_EQ(sun.timeOfDayMinutes, 600);
  for (SequenceBody body : {SequenceBody::moon, SequenceBody::planet, SequenceBody::comet}) {
    auto s = sequenceBodySettings(body, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(s.rangeDays, 30);
    EXPECT_EQ(s.stepDays, 1);
    EXPECT_FALSE(s.timeOfDayMinutes);
  }
  // A missing time and a negative one differ: nullopt gave the Sun its default of 600 above, while
  // -1 leaves the time empty.
  sun = sequenceBodySettings(SequenceBody::sun, 15, 2, -1);
  EXPECT_EQ(sun.rangeDays, 15);
  EXPECT_EQ(sun.stepDays, 2);
  EXPECT_FALSE(sun.timeOfDayMinutes) << "a negative time means the planning time";
  EXPECT_EQ(sequenceBodySettings(SequenceBody::moon, {}, {}, 425).timeOfDayMinutes, 425);
  EXPECT_STREQ(sequenceBodyName(SequenceBody::comet), "comet");
}

TEST_F(MultiDaySequenceTest, TheSunsYearAtWeeklyStepsGivesFiftyThreePositions) {
  const auto start = base::DateTime::local(2026, 1, 1, 10, 0);
  // The day number runs past the end of January on purpose and is carried over: 364 days after
  // January 1 is December 31. 364 / 7 = 52 steps, plus the start, gives 53.
  const auto end = base::DateTime::local(2026, 1, 1 + 364, 10, 0);
  const auto positions = computeSequencePositions({}, start, end, 7, kLat, kLon);
  ASSERT_EQ(positions.size(), 53u);
  EXPECT_EQ(positions[1].time.day(), 8);
  // The Sun keeps the first day's offset: in summer time the clock reads 11:00.
  const auto& june = positions[25];
  EXPECT_EQ(june.time.hour(), 10) << "the list keeps the wall-clock time of the start";
  // Position 25 lies 175 days after the start, on June 25. The reference is worked out with the
  // fixed winter offset of 1.0 hour, although the zone is two hours ahead of UTC by then.
  const auto reference = astro::sunPositionAtCivilTime(kLat, kLon, 2026, june.time.month(), june.time.day(), 10, 0, 0,
                                                       1.0, 0);
  EXPECT_DOUBLE_EQ(june.altitude, reference.altitude);
  EXPECT_DOUBLE_EQ(june.azimuth, reference.azimuth);
  // An analemma: the Sun stands far higher at 10:00 in June than in January.
  EXPECT_GT(june.altitude, positions[0].altitude + 30);
}

TEST_F(MultiDaySequenceTest, LongSpansStopAtFourHundredPositions) {
  const auto start = base::DateTime::local(2026, 1, 1, 22, 0);
  // The span covers 1000 days, so daily steps hit the cap of 400. Weekly steps give 142 whole
  // steps plus the start, 143, and stay below it.
  const auto end = base::DateTime::local(2026, 1, 1 + 999, 22, 0);
  SequenceTarget moon{.body = SequenceBody::moon};
  EXPECT_EQ(computeSequencePositions(moon, start, end, 1, kLat, kLon).size(), 400u);
  EXPECT_EQ(computeSequencePositions(moon, start, end, 7, kLat, kLon).size(), 143u);
  // A stored step of 0 moves on by a day rather than sampling one day 400 times.
  const auto week = computeSequencePositions(moon, start, base::DateTime::local(2026, 1, 7, 22, 0), 0, kLat, kLon);
  EXPECT_EQ(week.size(), 7u);
}

TEST_F(MultiDaySequenceTest, PlanetsAndCometsWithoutPositionsGiveNone) {
  const auto start = base::DateTime::local(2026, 5, 1, 21, 0);
  const auto end = base::DateTime::local(2026, 5, 10, 21, 0);
  SequenceTarget venus{.body = SequenceBody::planet, .planetName = "Venus"};
  // May 1 to May 10 with both ends counted.
  EXPECT_EQ(computeSequencePositions(venus, start, end, 1, kLat, kLon).size(), 10u);
  SequenceTarget unknown{.body = SequenceBody::planet, .planetName = "Vulcan"};
  EXPECT_TRUE(computeSequencePositions(unknown, start, end, 1, kLat, kLon).empty());
  SequenceTarget comet{.body = SequenceBody::comet};
  EXPECT_TRUE(computeSequencePositions(comet, start, end, 1, kLat, kLon).empty());
  // A comet's position comes from this callback, and without it the list is empty. Steps of 3 days
  // from May 1 land on days 1, 4, 7 and 10.
  comet.comet = [](const base::DateTime& t, double, double) { return std::optional(DayPosition{t, 90, 10}); };
  EXPECT_EQ(computeSequencePositions(comet, start, end, 3, kLat, kLon).size(), 4u);
}

TEST_F(MultiDaySequenceTest, TextsOfTimesAndDays) {
  EXPECT_EQ(formatTimeOfDayShort(7, 5), "07:05");
  EXPECT_EQ(formatTimeOfDayShort(23, 59), "23:59");
  EXPECT_EQ(formatNumericMonthDay(base::DateTime::local(2026, 6, 1)), "6/1");
  EXPECT_EQ(formatNumericMonthDay(base::DateTime::local(2026, 12, 31)), "12/31");
}

}  // namespace
}  // namespace orvane::planning
