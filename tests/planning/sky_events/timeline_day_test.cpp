/*
 * Recomputes whole sun event timelines with the planning module's searches installed and checks a
 * polar and an ordinary day. The searches are process-wide hooks, so the fixture saves them before
 * each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include "common/context/sun_event_timeline.h"
#include "common/sky/timelapse_windows.h"
#include "planning/sky_events/sun_event_day_computation.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using common::EventType;
using common::SunEventTimeline;
using common::TimelineSlot;
using base::DateTime;

class TimelineDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Setting an empty computer hands back the current one, which is kept for TearDown. Both hooks
    // are cleared before the install, so the tests run on what it provides.
    previousDay = common::setSunEventDayComputer({});
    previousSearches = common::setTimelapseSearchServices({});
    installSkyEventSearches();
  }
  void TearDown() override {
    common::setSunEventDayComputer(previousDay);
    common::setTimelapseSearchServices(previousSearches);
  }

  // Makes DateTime::local mean UTC; as a member it outlasts SetUp and TearDown.
  orvane::testing::ScopedTimeZone zone{"UTC"};
  common::SunEventDayComputer previousDay;
  common::TimelapseSearchServices previousSearches;
};

TEST_F(TimelineDayTest, UnderTheMidnightSunTheTimelineHasNoSunriseOrSunset) {
  // The Sun gets no lower than about 78.2 + 23.4 - 90 = 11.6° that day.
  SunEventTimeline timeline(DateTime::local(2024, 6, 21, 12), 78.22, 15.65);  // Longyearbyen
  orvane::testing::runTask(common::recomputeSunEventTimeline(timeline, false));
  ASSERT_TRUE(timeline.computed());
  EXPECT_TRUE(timeline.sunrise().isEmpty());
  EXPECT_EQ(timeline.sunrise().time, timeline.date());
  EXPECT_TRUE(timeline.sunset().isEmpty());
  for (const common::DayEvent& event : timeline.riseSetEvents()) {
    EXPECT_TRUE(event.type == EventType::Moonrise || event.type == EventType::Moonset)
        << common::eventTypeName(event.type);
  }
  EXPECT_TRUE(timeline.nightEvents().empty());
  EXPECT_EQ(timeline.daySamples().size(), 145u * 4);
}

TEST_F(TimelineDayTest, AnOrdinaryDayHasItsEventsInOrderAndTheSunSearchIsInstalled) {
  SunEventTimeline timeline(DateTime::local(2024, 3, 20, 12), 51.4779, 0.0);  // Greenwich, equinox
  orvane::testing::runTask(common::recomputeSunEventTimeline(timeline, false));
  const std::vector<common::DayEvent>& twilight = timeline.twilightSlots();
  // Adding to i rather than subtracting from size() keeps an empty list from wrapping around.
  for (std::size_t i = 0; i + 1 < twilight.size(); ++i) {
    EXPECT_LT(twilight[i].time, twilight[i + 1].time) << common::eventTypeName(twilight[i].type);
  }
  EXPECT_NEAR(timeline.sunrise().azimuth, 90, 2) << "due east at the equinox";
  EXPECT_NEAR(timeline.sunset().azimuth, 270, 2);
  // An altitude without a slot goes to the installed Sun search.
  const DateTime fallback = DateTime::local(2024, 3, 20, 12);
  const DateTime tenDegrees = common::sunEdgeTime(timeline, true, fallback, 10);
  EXPECT_GT(tenDegrees, timeline.slot(TimelineSlot::goldenRise).time);
  // This rules out the fallback: at 12:00 the Sun stands near 38.5°, not 10°.
  EXPECT_NEAR(common::timelineSunAltitudeAt(timeline, tenDegrees), 10, 0.05);
}

}  // namespace
}  // namespace orvane::planning
