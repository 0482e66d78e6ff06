#include <gtest/gtest.h>

#include <cstdlib>

#include "common/context/planning_test_support.h"
#include "common/context/sun_event_timeline.h"
#include "common/sky/timelapse_windows.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;

// The timeline with the sky computation of its days, as the planning context runs it.
class TimelineDayTest : public ::testing::Test {
 protected:
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

TEST_F(TimelineDayTest, UnderTheMidnightSunTheTimelineHasNoSunriseOrSunset) {
  SunEventTimeline timeline(DateTime::local(2024, 6, 21, 12), 78.22, 15.65);  // Longyearbyen
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  ASSERT_TRUE(timeline.computed());
  EXPECT_TRUE(timeline.sunrise().isEmpty());
  EXPECT_EQ(timeline.sunrise().time, timeline.date());
  EXPECT_TRUE(timeline.sunset().isEmpty());
  for (const DayEvent& event : timeline.riseSetEvents()) {
    EXPECT_TRUE(event.type == EventType::Moonrise || event.type == EventType::Moonset) << eventTypeName(event.type);
  }
  EXPECT_TRUE(timeline.nightEvents().empty());
  EXPECT_EQ(timeline.daySamples().size(), 145u * 4);
}

TEST_F(TimelineDayTest, AnOrdinaryDayHasItsEventsInOrderAndTheSunSearchFindsOtherAltitudes) {
  SunEventTimeline timeline(DateTime::local(2024, 3, 20, 12), 51.4779, 0.0);  // Greenwich, equinox
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  const std::vector<DayEvent>& twilight = timeline.twilightSlots();
  for (std::size_t i = 0; i + 1 < twilight.size(); ++i) {
    EXPECT_LT(twilight[i].time, twilight[i + 1].time) << eventTypeName(twilight[i].type);
  }
  EXPECT_NEAR(timeline.sunrise().azimuth, 90, 2) << "due east at the equinox";
  EXPECT_NEAR(timeline.sunset().azimuth, 270, 2);
  // An altitude without a slot goes to the Sun search of the date.
  const DateTime fallback = DateTime::local(2024, 3, 20, 12);
  const DateTime tenDegrees = sunEdgeTime(timeline, true, fallback, 10);
  EXPECT_GT(tenDegrees, timeline.slot(TimelineSlot::goldenRise).time);
  EXPECT_NEAR(timelineSunAltitudeAt(timeline, tenDegrees), 10, 0.05);
}

TEST_F(TimelineDayTest, ShownInAnotherZoneTheDayHasTheAlmanacTimesOfThatZone) {
  // Berlin on the day its clocks go forward, shown in Berlin's zone on a
  // device in Los Angeles. Reference, in UTC: ERFA (IAU 2006/2000A
  // precession-nutation, EPV00) for the Sun's centre 34' below the horizon
  // (standard refraction at rising and setting) and geometric -6 degrees for
  // civil twilight. Berlin shows UTC + 2 at all four.
  orvane::testing::ScopedTimeZone device("America/Los_Angeles");
  testing::ScopedDisplayZone display("Europe/Berlin");
  SunEventTimeline timeline(DateTime::local(2024, 3, 31, 12), 52.52, 13.405);
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  struct Almanac {
    TimelineSlot slot;
    int hour, minute, second;
  };
  const Almanac almanac[] = {{TimelineSlot::civilRise, 6, 7, 36},
                             {TimelineSlot::sunrise, 6, 44, 1},
                             {TimelineSlot::sunset, 19, 37, 51},
                             {TimelineSlot::civilSet, 20, 14, 25}};
  // Sunrise and sunset are those of the standard formula, for the Sun's upper
  // limb at zenith distance 90.833: at this latitude about 107 s before the
  // centre's rising and after its setting.
  for (const Almanac& a : almanac) {
    const DayEvent& event = timeline.slot(a.slot);
    const bool upperLimb = a.slot == TimelineSlot::sunrise || a.slot == TimelineSlot::sunset;
    const int limbSeconds = upperLimb ? (a.slot == TimelineSlot::sunrise ? -107 : 107) : 0;
    const DateTime expected = DateTime::local(2024, 3, 31, a.hour, a.minute, a.second + limbSeconds);
    EXPECT_LE(std::abs(event.time.difference(expected).inSeconds()), 60)
        << eventTypeName(event.type) << " at " << event.time.toIso8601String();
  }
  // The azimuths at the limb's times: the Sun moves about 0.2 degrees of
  // azimuth per minute there.
  EXPECT_NEAR(timeline.sunrise().azimuth, 81.76, 0.1);
  EXPECT_NEAR(timeline.sunset().azimuth, 278.58, 0.1);
  // Each sample is read at the offset of its own clock reading: 12:00 on
  // Berlin's clocks is 10:00 UTC after the change, when the Sun stood at 39.75
  // (39.77 with refraction); 13:00 is 11:00 UTC, 41.887 with refraction.
  EXPECT_NEAR(timeline.daySamples()[72 * 4], 39.77, 0.02);
  EXPECT_NEAR(timeline.daySamples()[78 * 4], 41.887, 0.02);
}

}  // namespace
}  // namespace orvane::common
