/*
 * Applies snapshots by hand and watches the ports they go out through. The port functions only
 * record what they are given, so the tests see which parts of a snapshot reach the map and the
 * camera and which are held back.
 */
#include "user_data/scene_history/scene_snapshot_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {
namespace {

TEST(SceneSnapshotStep, AppliesOnlyWhileTheHistoryIsAttached) {
  std::vector<std::optional<common::GeoPoint>> cameraTargets;
  testing::ScopedPortFill<PlanOpeningPort> port{planOpeningPort, [&](PlanOpeningPort& p) {
    p.restorePlanCamera = [&](std::optional<common::GeoPoint> target, std::optional<double>, double,
                              double) -> QCoro::Task<> {
      cameraTargets.push_back(target);
      co_return;
    };
  }};
  // Has only a map section: a snapshot need not be complete to be applied.
  const nlohmann::json snapshot = {{"map", {{"lat", 46.5}, {"lng", 8.25}, {"zoom", 12}}}};
  SceneHistory history;
  testing::runTask(applySceneSnapshot(history, snapshot));
  EXPECT_TRUE(cameraTargets.empty()) << "a detached history applies nothing";

  // Attaching with nothing to watch and no apply function is enough to let the snapshot through.
  history.attach({}, [] { return nlohmann::json::object(); }, {});
  testing::runTask(applySceneSnapshot(history, snapshot));
  ASSERT_EQ(cameraTargets.size(), 1u);
  EXPECT_EQ(cameraTargets[0], (common::GeoPoint{46.5, 8.25}));
}

TEST(SceneSnapshotStep, RestoresTheOrientationOfTheSnapshot) {
  std::vector<bool> portraits;
  // True in the snapshot arrives as portrait, false as landscape.
  testing::ScopedPortFill<PlanPinsPort> port{planPinsPort, [&](PlanPinsPort& p) {
    p.setCameraPortrait = [&](bool portrait) { portraits.push_back(portrait); };
  }};
  SceneHistory history;
  history.attach({}, [] { return nlohmann::json::object(); }, {});
  testing::runTask(applySceneSnapshot(history, {{"tools", {{"cameraOrientation", true}}}}));
  testing::runTask(applySceneSnapshot(history, {{"tools", {{"cameraOrientation", false}}}}));
  EXPECT_EQ(portraits, (std::vector<bool>{true, false}));
  // The text "portrait" is not converted, so the port is not called a third time.
  testing::runTask(applySceneSnapshot(history, {{"tools", {{"cameraOrientation", "portrait"}}}}));
  EXPECT_EQ(portraits.size(), 2u) << "an orientation that is not a boolean is left alone";
}

}  // namespace
}  // namespace orvane::user_data
