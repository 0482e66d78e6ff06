/*
 * Starts the whole application in a view, accepts the privacy consent and then checks two links
 * between shared values. Setting the focal length must reach the home map camera, and setting or
 * clearing a pin must change the camera-to-scene distance. The links are tested only after the
 * home page has appeared behind the gate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QTest>

#include "common/context/camera_scene_distance.h"
#include "common/settings/camera_preferences.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "root/app_root.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start.h"

namespace orvane::root {
namespace {

using StartLinksStartupTest = orvane::testing::StartedAppTest;

// Once the home page of the running app has started, the lens tools' focal
// length and the home map camera's follow each other and the camera-to-scene
// distance follows the pins.
TEST_F(StartLinksStartupTest, TheStartedHomePageLinksTheFocalLengthsAndThePinDistance) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 900);
  view.show();
  // Several rounds are run because events can queue microtasks, and those can post further events.
  const auto settle = [&] {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  };
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  // The gate's content is the home page only after this click has been processed, hence the second
  // settle().
  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  ASSERT_NE(dynamic_cast<home::HomePage*>(gate->content()), nullptr);

  common::setFocalLengthMm(24);
  EXPECT_DOUBLE_EQ(map::homeMapCameraState().cameraFocalMm.value(), 24);

  map::cameraPinLocation().setValue(common::GeoPoint{47.0, 8.0});
  map::scenePinLocation().setValue(common::GeoPoint{47.0, 8.1});
  ASSERT_TRUE(common::cameraSceneDistance().value().has_value());
  // A tenth of a degree of longitude at latitude 47 is about 7.6 km, so the distance is in metres.
  EXPECT_GT(*common::cameraSceneDistance().value(), 7000);
  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_FALSE(common::cameraSceneDistance().value().has_value());
}

}  // namespace
}  // namespace orvane::root
