/*
 * Tests helpers behind the home page separately: the drag that turns the sky view camera, the
 * filters for sky events and place names near a shot, the planning section lookup and the reset of
 * the planning time. The filters and the drag are fed plain values, the name lookup is a coroutine
 * that runTask runs to its end, and the reset acts on the shared planning context and a port
 * filled for that test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/context/planning_context.h"
#include "home/callbacks/home_actions.h"
#include "home/callbacks/ports.h"
#include "home/callbacks/shot_suggestions.h"
#include "home/callbacks/sky_view_camera.h"
#include "home/callbacks/sky_view_drag.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

// Each update counts from the start point and the starting angles, not from the update before. 100
// px to the right gives 340 + 35 = 375, which wraps to 15, and 100 px to the left gives 340 - 35 =
// 305.
TEST(SkyViewDragTest, ADragTurnsTheCameraFromWhereItStarted) {
  SkyViewCamera camera;
  camera.azimuth = 340;
  camera.pitch = 10;
  SkyViewDrag drag(camera);
  drag.update({500, 500});
  EXPECT_EQ(camera.azimuth, 340) << "nothing before a start";
  drag.start({200, 100}, base::DateTime::utc(2026, 3, 1));
  drag.update({300, 100});
  EXPECT_NEAR(camera.azimuth, 15, 1e-9) << "100 px right: 35 degrees, past north";
  drag.update({100, 100});
  EXPECT_NEAR(camera.azimuth, 305, 1e-9);
  // Pitch moves a quarter of a degree per pixel: 1000 px down would be 10 - 250 = -240 and is held
  // at -89. The next update, 40 px above the start, gives 10 + 10 = 20, so the limit leaves no
  // trace.
  drag.update({200, 1100});
  EXPECT_EQ(camera.pitch, -89) << "1000 px down stops at the limit";
  drag.update({200, 60});
  EXPECT_NEAR(camera.pitch, 20, 1e-9);
}

TEST(ShotSuggestionsTest, SkyEventsWithinHalfAnHourCountNearestFirst) {
  const base::DateTime shot = base::DateTime::utc(2026, 7, 4, 21, 0);
  const auto event = [&](common::EventType type, base::Duration offset) {
    return common::DayEvent{.type = type, .time = shot.add(offset)};
  };
  const std::vector<common::DayEvent> events = {
      event(common::EventType::Sunset, base::Duration::minutes(-30)),
      event(common::EventType::Moonrise, base::Duration::minutes(30) + base::Duration::seconds(1)),
      event(common::EventType::GoldenSet, base::Duration::minutes(5)),
      event(common::EventType::None, base::Duration::minutes(1)),
      event(common::EventType::BlueSet, base::Duration::minutes(30)),
  };
  // Distance counts in both directions, so Sunset and BlueSet tie at 30 minutes and keep their
  // order in the list. Moonrise misses by one second, and None is left out although it is the
  // closest in time.
  const std::vector<common::DayEvent> near = skyEventsNearShot(events, shot);
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0].type, common::EventType::GoldenSet);
  EXPECT_EQ(near[1].type, common::EventType::Sunset) << "exactly 30 minutes still counts";
  EXPECT_EQ(near[2].type, common::EventType::BlueSet);
}

TEST(ShotSuggestionsTest, NamesFartherThanAKilometreAreDropped) {
  const common::GeoPoint shot{46.0, 8.0};
  // 0.009° of latitude is about 1001 m.
  const std::vector<NearbyName> names = {{"Pier", {46.0045, 8.0}}, {"Ridge", {46.009, 8.0}}, {"Chapel", shot}};
  // Pier is about 500 m away and Chapel is at the shot itself, yet Pier comes first: the filter
  // keeps the input order and does not sort by distance.
  const std::vector<NearbyName> near = namesNearShot(names, shot);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0].name, "Pier");
  EXPECT_EQ(near[1].name, "Chapel");

  const auto failing = []() -> QCoro::Task<std::vector<NearbyName>> {
    throw std::runtime_error("geocoder unreachable");
    // Never reached, but the co_return makes this lambda a coroutine, so the exception comes out
    // when the task is awaited and not at the call. The lookup turns it into an empty list.
    co_return std::vector<NearbyName>{};
  };
  EXPECT_TRUE(orvane::testing::runTask(lookupNamesNearShot(failing(), shot)).empty());
  const auto answering = [&]() -> QCoro::Task<std::vector<NearbyName>> { co_return names; };
  EXPECT_EQ(orvane::testing::runTask(lookupNamesNearShot(answering(), shot)).size(), 2u);
}

TEST(HomeActionsTest, PlanningSectionsByIndex) {
  const std::optional<std::string> expected[] = {"planning.astro", "planning.timelapse", "planning.alignment",
                                                 "planning.aerospace", "planning.weather", std::nullopt};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(planningSectionIdAt(i), expected[i]) << i;
  EXPECT_EQ(planningSectionIdAt(-1), std::nullopt);
}

TEST(HomeActionsTest, TheResetReturnsThePlanningTimeToNowAndStartsTheTicker) {
  int tickers = 0;
  // The fill is limited to this test because its callback refers to the local counter.
  testing::ScopedPortFill<HomeCallbacksPort> port(homeCallbacksPort,
                                                  [&](HomeCallbacksPort& services) { services.startSecondTicker = [&] { ++tickers; }; });
  auto& context = common::PlanningContext::instance();
  // Applying a time pins the shared clock, which gives the reset something to undo.
  context.applyPlanningTime(base::DateTime::utc(2030, 1, 1));
  ASSERT_TRUE(context.clock().isPinned());
  resetPlanningTimeToNow();
  EXPECT_FALSE(context.clock().isPinned());
  EXPECT_FALSE(context.clock().pinnedTime());
  EXPECT_EQ(tickers, 1);
}

}  // namespace
}  // namespace orvane::home
