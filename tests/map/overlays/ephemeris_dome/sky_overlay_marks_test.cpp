// The Sun and Moon paths, shadow directions, night shade and core arc of the
// home map's sky dome, on a raster home map (snapshots under ui_snapshots).
#include <QTest>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/overlays/ephemeris_dome/home_sky_overlay_state.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/overlays/raster_home_map_fixture.h"
#include "map/painters/core/sky_overlay_shade.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

// Computes the Sun and Moon for one local minute at the place and publishes them to the planning
// context's shared positions. The microtask queue is drained before returning, so that work queued
// by the publication has run when the test reads the scene.
void placeSky(double latitude, double longitude, int year, int month, int day, int hour, int minute) {
  astro::sky::SkyBodyRequest request;
  request.wallClock = base::WallClock{year, month, day, hour, minute};
  request.latitude = latitude;
  request.longitude = longitude;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(),
                                astro::sky::computeSkyBodyPositions(request), true);
  platform::drainMicrotasks();
}

// Computes the planning day's timeline at the place, as the planning context would.
void placeDay(double latitude, double longitude, int year, int month, int day) {
  // The timeline belongs to the planning context singleton, so the place and date set here outlive
  // the call. Both must be set before the recomputation, which is handed nothing but the timeline
  // and a flag. The recomputation is a task: runTask drives it to its end, and the drain then runs
  // what it queued.
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  timeline.setLocation(latitude, longitude);
  common::setTimelineDate(timeline, base::DateTime::local(year, month, day, 12));
  orvane::testing::runTask(common::recomputeSunEventTimeline(timeline, true));
  platform::drainMicrotasks();
}

// An event at a full hour of 29 July 2026. Rise and set built here share that one date, so a
// smaller hour for the set means a set before the rise, not one on the next morning.
common::DayEvent eventAt(common::EventType type, int hour) {
  return {type, base::DateTime::local(2026, 7, 29, hour), 0, 0};
}

// Takes one state through no window, an unusable window and a usable one. moonPathKey shows which
// source was chosen, and it also decides whether the segments are computed again.
TEST(HomeSkyOverlayState, TheMoonPathFollowsItsWindowOrItsDay) {
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  HomeSkyOverlayState state;
  moonPathSegments(state, timeline);
  EXPECT_NE(state.moonPathKey.find("|day:"), std::string::npos) << "no window: the day";
  const std::string dayKey = state.moonPathKey;
  EXPECT_FALSE(state.moonPathSegments.empty()) << "the Moon is up some time of every day";

  // Rising at 20:00 and setting at 06:00 of the same date puts the set 14 hours before the rise,
  // so the path falls back to the day and the key stays as it was.
  state.moonWindow = std::pair{eventAt(common::EventType::Moonrise, 20), eventAt(common::EventType::Moonset, 6)};
  moonPathSegments(state, timeline);
  EXPECT_EQ(state.moonPathKey, dayKey) << "a set before the rise is no window";

  // From 06:00 to 16:00 the window runs forward for ten hours and replaces the day as the source
  // of the path.
  state.moonWindow = std::pair{eventAt(common::EventType::Moonrise, 6), eventAt(common::EventType::Moonset, 16)};
  moonPathSegments(state, timeline);
  // The window's instants name the path.
  const auto ms = [](const common::DayEvent& event) {
    // The event holds display wall-clock time; the key holds engine instants in milliseconds, so
    // the expected text needs the same conversion.
    return std::to_string(common::displayWallClockToEngine(event.time).millisecondsSinceEpoch());
  };
  EXPECT_EQ(state.moonPathKey.find("|day:"), std::string::npos);
  EXPECT_NE(state.moonPathKey.find("|" + ms(state.moonWindow->first) + "|" + ms(state.moonWindow->second)),
            std::string::npos);
  EXPECT_FALSE(state.moonPathSegments.empty());

  // The same key computes nothing again.
  state.moonPathSegments.clear();
  // The segments are emptied by hand while the key stays. A second computation would fill them
  // again, so an empty list shows that the call returned on the equal key.
  moonPathSegments(state, timeline);
  EXPECT_TRUE(state.moonPathSegments.empty());
}

TEST(HomeSkyOverlayState, TheSunPathIsSplitOncePerPublishedDayPath) {
  auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  HomeSkyOverlayState state;
  sunPathSegments(state, timeline);
  EXPECT_EQ(state.sunDayPathGeneration, timeline.generation());
  // One made-up segment of two points replaces the result. The state already holds the timeline's
  // generation, so the next call must leave the list alone.
  state.sunPathSegments = {{{1, 2}, {3, 4}}};
  sunPathSegments(state, timeline);
  EXPECT_EQ(state.sunPathSegments.size(), 1u) << "the same day path is not split again";
}

// Shows the sky dome on the raster home map. The timeline outlives each test, so its place is
// saved in SetUp and put back in TearDown.
class SkyOverlayMarksTest : public testing_support::RasterHomeMapTest {
 protected:
  void SetUp() override {
    RasterHomeMapTest::SetUp();
    auto& timeline = common::PlanningContext::instance().sunEventTimeline();
    savedPlace = {timeline.latitude(), timeline.longitude()};
  }
  void TearDown() override {
    common::PlanningContext::instance().sunEventTimeline().setLocation(savedPlace.first, savedPlace.second);
    RasterHomeMapTest::TearDown();
  }
  std::pair<double, double> savedPlace;
  EphemerisDomeOverlay& dome() { return map->layer<HomeMapSkyLayers>()->dome(); }
  // Dereferences the painter, so a test first has to assert that the dome has one.
  const PinSkyScene& scene() { return dome().painter()->scene(); }
};

TEST_F(SkyOverlayMarksTest, ByDayTheSunThrowsItsShadowAndThePathsShow) {
  setLayerFlag(homeMapLayerFlags().sunMoonPaths, true);
  showMap();
  placeDay(46.0, 7.5, 2026, 7, 29);
  placeSky(46.0, 7.5, 2026, 7, 29, 8, 0);
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  // The shadow needs a Sun above the horizon. This is asserted first, so that a wrong position
  // fails here and not as a missing marker.
  ASSERT_GT(numbers.sunAltitude, 0);
  ASSERT_TRUE(dome().painter());
  ASSERT_FALSE(scene().shadowMarkers.empty());
  EXPECT_FALSE(scene().shadowMarkers[0].isMoon);
  // The shadow points away from the Sun: half a turn is added without wrapping at 360, and the
  // altitude changes its sign. A Sun at azimuth 90 and altitude 20 gives 270 and -20.
  EXPECT_DOUBLE_EQ(scene().shadowMarkers[0].azimuth, numbers.sunAzimuth + 180);
  EXPECT_DOUBLE_EQ(scene().shadowMarkers[0].altitude, -numbers.sunAltitude);
  EXPECT_EQ(scene().nightShade, 0);
  EXPECT_TRUE(scene().coreArc.empty()) << "no core arc by day";
  ASSERT_TRUE(scene().paths);
  EXPECT_FALSE(scene().paths->sunSegments.empty());
  EXPECT_FALSE(scene().paths->moonSegments.empty());
  snapshot("sky_overlay_day");

  // The Sun switch off takes its shadow away.
  setLayerFlag(homeMapLayerFlags().sun, false);
  EXPECT_TRUE(dome().painter()->scene().shadowMarkers.empty());
}

TEST_F(SkyOverlayMarksTest, AtNightTheShadeTheCoreArcAndTheFullMoonsShadowShow) {
  setLayerFlag(homeMapLayerFlags().dayNight, true);
  setLayerFlag(homeMapLayerFlags().sunMoonPaths, true);
  showMap();
  placeDay(46.0, 7.5, 2026, 7, 29);
  // The full Moon of 29 July 2026, before local midnight.
  placeSky(46.0, 7.5, 2026, 7, 29, 21, 30);
  const auto& positions = common::PlanningContext::instance().skyBodyPositions();
  const auto& numbers = positions.numbers();
  // These three conditions set the scene: the Sun is more than 18 degrees down, past the end of
  // astronomical twilight, and the Moon is up and at least half lit. Without them the expected
  // shade and Moon shadow would not follow.
  ASSERT_LT(numbers.sunAltitude, -18);
  ASSERT_GT(numbers.moonAltitude, 0);
  ASSERT_GE(positions.moonIllumination(), 50);
  ASSERT_TRUE(dome().painter());
  EXPECT_EQ(scene().nightShade, 204);
  // Exactly one marker: the Sun is below the horizon and throws no shadow, which leaves the
  // Moon's.
  ASSERT_EQ(scene().shadowMarkers.size(), 1u);
  EXPECT_TRUE(scene().shadowMarkers[0].isMoon);
  const auto& timeline = common::PlanningContext::instance().sunEventTimeline();
  ASSERT_FALSE(timeline.coreSamples().empty());
  EXPECT_EQ(scene().coreArc.size(), 3u) << "the core rises, culminates and sets over the day";
  // The arc depends on the night shade as well as on the samples, so the expected arc is built
  // with the same 204 that the scene reports.
  EXPECT_EQ(scene().coreArc, milkyWayCoreArc(204, timeline.coreSamples()));
  snapshot("sky_overlay_night");

  // Without the day-night switch the sky is not shaded.
  setLayerFlag(homeMapLayerFlags().dayNight, false);
  EXPECT_EQ(dome().painter()->scene().nightShade, 0);
  snapshot("sky_overlay_night_unshaded");
}

}  // namespace
}  // namespace orvane::map
