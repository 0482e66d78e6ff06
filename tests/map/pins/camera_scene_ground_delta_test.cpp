/*
 * Checks the camera pin's ground minus the scene pin's ground, which refreshCameraSceneGroundDelta
 * works out through a lookup coroutine and publishes in a shared value. A ground set on a pin goes
 * before the terrain, and a missing ground or scene pin empties the result. The last test covers
 * the actions offered for a measured length, one of which sets the subject height.
 */
#include "map/pins/camera_scene_ground_delta.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <map>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/measure_result_actions.h"
#include "map/state/home_map_camera_loading.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

const GeoPoint kCamera{47.0, 8.0};
const GeoPoint kScene{47.1, 8.1};

class CameraSceneGroundDeltaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map::resetHomeMapCameraStateForTesting();
    cameraGroundElevationOverride().setValue(std::nullopt);
    cameraMarkerLink().setValue(std::nullopt);
    cameraSceneGroundDelta().setValue(std::nullopt);
    cameraPinLocation().setValue(kCamera);
    scenePinLocation().setValue(kScene);
  }
  void TearDown() override { map::resetHomeMapCameraStateForTesting(); }

  // Answers the terrain of the two pins from a table.
  GroundLookup table(std::map<double, double> byLatitude) {
    // The closure holds its own copy of the table and the coroutine reads it through the closure,
    // which must therefore live until the task ends. A latitude missing from the table gives no
    // elevation.
    return [byLatitude](GeoPoint at) -> QCoro::Task<std::optional<double>> {
      const auto found = byLatitude.find(at.latitude);
      co_return found == byLatitude.end() ? std::nullopt : std::optional<double>(found->second);
    };
  }
};

TEST_F(CameraSceneGroundDeltaTest, EachGroundIsThePinsOwnElseTheTerrain) {
  testing::runTask(refreshCameraSceneGroundDelta(table({{47.0, 500}, {47.1, 420}})));
  EXPECT_EQ(cameraSceneGroundDelta().value(), 80);
  // Both pins now have a ground of their own, so 530 - 400 = 130 comes out although the table is
  // empty.
  cameraGroundElevationOverride().setValue(530);
  storeSceneGroundElevation(400);
  testing::runTask(refreshCameraSceneGroundDelta(table({})));
  EXPECT_EQ(cameraSceneGroundDelta().value(), 130);
  storeSceneGroundElevation(std::nullopt);
  testing::runTask(refreshCameraSceneGroundDelta(table({})));
  EXPECT_EQ(cameraSceneGroundDelta().value(), std::nullopt) << "the scene's ground is missing";
  scenePinLocation().setValue(std::nullopt);
  // A leftover value, so that the empty result below proves the refresh clears it.
  cameraSceneGroundDelta().setValue(1);
  testing::runTask(refreshCameraSceneGroundDelta(table({{47.0, 500}})));
  EXPECT_EQ(cameraSceneGroundDelta().value(), std::nullopt);
}

TEST_F(CameraSceneGroundDeltaTest, AnOvertakenRefreshPublishesNothing) {
  platform::Completer<void> slow;
  GroundLookup waiting = [&slow](GeoPoint) -> QCoro::Task<std::optional<double>> {
    co_await slow;
    co_return 999.0;
  };
  auto first = refreshCameraSceneGroundDelta(waiting);
  // Runs to its end while the first refresh still waits on slow. Had the first published
  // afterwards, 999 - 999 = 0 would have replaced 500 - 420 = 80.
  testing::runTask(refreshCameraSceneGroundDelta(table({{47.0, 500}, {47.1, 420}})));
  slow.complete();
  testing::runTask(std::move(first));
  EXPECT_EQ(cameraSceneGroundDelta().value(), 80);
}

TEST_F(CameraSceneGroundDeltaTest, AMeasuredSubjectHeightIsClampedButShownAsMeasured) {
  QWidget window;
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  const auto actions = measureResultActions(&window, 12000);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].label, "Set as Subject Height");
  // Stores 10000, the upper limit of the subject height, in place of the measured 12000.
  actions[0].run();
  EXPECT_EQ(sceneHeight().value(), 10000);
  scenePinLocation().setValue(std::nullopt);
  EXPECT_EQ(measureResultActions(&window, 5).size(), 1u) << "no subject height without a scene";
}

}  // namespace
}  // namespace orvane::map
