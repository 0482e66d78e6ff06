#include "user_data/plan_saving/save_plan_panel_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "platform/core/async.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/plan_saving/ports.h"

namespace orvane::user_data {
namespace {

using base::DateTime;
using common::DayEvent;
using common::EventType;
using common::GeoPoint;
using common::NamedMarkerDistance;
using testing::runTask;
using Names = std::vector<NamedMarkerDistance>;

// A builder whose days hold the given events, each placed on the day it
// falls in; records the days asked for.
DayEventSource builderOf(std::vector<DayEvent> events, std::vector<int>* askedDays) {
  return [events, askedDays](DateTime day) -> QCoro::Task<std::vector<DayEvent>> {
    askedDays->push_back(day.day());
    std::vector<DayEvent> ofDay;
    for (const auto& e : events) {
      if (e.time.day() == day.day()) ofDay.push_back(e);
    }
    co_return ofDay;
  };
}

TEST(SkyEventsNearTime, KeepsEventsWithinHalfAnHourAcrossMidnightClosestFirst) {
  const DateTime time = DateTime::utc(2026, 3, 1, 0, 10);
  const std::vector<DayEvent> events{
      {EventType::AstronomicalSet, DateTime::utc(2026, 2, 28, 23, 40)},  // 30 min before: kept
      {EventType::NauticalSet, DateTime::utc(2026, 2, 28, 23, 39)},      // 31 min before: dropped
      {EventType::MilkyWayCenterRise, DateTime::utc(2026, 3, 1, 0, 16)},
      {EventType::Moonrise, DateTime::utc(2026, 3, 1, 0, 5)},
      {EventType::Sunrise, DateTime::utc(2026, 3, 1, 6, 0)},
  };
  std::vector<int> asked;
  const auto near = runTask(skyEventsNearTimeWith(builderOf(events, &asked), time));
  EXPECT_EQ(asked, (std::vector<int>{28, 1, 2}));
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0].type, EventType::Moonrise);
  EXPECT_EQ(near[1].type, EventType::MilkyWayCenterRise);
  EXPECT_EQ(near[2].type, EventType::AstronomicalSet);
}

TEST(SkyEventsNearTime, AnswersAtMostSixAndNothingOnFailure) {
  const DateTime time = DateTime::utc(2026, 6, 10, 21, 0);
  std::vector<DayEvent> many;
  for (int minute = 0; minute < 10; ++minute) many.push_back({EventType::BlueSet, DateTime::utc(2026, 6, 10, 21, minute)});
  std::vector<int> asked;
  const auto near = runTask(skyEventsNearTimeWith(builderOf(many, &asked), time));
  ASSERT_EQ(near.size(), 6u);
  EXPECT_EQ(near.back().time.minute(), 5);

  const DayEventSource failing = [](DateTime) -> QCoro::Task<std::vector<DayEvent>> {
    throw std::runtime_error("engine unavailable");
    co_return std::vector<DayEvent>{};
  };
  EXPECT_TRUE(runTask(skyEventsNearTimeWith(failing, time)).empty());
}

TEST(SkyEventsNearTime, TheTimelineBuilderFindsTheSunsetAtItsPlace) {
  testing::ScopedTimeZone zone("UTC");
  // Greenwich, 21 June 2026: sunset near 20:21 UTC.
  const auto near = runTask(skyEventsNearTime(DateTime::local(2026, 6, 21, 20, 20), 51.4769, 0.0));
  const bool hasSunset =
      std::any_of(near.begin(), near.end(), [](const DayEvent& e) { return e.type == EventType::Sunset; });
  EXPECT_TRUE(hasSunset);
}

PlaceNameSources sourcesOf(Names local, Names online) {
  return {.local = [local](GeoPoint, bool) -> QCoro::Task<Names> { co_return local; },
          .online = [online](GeoPoint, bool) -> QCoro::Task<Names> { co_return online; }};
}

TEST(NearbyPlaceNames, MergesByDistanceWithoutRepeatsUpToFour) {
  const auto names = runTask(nearbyPlaceNamesWith(
      sourcesOf({{"Hut", 40}, {"chapel", 10}, {"Bridge", 300}}, {{"Chapel", 5}, {"Lake", 90}, {"Peak", 200}}),
      GeoPoint{46, 7}, false, std::chrono::milliseconds(3000)));
  EXPECT_EQ(names, (std::vector<std::string>{"Chapel", "Hut", "Lake", "Peak"}));
}

TEST(NearbyPlaceNames, ASlowOrFailingSourceCountsAsNoNames) {
  PlaceNameSources sources{
      .local = [](GeoPoint, bool) -> QCoro::Task<Names> {
        co_await platform::delay(std::chrono::milliseconds(200));
        co_return Names{{"Late", 1}};
      },
      .online = [](GeoPoint, bool cameraSide) -> QCoro::Task<Names> {
        if (cameraSide) throw std::runtime_error("backend unreachable");
        co_return Names{{"Online", 3}};
      }};
  EXPECT_EQ(runTask(nearbyPlaceNamesWith(sources, GeoPoint{46, 7}, false, std::chrono::milliseconds(50))),
            (std::vector<std::string>{"Online"}));
  EXPECT_TRUE(runTask(nearbyPlaceNamesWith(sources, GeoPoint{46, 7}, true, std::chrono::milliseconds(50))).empty());
  // The dropped slow answers still arrive; let them end before the test does.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(400));
}

TEST(DefaultPlanDescription, JoinsFocalLengthPhrasesAndCameraThenSceneNames) {
  testing::ScopedPortFill<HomeMapCameraValuesPort> cameraValues{
      homeMapCameraValuesPort, [](HomeMapCameraValuesPort& p) { p = map::homeMapCameraValuesServices(); }};
  auto& camera = map::homeMapCameraState();
  camera.cameraFocalMm.setValue(85);
  camera.cameraPinPoint.setValue(GeoPoint{46, 7});
  camera.scenePinPoint.setValue(GeoPoint{46.1, 7.1});
  testing::ScopedPortFill port(planDescriptionPort, [](PlanDescriptionPort& p) {
    p.lightPhrase = [] { return std::string("Blue hour"); };
    p.weatherPhrase = [] { return std::optional<std::string>(" "); };
  });
  const PlaceNameSources sources{
      .local = [](GeoPoint, bool cameraSide) -> QCoro::Task<Names> {
        co_return cameraSide ? Names{{"Riffelsee", 20}} : Names{{"Matterhorn", 50}, {"blue HOUR", 60}};
      },
      .online = [](GeoPoint, bool) -> QCoro::Task<Names> { co_return Names{}; }};
  EXPECT_EQ(runTask(defaultPlanDescriptionWith(sources)), "85mm, Blue hour, Riffelsee, Matterhorn");

  camera.cameraPinPoint.setValue(std::nullopt);
  camera.scenePinPoint.setValue(std::nullopt);
  testing::ScopedPortFill empty(planDescriptionPort, [](PlanDescriptionPort& p) { p = {}; });
  EXPECT_EQ(runTask(defaultPlanDescriptionWith(sources)), "85mm");
  camera.cameraFocalMm.setValue(35);
}

}  // namespace
}  // namespace orvane::user_data
