/*
 * Checks how the cache finds the ground under the scene pin and measures the scene height from it.
 * Moving the pin starts a lookup, which asks the terrain grid first if that port is filled and
 * then the providers; its answer is used only if the pin has not moved on. Until an answer is
 * there, the plan gets the values as entered. The tests fill the ports with lookups they control
 * and run the event loop to let answers through. A last test clears a track corridor from the map.
 */
#include "map/overlays/helpers/scene_ground_cache.h"

#include <gtest/gtest.h>

#include "map/overlays/helpers/ports.h"
#include "map/overlays/helpers/track_corridor.h"
#include "platform/core/completer.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class SceneGroundCacheTest : public ::testing::Test {
 protected:
  SceneGroundCacheTest() {
    state.sceneHeightM.setValue(5);
    state.sceneGroundElevationM.setValue(120);
  }
  map::HomeMapCameraState state;
  // Holds one entry for each lookup, in order, with the completer its coroutine waits on, so a
  // test decides when and in which order lookups are answered.
  std::vector<std::pair<common::GeoPoint, platform::Completer<std::optional<double>>>> asked;
  // The filled port appends to `asked` through `this`, so this member has to come after it and be
  // destroyed first.
  testing::ScopedPortFill<SceneGroundLookupPort> fill{sceneGroundLookupPort, [this](SceneGroundLookupPort& port) {
    port.sceneGroundLookup = [this](common::GeoPoint p) -> QCoro::Task<std::optional<double>> {
      platform::Completer<std::optional<double>> answer;
      // The stored copy and the local completer share one result, which is how completing the copy
      // wakes the coroutine below.
      asked.emplace_back(p, answer);
      co_return co_await answer;
    };
  }};
};

TEST_F(SceneGroundCacheTest, HeightIsRebasedOnTheGroundFoundUnderThePin) {
  SceneGroundCache cache(state);
  state.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  EXPECT_EQ(cache.sceneValuesForPlan(), (ScenePlanValues{5, 120})) << "nothing looked up yet";
  ASSERT_EQ(asked.size(), 1u);
  asked[0].second.complete(100.0);
  testing::runLoopUntil([&] { return cache.lookedUpGround().has_value(); }, std::chrono::seconds(30));
  // The top of the scene stays at 5 + 120 = 125 m, which is 25 m above the ground of 100 m that
  // was found. The entered ground is then left out.
  EXPECT_EQ(cache.sceneValuesForPlan(), (ScenePlanValues{25, std::nullopt}));
  EXPECT_EQ(asked.size(), 1u) << "the same point is not looked up again";
}

TEST_F(SceneGroundCacheTest, AMoveWhileALookupRunsDropsItsAnswer) {
  SceneGroundCache cache(state);
  state.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  // Asking again for a point whose lookup is still running must not start another; otherwise three
  // lookups would be counted below.
  cache.refreshSceneGroundCache();
  state.scenePinPoint.setValue(common::GeoPoint{46.6, 7.9});
  ASSERT_EQ(asked.size(), 2u) << "the cache follows the pin";
  asked[0].second.complete(100.0);
  // The condition is never true, so the loop runs for the full 20 ms and the outdated answer gets
  // its chance to arrive.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_FALSE(cache.lookedUpGround());
  asked[1].second.complete(130.0);
  testing::runLoopUntil([&] { return cache.lookedUpGround().has_value(); }, std::chrono::seconds(30));
  // The second answer puts the ground 5 m above the scene's top, 5 + 120 - 130 = -5, so the height
  // is held at 0.
  EXPECT_EQ(cache.sceneValuesForPlan(), (ScenePlanValues{0, std::nullopt}));
}

// The terrain grid is asked first; the providers only when it gives nothing.
class SceneGroundProbeTest : public ::testing::Test {
 protected:
  enum class Grid { answers, gives_none, fails, hangs };
  SceneGroundProbeTest() {
    state.sceneHeightM.setValue(5);
    state.sceneGroundElevationM.setValue(100);
  }
  ~SceneGroundProbeTest() override {
    // The lookup given up on still runs; it ends here.
    if (!hang.isCompleted()) hang.complete();
    // Gives the resumed lookup time to finish while the fixture's members still exist.
    testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(10));
  }
  // Its values live in its own frame: the lookup given up on outlives the port.
  static QCoro::Task<std::optional<double>> gridAnswer(Grid grid, platform::Completer<void> hang) {
    // An exception thrown in a coroutine is kept in its task and comes out where the task is
    // awaited, so this acts as a failed lookup and not as a failed call.
    if (grid == Grid::fails) throw std::runtime_error("no tiles");
    if (grid == Grid::hangs) co_await hang;
    co_return grid == Grid::answers ? std::optional<double>(103) : std::nullopt;
  }
  std::optional<double> probe(Grid grid) {
    // The limit of 50 ms keeps the hanging case short, and it appears again in the log text that
    // is checked below.
    SceneGroundCache cache(state, std::chrono::milliseconds(50));
    testing::ScopedPortFill<SceneGroundLookupPort> fill{sceneGroundLookupPort, [&](SceneGroundLookupPort& port) {
      port.groundElevationLookup = [&, grid](double, double) {
        ++gridAsked;
        return gridAnswer(grid, hang);
      };
      port.sceneGroundLookup = [&](common::GeoPoint) -> QCoro::Task<std::optional<double>> {
        ++providersAsked;
        co_return 110.0;
      };
    }};
    // The longitude grows with the number of grid lookups, so a later probe in the same test moves
    // the pin to a new point: 7.9 at first, 8.9 after one lookup.
    state.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9 + gridAsked});
    cache.refreshSceneGroundCache();
    // The loop stops as soon as a ground is known, whether it came from the grid or from the
    // providers.
    testing::runLoopUntil([&] { return cache.lookedUpGround().has_value(); }, std::chrono::seconds(30));
    lastValues = cache.sceneValuesForPlan();
    return cache.lookedUpGround();
  }
  map::HomeMapCameraState state;
  platform::Completer<void> hang;
  int gridAsked = 0;
  int providersAsked = 0;
  ScenePlanValues lastValues;
};

TEST_F(SceneGroundProbeTest, TheGridAnswerIsKeptAndTheProvidersAreLeftAlone) {
  EXPECT_EQ(probe(Grid::answers), 103.0);
  EXPECT_EQ(providersAsked, 0);
  EXPECT_EQ(lastValues, (ScenePlanValues{2, std::nullopt})) << "5 m + 100 m entered - 103 m probed";
}

TEST_F(SceneGroundProbeTest, WithoutAGridAnswerTheProvidersAnswer) {
  testing::LogCapture log;
  // No value, an exception and a timeout must all lead to exactly one provider call. Each run ends
  // at 5 + 100 - 110 = -5, held at 0.
  for (const Grid grid : {Grid::gives_none, Grid::fails, Grid::hangs}) {
    const int before = providersAsked;
    EXPECT_EQ(probe(grid), 110.0);
    EXPECT_EQ(providersAsked, before + 1);
    EXPECT_EQ(lastValues, (ScenePlanValues{0, std::nullopt})) << "a rebased height below 0 is stored as 0";
  }
  // Both failures are logged and go no further, so the plan still gets its values from the
  // providers.
  EXPECT_TRUE(log.contains("[plan] scene ground probe failed: no tiles"));
  EXPECT_TRUE(log.contains("[plan] scene ground probe failed: Timed out after 50 ms"));
}

TEST(TrackCorridor, ClearingTakesTheOwnerOffTheMap) {
  HomeMapController controller;
  controller.items().setOverlayShapes(kTrackCorridorOwner, {MapPolyline{.id = "side", .points = {{1, 1}, {2, 2}}}}, {});
  // Both sides and the track id are filled in beforehand, so the checks can tell a full reset from
  // one that only takes the shapes off the map.
  TrackCorridor corridor{{{1, 1}}, {{2, 2}}, "t1"};
  clearTrackCorridor(corridor, controller);
  EXPECT_FALSE(controller.items().overlayShapes().contains(kTrackCorridorOwner));
  EXPECT_TRUE(corridor.leftSide.empty());
  EXPECT_TRUE(corridor.rightSide.empty());
  EXPECT_FALSE(corridor.targetTrackId);
}

}  // namespace
}  // namespace orvane::map
