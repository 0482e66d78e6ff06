/*
 * Checks how MultiDaySequenceState turns a body, a range, a step and a time of day into dates and
 * sky positions. restore() loads the choices from the "md." keys of Preferences, and the choose
 * methods write theirs back under the current body. The queries take the planning time and use it
 * where no date or time was chosen. Preferences are shared by the process, so the fixture clears
 * them before and after each test.
 */
#include "planning/exposure/multi_day_sequence_state.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

class MultiDaySequenceStateTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Preferences::instance().clear(); }
  void TearDown() override { platform::Preferences::instance().clear(); }
  // Must stand before planning_, because a local DateTime depends on the zone in force and members
  // are built in this order.
  orvane::testing::ScopedTimeZone zone_{"Europe/Berlin"};
  const base::DateTime planning_ = base::DateTime::local(2026, 3, 21, 21, 30);
};

TEST_F(MultiDaySequenceStateTest, AFirstStartFollowsTheSunForAYearAtTenEveryWeek) {
  MultiDaySequenceState state;
  state.restore();
  EXPECT_EQ(state.body(), SequenceBody::sun);
  EXPECT_TRUE(state.showDateLabels());
  EXPECT_EQ(state.sequenceStartDateTime(planning_), base::DateTime::local(2026, 3, 21, 10, 0));
  // The range counts both ends: 365 days from 21 March 2026 finish on 20 March 2027.
  EXPECT_EQ(state.sequenceEndDate(planning_), base::DateTime::local(2027, 3, 20));
  // Weekly steps at day 0, 7, ... 364 give 52 + 1 positions.
  EXPECT_EQ(state.positions(planning_, 48.1, 11.6).size(), 53u);

  // The Moon: 30 days, every day, at the planning time's clock time.
  state.chooseBody(SequenceBody::moon);
  EXPECT_EQ(platform::Preferences::instance().getInt("md.body"), 1);
  EXPECT_EQ(state.rangeDays(), 30);
  EXPECT_EQ(state.stepDays(), 1);
  EXPECT_EQ(state.sequenceStartDateTime(planning_), base::DateTime::local(2026, 3, 21, 21, 30));
  EXPECT_EQ(state.positions(planning_, 48.1, 11.6).size(), 30u);
}

TEST_F(MultiDaySequenceStateTest, EachBodyKeepsItsOwnStoredChoices) {
  auto& prefs = platform::Preferences::instance();
  prefs.setInt("md.body", 2);
  prefs.setString("md.planet", "Mars");
  prefs.setInt("md.labels", 0);
  prefs.setInt("md.planet.range", 15);
  // Minutes after midnight: 425 = 7 × 60 + 5, read back below as 7:05.
  prefs.setInt("md.planet.time", 425);
  prefs.setInt("md.sun.time", -1);
  MultiDaySequenceState state;
  state.restore();
  EXPECT_EQ(state.body(), SequenceBody::planet);
  EXPECT_EQ(state.planetName(), "Mars");
  EXPECT_FALSE(state.showDateLabels());
  EXPECT_EQ(state.rangeDays(), 15);
  EXPECT_EQ(state.sequenceTimeOfDay(planning_), (std::pair{7, 5}));
  state.toggleDateLabels();
  EXPECT_EQ(prefs.getInt("md.labels"), 1);

  state.chooseStep(3);
  EXPECT_EQ(prefs.getInt("md.planet.step"), 3);
  state.chooseTimeOfDay(7, 5);
  EXPECT_EQ(prefs.getInt("md.planet.time"), 425);
  state.chooseBody(SequenceBody::sun);
  EXPECT_EQ(state.sequenceTimeOfDay(planning_), (std::pair{21, 30})) << "a stored -1 means the planning time";
  // The step of 3 was stored for the planet only, so the Sun still has its default of a week.
  EXPECT_EQ(state.stepDays(), 7);

  prefs.setInt("md.body", 7);
  MultiDaySequenceState other;
  other.restore();
  EXPECT_EQ(other.body(), SequenceBody::sun) << "a body index outside 0 .. 3 is ignored";
}

TEST_F(MultiDaySequenceStateTest, DatesRangesAndTheHostsStartDate) {
  MultiDaySequenceState state;
  state.restore();
  state.chooseStartDate(base::DateTime::local(2026, 6, 1, 15, 0));
  // The 15:00 of the chosen date is dropped; the time of day is a separate choice.
  EXPECT_EQ(state.sequenceStartDate(planning_), base::DateTime::local(2026, 6, 1));
  EXPECT_EQ(state.sequenceEndDate(planning_), base::DateTime::local(2027, 5, 31)) << "the range stays";
  state.chooseEndDate(base::DateTime::local(2026, 5, 1));
  // An end before the start is pulled up to the start, which leaves a range of one day rather than
  // a negative one.
  EXPECT_EQ(state.sequenceEndDate(planning_), base::DateTime::local(2026, 6, 1)) << "an end before the start";
  EXPECT_EQ(state.rangeDays(), 1);
  EXPECT_EQ(platform::Preferences::instance().getInt("md.sun.range"), 1);
  // Across the change to summer time a span still counts whole days.
  state.chooseStartDate(base::DateTime::local(2026, 3, 1));
  state.chooseEndDate(base::DateTime::local(2026, 4, 1));
  // 31 days apart plus one for counting both ends. The clock change makes the span 743 hours, and
  // whole days cut from that would be 30, one too few.
  EXPECT_EQ(state.rangeDays(), 32);
  state.chooseRange(7);
  EXPECT_EQ(state.sequenceEndDate(planning_), base::DateTime::local(2026, 3, 7));

  MultiDaySequenceState hosted;
  // The host's date and range win over what the choices above left in Preferences; 3 days from 12
  // August end on the 14th.
  hosted.restore(base::DateTime::local(2026, 8, 12, 23, 0), 3);
  EXPECT_EQ(hosted.sequenceStartDate(planning_), base::DateTime::local(2026, 8, 12));
  EXPECT_EQ(hosted.sequenceEndDate(planning_), base::DateTime::local(2026, 8, 14));
}

TEST_F(MultiDaySequenceStateTest, ACometWithoutAChosenNameHasNoPositions) {
  MultiDaySequenceState state;
  state.restore();
  state.chooseBody(SequenceBody::comet);
  const auto sampler = [](const base::DateTime& t, double, double) { return std::optional(DayPosition{t, 1, 2}); };
  // The sampler answers for every date, so the empty result comes from the missing name alone.
  EXPECT_TRUE(state.positions(planning_, 48.1, 11.6, sampler).empty());
  platform::Preferences::instance().setString("md.comet", "C/2025 A1");
  // The name was written straight to Preferences, so a new state has to restore it.
  MultiDaySequenceState chosen;
  chosen.restore();
  EXPECT_EQ(chosen.positions(planning_, 48.1, 11.6, sampler).size(), 30u);
}

}  // namespace
}  // namespace orvane::planning
