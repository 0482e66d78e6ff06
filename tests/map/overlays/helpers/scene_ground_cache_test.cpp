#include "map/overlays/helpers/scene_ground_cache.h"

#include <gtest/gtest.h>

#include "map/overlays/helpers/ports.h"
#include "map/overlays/helpers/track_corridor.h"
#include "platform/core/completer.h"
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
  user_data::HomeMapCameraState state;
  std::vector<std::pair<common::GeoPoint, platform::Completer<std::optional<double>>>> asked;
  testing::ScopedPortFill<SceneGroundLookupPort> fill{sceneGroundLookupPort, [this](SceneGroundLookupPort& port) {
    port.sceneGroundLookup = [this](common::GeoPoint p) -> QCoro::Task<std::optional<double>> {
      platform::Completer<std::optional<double>> answer;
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
  EXPECT_EQ(cache.sceneValuesForPlan(), (ScenePlanValues{25, std::nullopt}));
  EXPECT_EQ(asked.size(), 1u) << "the same point is not looked up again";
}

TEST_F(SceneGroundCacheTest, AMoveWhileALookupRunsDropsItsAnswer) {
  SceneGroundCache cache(state);
  state.scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  cache.refreshSceneGroundCache();
  state.scenePinPoint.setValue(common::GeoPoint{46.6, 7.9});
  ASSERT_EQ(asked.size(), 2u) << "the cache follows the pin";
  asked[0].second.complete(100.0);
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
  EXPECT_FALSE(cache.lookedUpGround());
  asked[1].second.complete(130.0);
  testing::runLoopUntil([&] { return cache.lookedUpGround().has_value(); }, std::chrono::seconds(30));
  EXPECT_EQ(cache.sceneValuesForPlan(), (ScenePlanValues{0, std::nullopt}));
}

TEST(TrackCorridor, ClearingTakesTheOwnerOffTheMap) {
  HomeMapController controller;
  controller.items().setOverlayShapes(kTrackCorridorOwner, {MapPolyline{.id = "side", .points = {{1, 1}, {2, 2}}}}, {});
  TrackCorridor corridor{{{1, 1}}, {{2, 2}}, "t1"};
  clearTrackCorridor(corridor, controller);
  EXPECT_FALSE(controller.items().overlayShapes().contains(kTrackCorridorOwner));
  EXPECT_TRUE(corridor.leftSide.empty());
  EXPECT_TRUE(corridor.rightSide.empty());
  EXPECT_FALSE(corridor.targetTrackId);
}

}  // namespace
}  // namespace orvane::map
