#include "common/context/sun_event_timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/context/planning_dates.h"
#include "common/context/planning_test_support.h"
#include "common/settings/ephemeris_settings.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using base::DateTime;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::ordinarySunList;

std::vector<EventType> typesOf(const auto& events) {
  std::vector<EventType> types;
  for (const auto& event : events) types.push_back(event.type);
  return types;
}

MilkyWayEventRecord milkyWayAt(int day, int hour, EventType type) {
  MilkyWayEventRecord record;
  record.type = type;
  record.time = base::WallClock{2024, 6, day, hour};
  record.altitude = 10;
  record.azimuth = 150;
  record.arcPoints.resize(10);
  return record;
}

// The timelines under test stand at this place.
constexpr double kLatitude = 48.0;
constexpr double kLongitude = 11.0;

class SunEventTimelineTest : public ::testing::Test {
 protected:
  void SetUp() override { EphemerisSettings::instance().resetForTesting(); }
  void TearDown() override { EphemerisSettings::instance().resetForTesting(); }

  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
  const DateTime date = DateTime::local(2024, 6, 1, 10);
};

TEST_F(SunEventTimelineTest, OfTwoRecomputesOnlyTheSecondIsAppliedWhateverTheOrderOfTheirResults) {
  for (const bool secondFinishesFirst : {true, false}) {
    FakeDayComputer days(
        [](const SunEventDayRequest&, std::size_t call) {
          SunEventDay day = dayWith(ordinarySunList());
          day.daySamples[0] = static_cast<double>(call);
          return day;
        },
        true);
    SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
    int notified = 0;
    auto listener = timeline.addListener([&] { ++notified; });
    QCoro::Task<> first = recomputeSunEventTimeline(timeline, true);
    ASSERT_TRUE(days.waitForCalls(1));
    QCoro::Task<> second = recomputeSunEventTimeline(timeline, true);
    ASSERT_TRUE(days.waitForCalls(2));
    if (secondFinishesFirst) {
      days.release(1);
      orvane::testing::runTask(std::move(second));
      days.release(0);
      orvane::testing::runTask(std::move(first));
    } else {
      days.release(0);
      orvane::testing::runTask(std::move(first));
      EXPECT_EQ(notified, 0);
      days.release(1);
      orvane::testing::runTask(std::move(second));
    }
    EXPECT_TRUE(timeline.computed());
    EXPECT_EQ(timeline.daySamples()[0], 1) << "the second computation's result";
    platform::drainMicrotasks();
    EXPECT_EQ(notified, 1);
  }
}

TEST_F(SunEventTimelineTest, AResultForAPlaceThatChangedMeanwhileIsDropped) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); }, true);
  SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
  int notified = 0;
  auto listener = timeline.addListener([&] { ++notified; });
  QCoro::Task<> recompute = recomputeSunEventTimeline(timeline, true);
  ASSERT_TRUE(days.waitForCalls(1));
  timeline.setLocation(48.0, 11.000001);
  days.release(0);
  orvane::testing::runTask(std::move(recompute));
  EXPECT_FALSE(timeline.computed());
  EXPECT_TRUE(timeline.daySamples().empty());
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 0);
}

TEST_F(SunEventTimelineTest, AFailingComputationLeavesTheTimelineAsItWas) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t call) -> SunEventDay {
    if (call == 1) throw std::runtime_error("day failed");
    if (call == 2) return dayWith({0.1, 0.2});  // an incomplete Sun list
    return dayWith(ordinarySunList());
  });
  SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  const DateTime sunrise = timeline.sunrise().time;

  const auto failure = orvane::testing::failureOf<std::runtime_error>(recomputeSunEventTimeline(timeline, false));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "day failed");
  const auto incomplete = orvane::testing::failureOf<std::runtime_error>(recomputeSunEventTimeline(timeline, false));
  ASSERT_TRUE(incomplete);
  EXPECT_EQ(timeline.sunrise().time, sunrise);
  EXPECT_EQ(timeline.sunrise().type, EventType::Sunrise);
}

TEST_F(SunEventTimelineTest, WithoutADayComputationTheTimelineCannotBeMade) {
  EXPECT_THROW(SunEventTimeline(date, kLatitude, kLongitude, SunEventDayComputer{}), std::invalid_argument);
}

TEST_F(SunEventTimelineTest, ADayArrivingAfterTheTimelineWentAwayIsDropped) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); }, true);
  auto timeline = std::make_unique<SunEventTimeline>(date, kLatitude, kLongitude, days.computer());
  QCoro::Task<> recompute = recomputeSunEventTimeline(*timeline, true);
  ASSERT_TRUE(days.waitForCalls(1));
  timeline.reset();
  days.release(0);
  orvane::testing::runTask(std::move(recompute));  // AddressSanitizer reports any touch of the freed timeline
}

TEST_F(SunEventTimelineTest, TheWorkerGetsTheDateTheDisplayZoneOffsetsAndTheBandLimits) {
  testing::ScopedDisplayZone display("Asia/Kathmandu");
  setEphemerisSetting("blueLow", -9);
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); });
  SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  const SunEventDayRequest request = days.request(0);
  EXPECT_EQ(request.year, 2024);
  EXPECT_EQ(request.month, 6);
  EXPECT_EQ(request.day, 1);
  EXPECT_DOUBLE_EQ(request.utcOffsetHours, 5.75);
  EXPECT_DOUBLE_EQ(request.nextDayUtcOffsetHours, 5.75);
  EXPECT_EQ(request.bandLimits, (std::array<double, 4>{-9, -4, -4, 6}));
  EXPECT_DOUBLE_EQ(request.latitude, 48.0);
  EXPECT_EQ(timeline.slot(TimelineSlot::grayRise).altitude, -9) << "band altitudes are read when applying";
}

TEST_F(SunEventTimelineTest, TheWorkerCountsEachDayFromTheDisplayZonesMidnight) {
  // The offsets are the display zone's where its own clocks show 00:00, not
  // where the device's do: Berlin's midnight is the previous afternoon in Los Angeles.
  struct Case {
    const char* device;
    const char* display;
    int month, day;
    double offset, nextDayOffset;
  };
  const Case cases[] = {
      {"America/Los_Angeles", "Europe/Berlin", 3, 30, 1, 1},  // Berlin's clocks go forward at 02:00 on the 31st
      {"America/Los_Angeles", "Europe/Berlin", 3, 31, 1, 2},
      {"America/Los_Angeles", "Europe/Berlin", 10, 27, 2, 1},
      {"Europe/Berlin", "America/Los_Angeles", 3, 10, -8, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " showing " + c.display + " on day " + std::to_string(c.day));
    orvane::testing::ScopedTimeZone device(c.device);
    testing::ScopedDisplayZone display(c.display);
    FakeDayComputer days([](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); });
    SunEventTimeline timeline(DateTime::local(2024, c.month, c.day, 12), kLatitude, kLongitude, days.computer());
    orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
    const SunEventDayRequest request = days.request(0);
    EXPECT_EQ(request.day, c.day);
    EXPECT_DOUBLE_EQ(request.utcOffsetHours, c.offset);
    EXPECT_DOUBLE_EQ(request.nextDayUtcOffsetHours, c.nextDayOffset);
  }
}

TEST_F(SunEventTimelineTest, EventTimesShowTheDisplayZonesClockAcrossItsClockChange) {
  // Berlin's day of 2024-03-31 runs from 23:00 UTC at +1, and its clocks
  // read +2 from 01:00 UTC on; the device is in Los Angeles.
  orvane::testing::ScopedTimeZone device("America/Los_Angeles");
  testing::ScopedDisplayZone display("Europe/Berlin");
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) {
    std::vector<double> next(16, -1);
    next[3] = 6 / 24.0;  // 04:00 UTC on April 1st, counted from 22:00 UTC
    SunEventDay day = dayWith(ordinarySunList(), {0.5 / 24, -1}, next);
    MilkyWayEventRecord record = milkyWayAt(31, 1, EventType::MilkyWayCenterRise);
    record.time = base::WallClock{2024, 3, 31, 1, 30};  // read at +1: 00:30 UTC
    day.milkyWayEvents = {record};
    return day;
  });
  SunEventTimeline timeline(DateTime::local(2024, 3, 31, 12), kLatitude, kLongitude, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  EXPECT_EQ(timeline.sunrise().time, DateTime::local(2024, 3, 31, 6)) << "04:00 UTC, after the change";
  EXPECT_EQ(timeline.moonrise().time, DateTime::local(2024, 3, 31, 0, 30)) << "23:30 UTC, before it";
  EXPECT_EQ(timeline.morningMilkyWayEvents().front().time, DateTime::local(2024, 3, 31, 1, 30));
  EXPECT_EQ(timeline.dayEvents().back().time, DateTime::local(2024, 4, 1, 6)) << "the next morning's civil dawn";
}

TEST_F(SunEventTimelineTest, AnEventInTheHourThatTheClocksRepeatKeepsItsInstant) {
  // On 2024-10-27 Berlin reads 02:30 twice; 3.5 hours after midnight (22:00
  // UTC) is the second time, 01:30 UTC.
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) {
    std::vector<double> sun(16, -1);
    sun[0] = 3.5 / 24;
    return dayWith(sun, {-1, -1});
  });
  SunEventTimeline timeline(DateTime::local(2024, 10, 27, 12), kLatitude, kLongitude, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  EXPECT_EQ(timeline.slot(TimelineSlot::astronomicalRise).time.millisecondsSinceEpoch(),
            DateTime::utc(2024, 10, 27, 1, 30).millisecondsSinceEpoch());
}

TEST_F(SunEventTimelineTest, AppliedDayFillsTheSlotsAndTheSortedLists) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t) {
    std::vector<double> next(16, -1);
    next[0] = 2.5 / 24;  // next astronomical dawn 02:30
    next[3] = 4 / 24.0;  // next civil dawn 04:00
    SunEventDay day = dayWith(ordinarySunList(), {21.25 / 24, -1}, next);
    day.milkyWayEvents = {milkyWayAt(1, 23, EventType::MilkyWayArchAt20),
                          milkyWayAt(1, 12, EventType::MilkyWayArchAt30),
                          milkyWayAt(1, 1, EventType::MilkyWayCenterRise)};
    day.nextDayMilkyWayEvents = {milkyWayAt(2, 1, EventType::MilkyWayVertical)};
    return day;
  });
  SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
  timeline.viewFlag().setValue(true);
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));

  EXPECT_TRUE(timeline.computed());
  EXPECT_FALSE(timeline.viewFlag().value());
  EXPECT_EQ(timeline.sunrise().time, DateTime::local(2024, 6, 1, 5));
  EXPECT_EQ(timeline.sunrise().altitude, 0);
  EXPECT_GT(timeline.sunrise().azimuth, 30) << "north-east at a June sunrise";
  EXPECT_LT(timeline.sunrise().azimuth, 80);
  EXPECT_EQ(timeline.moonrise().time, DateTime::local(2024, 6, 1, 21, 15));
  EXPECT_TRUE(timeline.moonset().isEmpty());
  EXPECT_EQ(timeline.moonset().time, timeline.date());
  EXPECT_EQ(timeline.slot(TimelineSlot::goldenRise).altitude, 6);
  EXPECT_EQ(timeline.slot(TimelineSlot::morningGolden).time, timeline.slot(TimelineSlot::blueRise).time);

  EXPECT_EQ(typesOf(timeline.twilightSlots()),
            (std::vector<EventType>{EventType::AstronomicalRise, EventType::NauticalRise, EventType::GrayRise,
                                    EventType::CivilRise, EventType::BlueRise, EventType::Sunrise,
                                    EventType::GoldenRise, EventType::GoldenSet, EventType::Sunset, EventType::BlueSet,
                                    EventType::CivilSet, EventType::GraySet, EventType::NauticalSet,
                                    EventType::AstronomicalSet}));
  EXPECT_EQ(typesOf(timeline.riseSetEvents()), (std::vector<EventType>{EventType::CivilRise, EventType::Sunrise,
                                                                       EventType::Sunset, EventType::CivilSet,
                                                                       EventType::Moonrise}));
  const std::vector<DayEvent>& dayEvents = timeline.dayEvents();
  EXPECT_EQ(typesOf(dayEvents),
            (std::vector<EventType>{EventType::GrayRise, EventType::BlueRise, EventType::Sunrise,
                                    EventType::GoldenRise, EventType::GoldenSet, EventType::Sunset, EventType::BlueSet,
                                    EventType::GraySet, EventType::Moonrise, EventType::GrayRise}));
  EXPECT_EQ(dayEvents.back().time, DateTime::local(2024, 6, 2, 4)) << "the next morning's civil dawn";
  EXPECT_EQ(dayEvents.back().altitude, -6);

  EXPECT_EQ(typesOf(timeline.morningMilkyWayEvents()),
            (std::vector<EventType>{EventType::MilkyWayCenterRise, EventType::AstronomicalRise}));
  EXPECT_EQ(typesOf(timeline.eveningMilkyWayEvents()),
            (std::vector<EventType>{EventType::AstronomicalSet, EventType::MilkyWayArchAt20}));
  EXPECT_EQ(timeline.eveningMilkyWayEvents()[0].arcPoints.size(), 10u) << "markers carry the arc at their time";
  EXPECT_EQ(typesOf(timeline.nightEvents()),
            (std::vector<EventType>{EventType::MilkyWayCenterRise, EventType::AstronomicalRise,
                                    EventType::AstronomicalSet, EventType::MilkyWayArchAt20,
                                    EventType::MilkyWayVertical, EventType::AstronomicalRise}));
  EXPECT_EQ(timeline.nightEvents().back().time, DateTime::local(2024, 6, 2, 2, 30));
}

TEST_F(SunEventTimelineTest, APolarDayHasNoSunEventsAndAShortSunListNoGoldenEdges) {
  FakeDayComputer days([](const SunEventDayRequest&, std::size_t call) {
    if (call == 0) return dayWith(std::vector<double>(16, -1));
    std::vector<double> fourteen = ordinarySunList();
    fourteen.resize(14);
    return dayWith(fourteen);
  });
  SunEventTimeline timeline(date, kLatitude, kLongitude, days.computer());
  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  EXPECT_TRUE(timeline.sunrise().isEmpty());
  EXPECT_EQ(timeline.sunrise().time, timeline.date());
  EXPECT_TRUE(timeline.sunset().isEmpty());
  EXPECT_EQ(typesOf(timeline.riseSetEvents()), (std::vector<EventType>{EventType::Moonrise, EventType::Moonset}));
  EXPECT_EQ(typesOf(timeline.dayEvents()), (std::vector<EventType>{EventType::Moonrise, EventType::Moonset}))
      << "no next-morning event without a next civil dawn";
  EXPECT_TRUE(timeline.nightEvents().empty());

  orvane::testing::runTask(recomputeSunEventTimeline(timeline, false));
  EXPECT_FALSE(timeline.sunrise().isEmpty());
  EXPECT_TRUE(timeline.slot(TimelineSlot::morningGolden).isEmpty());
  EXPECT_TRUE(timeline.slot(TimelineSlot::eveningGolden).isEmpty());
}

TEST_F(SunEventTimelineTest, SetTimelineDateChangesOnlyForAnotherDisplayDay) {
  SunEventTimeline timeline(date, kLatitude, kLongitude);
  EXPECT_FALSE(setTimelineDate(timeline, DateTime::local(2024, 6, 1, 23, 30)));
  EXPECT_EQ(timeline.date(), DateTime::local(2024, 6, 1, 10));
  EXPECT_TRUE(setTimelineDate(timeline, DateTime::local(2024, 6, 2, 0, 15, 0, 250, 999)));
  EXPECT_EQ(timeline.date(), DateTime::local(2024, 6, 2, 0, 15, 0, 250));
  {
    // 23:30 in Berlin is already the next day in Kathmandu.
    testing::ScopedDisplayZone display("Asia/Kathmandu");
    EXPECT_TRUE(setTimelineDate(timeline, DateTime::local(2024, 6, 2, 23, 30)));
    EXPECT_EQ(timeline.date(), DateTime::local(2024, 6, 3, 3, 15));
  }
}

}  // namespace
}  // namespace orvane::common
