#include "common/sky/timelapse_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "astronomy/engine/sky_point.h"
#include "common/context/planning_test_support.h"
#include "common/settings/ephemeris_settings.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;
using base::Duration;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::ordinarySunList;

// The galactic centre every 10 minutes of a UTC day, as the day computation gives it.
std::vector<double> realCoreSamples(int year, int month, int day, double latitude, double longitude) {
  std::vector<double> samples;
  astro::SkyPoint centre = astro::galacticCenterPoint();
  for (int i = 0; i < 145; ++i) {
    const astro::AltAz core = astro::skyPointAltAzAt(centre, year, month, day, 0, i * 10, latitude, longitude, 0, 0);
    samples.insert(samples.end(), {core.altitude, core.azimuth});
  }
  return samples;
}

// Moon altitudes of the day samples from a function of the sample index.
std::vector<double> daySamplesWithMoon(const std::function<double(int)>& moonAltitude) {
  std::vector<double> samples;
  for (int i = 0; i < 145; ++i) samples.insert(samples.end(), {-30.0 + i * 0.5, 90, moonAltitude(i), 180});
  return samples;
}

class TimelapseWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EphemerisSettings::instance().resetForTesting();
    TimelapseSearchServices services;
    services.moonAltitudeCrossing = [this](int, int, int, bool, double, double, double utcOffsetHours, double) {
      ++moonSearches;
      moonSearchOffset = utcOffsetHours;
      return moonFraction;
    };
    services.skyColorForSunAltitude = [](double altitude) {
      return ArgbColor{0xFF000000u | static_cast<std::uint32_t>(std::lround(altitude + 100))};
    };
    previous = setTimelapseSearchServices(services);
  }
  void TearDown() override {
    setTimelapseSearchServices(previous);
    EphemerisSettings::instance().resetForTesting();
  }

  // Computes the timeline with the given day.
  void fill(SunEventDay day) {
    filled = std::move(day);
    orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  TimelapseSearchServices previous;
  int moonSearches = 0;
  double moonSearchOffset = 0;
  double moonFraction = -1;
  SunEventDay filled;
  FakeDayComputer days{[this](const SunEventDayRequest&, std::size_t) { return filled; }};
  SunEventTimeline timeline{DateTime::local(2024, 3, 15, 12), -30.0, 0.0, days.computer()};
};

TEST_F(TimelapseWindowsTest, ASunsetEdgeUsesTheGoldenSlotOnlyWhileGoldenHighHasItsDefault) {
  fill(dayWith(ordinarySunList()));
  const TimelapseScenarioRecord sunset{TimelapseBody::sun, false, 6, -6};
  const DateTime fallback = DateTime::local(2024, 3, 15, 12);
  EXPECT_EQ(scenarioEdgeTime(timeline, sunset, 6, fallback), timeline.slot(TimelineSlot::goldenSet).time);
  EXPECT_EQ(scenarioEdgeTime(timeline, sunset, -6, fallback), timeline.slot(TimelineSlot::civilSet).time);

  // The slots of this day are made up (golden set at 19:00); the Sun's real
  // crossing of 6 degrees at 30 south on 15 March comes about 17:35 UTC.
  setEphemerisSetting("goldenHigh", 5);
  const DateTime searched = scenarioEdgeTime(timeline, sunset, 6, fallback);
  EXPECT_NE(searched, timeline.slot(TimelineSlot::goldenSet).time) << "searched, not the slot";
  EXPECT_NEAR(timelineSunAltitudeAt(timeline, searched), 6, 0.05);
  EXPECT_LT(timelineSunAltitudeAt(timeline, searched.add(Duration::minutes(10))), 6) << "the setting crossing";
  EXPECT_EQ(scenarioEdgeTime(timeline, sunset, 70, fallback), fallback)
      << "no crossing (the Sun stays below 63 degrees that day): the fallback";
}

TEST_F(TimelapseWindowsTest, SlotsAnswerOnlyForTheirExactAltitudes) {
  fill(dayWith(ordinarySunList()));
  const struct {
    double altitude;
    bool rising;
    std::optional<EventType> type;
  } cases[] = {
      {-18, true, EventType::AstronomicalRise}, {-12, false, EventType::NauticalSet},
      {-8, true, EventType::GrayRise},          {-6, false, EventType::CivilSet},
      {-4, true, EventType::BlueRise},          {0, false, EventType::Sunset},
      {6, true, EventType::GoldenRise},         {-7, true, std::nullopt},
      {0.5, false, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<DayEvent> slot = timelineSlotForAltitude(timeline, c.rising, c.altitude);
    EXPECT_EQ(slot ? std::optional<EventType>(slot->type) : std::nullopt, c.type) << c.altitude;
  }
  setEphemerisSetting("blueLow", -9);
  EXPECT_FALSE(timelineSlotForAltitude(timeline, true, -8)) << "-8 names the gray slot only while blueLow is -8";
}

TEST_F(TimelapseWindowsTest, AMoonThatNeverCrossesGivesTheFallbackShiftedBy45Minutes) {
  SunEventDay day = dayWith(ordinarySunList(), {-1, -1});
  day.daySamples = daySamplesWithMoon([](int) { return -30.0; });
  fill(day);
  const DateTime fallback = DateTime::local(2024, 3, 15, 20);
  EXPECT_EQ(moonEdgeTime(timeline, true, fallback, 5), fallback.add(Duration::minutes(45)));
  EXPECT_EQ(moonEdgeTime(timeline, false, fallback, 5), fallback.add(Duration::minutes(-45)));
  EXPECT_EQ(moonSearches, 2);
}

TEST_F(TimelapseWindowsTest, TheMoonEdgeComesFromTheEventTheSearchOrTheSamples) {
  SunEventDay day = dayWith(ordinarySunList(), {0.25, -1});
  // The Moon climbs 1 degree per sample from −40 at midnight: it passes 0 at 06:40, 6 at 07:40.
  day.daySamples = daySamplesWithMoon([](int i) { return -40.0 + i; });
  fill(day);
  const DateTime fallback = DateTime::local(2024, 3, 15, 12);
  EXPECT_EQ(moonEdgeTime(timeline, true, fallback, 0), DateTime::local(2024, 3, 15, 6)) << "the moonrise slot";
  moonFraction = 0.3;
  EXPECT_EQ(moonEdgeTime(timeline, true, fallback, 6), DateTime::local(2024, 3, 15, 7, 12)) << "the search";
  moonFraction = -1;
  // From the moonrise at 06:00 forward through the samples: 6 degrees at 07:40.
  EXPECT_EQ(moonEdgeTime(timeline, true, fallback, 6), DateTime::local(2024, 3, 15, 7, 40));
  EXPECT_EQ(moonCrossingNear(timeline, DateTime::local(2024, 3, 15, 6), true, 6.5),
            DateTime::local(2024, 3, 15, 7, 45));
  EXPECT_FALSE(moonCrossingNear(timeline, DateTime::local(2024, 3, 15, 9), true, 6)) << "already above";
  EXPECT_FALSE(moonCrossingNear(timeline, DateTime::local(2024, 3, 15, 9), false, 6)) << "it never sets";
}

TEST_F(TimelapseWindowsTest, TheCoreWindowOpensAtItsCrossingInTheNight) {
  SunEventDay day = dayWith(ordinarySunList());
  day.coreSamples = realCoreSamples(2024, 3, 15, -30.0, 0.0);
  fill(day);
  // In mid-March the core rises late in the evening at 30 degrees south.
  const std::optional<TimeWindow> rise = coreWindow(timeline, true, 0, std::nullopt);
  ASSERT_TRUE(rise);
  EXPECT_GE(rise->start.hour(), 21);
  EXPECT_NEAR(timelineCoreAltitudeAt(timeline, rise->start), 0, 0.3);
  EXPECT_LT(timelineSunAltitudeAt(timeline, rise->start), -18);
  EXPECT_EQ(rise->end, rise->start.add(Duration::hours(2)));

  // An end altitude far above what the core reaches is clamped to 6 degrees above it.
  const double reached = std::round(timelineCoreAltitudeAt(timeline, rise->end));
  const std::optional<TimeWindow> clamped = coreWindow(timeline, true, 0, reached + 20);
  ASSERT_TRUE(clamped);
  EXPECT_NEAR(timelineCoreAltitudeAt(timeline, clamped->end), reached + 6, 0.2);
  EXPECT_GT(clamped->end, rise->end);

  // It sets around noon, in daylight: no window.
  EXPECT_FALSE(coreWindow(timeline, false, 0, std::nullopt));
}

TEST_F(TimelapseWindowsTest, CoreCrossingsInterpolateTheSamples) {
  SunEventDay day = dayWith(ordinarySunList());
  day.coreSamples.clear();
  for (int i = 0; i < 145; ++i) day.coreSamples.insert(day.coreSamples.end(), {-20.0 + i * 0.5, 120});
  fill(day);
  // 0 degrees is reached at sample 40 (06:40); 0.25 halfway to the next sample.
  EXPECT_EQ(coreCrossingTime(timeline, true, 0.25), DateTime::local(2024, 3, 15, 6, 45));
  EXPECT_FALSE(coreCrossingTime(timeline, false, 0)) << "it never sets";
  EXPECT_FALSE(coreCrossingTime(timeline, true, 80)) << "it never gets that high";
}

TEST_F(TimelapseWindowsTest, DayFractionsBecomeTimesOfTheDate) {
  EXPECT_EQ(dayFractionToTime(timeline, 0.25), DateTime::local(2024, 3, 15, 6));
  EXPECT_FALSE(dayFractionToTime(timeline, -0.001));
  EXPECT_FALSE(dayFractionToTime(timeline, std::nan("")));
}

TEST_F(TimelapseWindowsTest, DaysCountFromTheDisplayZonesMidnightAcrossItsClockChange) {
  // The device is in Los Angeles, Berlin is shown. Berlin's day of 2024-03-31
  // runs from 23:00 UTC at +1 (that is where the day's samples and fractions
  // count from) and its clocks read +2 from 01:00 UTC on. Every time found is
  // Berlin's clock at the real instant, held as a device-local date-time.
  orvane::testing::ScopedTimeZone device("America/Los_Angeles");
  testing::ScopedDisplayZone display("Europe/Berlin");
  SunEventDay day = dayWith(ordinarySunList(), {-1, -1});
  // Moon and core climb 1 degree per sample from −40 at the day's start: 0 at
  // sample 40, 05:40 UTC. The Moon turns at sample 60 and is back at 0 at
  // sample 80, 12:20 UTC.
  day.daySamples = daySamplesWithMoon([](int i) { return i <= 60 ? -40.0 + i : 80.0 - i; });
  day.coreSamples.clear();
  for (int i = 0; i < 145; ++i) day.coreSamples.insert(day.coreSamples.end(), {-40.0 + i, 120});
  filled = day;
  SunEventTimeline berlin(DateTime::local(2024, 3, 31, 12), 52.52, 13.40, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(berlin, false));
  const DateTime fallback = DateTime::local(2024, 3, 31, 12);

  moonFraction = 6 / 24.0;
  const DateTime moonSearched = moonEdgeTime(berlin, true, fallback, 3);
  EXPECT_DOUBLE_EQ(moonSearchOffset, 1) << "the offset at Berlin's midnight";
  moonFraction = -1;
  const struct {
    const char* what;
    std::optional<DateTime> found;
    DateTime expected;
  } cases[] = {
      {"fraction before the change", dayFractionToTime(berlin, 0.5 / 24), DateTime::local(2024, 3, 31, 0, 30)},
      {"fraction after the change", dayFractionToTime(berlin, 6 / 24.0), DateTime::local(2024, 3, 31, 7)},
      {"Moon search (05:00 UTC)", moonSearched, DateTime::local(2024, 3, 31, 7)},
      {"Moon samples from 06:00", moonCrossingNear(berlin, DateTime::local(2024, 3, 31, 6), true, 0.5),
       DateTime::local(2024, 3, 31, 7, 45)},
      {"Moon samples back from 16:00", moonCrossingNear(berlin, DateTime::local(2024, 3, 31, 16), false, 0.5),
       DateTime::local(2024, 3, 31, 14, 15)},
      {"Moon edge from the samples", moonEdgeTime(berlin, true, DateTime::local(2024, 3, 31, 6), 0),
       DateTime::local(2024, 3, 31, 7, 40)},
      {"core samples", coreCrossingTime(berlin, true, 0.5), DateTime::local(2024, 3, 31, 7, 45)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found ? c.found->toIso8601String() : "none", c.expected.toIso8601String()) << c.what;
  }

  // The Sun is searched in the day that starts at 23:00 UTC. In Sumatra's
  // longitude it passes 3 degrees rising at about 23:40 UTC (00:40 in Berlin,
  // before the change) and setting at about 11:20 UTC (13:20, after it).
  SunEventTimeline east(DateTime::local(2024, 3, 31, 12), 0.0, 97.5, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(east, false));
  for (const bool rising : {true, false}) {
    SCOPED_TRACE(rising ? "rising" : "setting");
    const DateTime found = sunEdgeTime(east, rising, fallback, 3);
    EXPECT_EQ(found.day(), 31);
    EXPECT_EQ(found.hour(), rising ? 0 : 13);
    EXPECT_NEAR(timelineSunAltitudeAt(east, found), 3, 0.05);
    EXPECT_EQ(timelineSunAltitudeAt(east, found.add(Duration::minutes(10))) > 3, rising);
  }
}

TEST_F(TimelapseWindowsTest, TheGradientHasAStopEvery40MinutesOrTwoNightStops) {
  const std::vector<GradientStop> night = daySkyGradient(timeline);
  ASSERT_EQ(night.size(), 2u);
  EXPECT_EQ(night[0].position, 0);
  EXPECT_EQ(night[1].position, 1);
  EXPECT_EQ(night[0].color.value, 0xFF000000u + 82) << "the colour of a Sun at −18 degrees";

  SunEventDay day = dayWith(ordinarySunList());
  day.daySamples = daySamplesWithMoon([](int) { return 0.0; });
  fill(day);
  const std::vector<GradientStop> stops = daySkyGradient(timeline);
  ASSERT_EQ(stops.size(), 37u);
  EXPECT_DOUBLE_EQ(stops[1].position, 4.0 / 144);
  EXPECT_EQ(stops[1].color.value, 0xFF000000u + 72) << "Sun altitude −28 at sample 4";
  EXPECT_EQ(stops.back().position, 1);
}

}  // namespace
}  // namespace orvane::common
