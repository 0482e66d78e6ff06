/*
 * Drives the started app's home page from the privacy gate to the rail, clicking real buttons and
 * reading the results from the map's shared state. Each test finds the root, settles, accepts the
 * consent and only then reaches the page with its rail. The pin tests also wait for the map to
 * report a centre before they place anything. Pins and preferences outlive a single test, so the
 * pins are cleared before each one and the consent is removed at its end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/home_control_rail.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/shell/ui/home_side_split.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/camera/scene_pin_sheet.h"
#include "map/selection/ui/sheet_action.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start.h"

namespace orvane::root {
namespace {

// The pins are the process's: one an earlier test left standing would make
// the rail's first tap clear it instead of placing it.
class PinPlacementStartupTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    // An empty location clears the pin. The app is started first, so a pin that its start brings
    // back is cleared too.
    map::placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
    map::placeHomeMapPin(common::HomeMapPinKind::scene, std::nullopt);
  }
};

// The rail's pin buttons of the running app place a pin at the map centre
// with its marker on the map, and clear it again.
TEST_F(PinPlacementStartupTest, TheRailPlacesAndClearsTheCameraPin) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 900);
  view.show();
  common::setPlanningLocation({48.137, 11.575});
  // Five rounds, because work done in one round can queue more for the next: an event may start a
  // task whose microtask then posts another event.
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
  // What the split holds as its map is the gate; the home page is the gate's content and is asked
  // for only after the consent has been accepted.
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  auto* page = dynamic_cast<home::HomePage*>(gate->content());
  ASSERT_NE(page, nullptr);
  home::MapPresentation* presentation = page->mapPresentation();
  ASSERT_NE(presentation, nullptr);
  // The map view reports its centre once it has a size.
  ASSERT_TRUE(QTest::qWaitFor([&] { return map::homeMapCamera().currentCameraTarget().has_value(); }, 30000));

  auto* button = presentation->rail()->findChild<QAbstractButton*>(home::kRailCameraPinAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  // Fatal, as the marker and preference checks and the second click make sense only with the pin
  // standing.
  ASSERT_TRUE(map::cameraPinLocation().value());
  // The pin is checked in three places: its location, its marker among the map's items and its
  // stored latitude.
  EXPECT_TRUE(map::homeMapItems().markers().contains("home_map_pin_camera"));
  EXPECT_TRUE(platform::Preferences::instance().containsKey("PREF_HOME_MAP_CAMERA_PIN_LAT"));
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/startup_camera_pin.png"));

  // The button is looked up again, not reused: if the rail rebuilt its buttons when the pin was
  // placed, the old pointer would dangle.
  button = presentation->rail()->findChild<QAbstractButton*>(home::kRailCameraPinAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  EXPECT_FALSE(map::cameraPinLocation().value());
  EXPECT_FALSE(map::homeMapItems().markers().contains("home_map_pin_camera"));
  // The accepted consent is taken back so that the next test meets the gate again.
  platform::Preferences::instance().remove(kPrivacyAcceptedKey);
}

// With both pins placed from the rail, a tap on the scene pin shows its sheet
// at the foot of the map with the Sun and Moon size entries.
TEST_F(PinPlacementStartupTest, TheScenePinsSheetOffersTheDiscSizesOnceBothPinsStand) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 900);
  view.show();
  common::setPlanningLocation({48.137, 11.575});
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
  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  auto* page = dynamic_cast<home::HomePage*>(gate->content());
  ASSERT_NE(page, nullptr);
  home::MapPresentation* presentation = page->mapPresentation();
  ASSERT_TRUE(QTest::qWaitFor([&] { return map::homeMapCamera().currentCameraTarget().has_value(); }, 30000));

  // A failed ASSERT in here leaves only the lambda, not the test. The asserts on the pin locations
  // after the calls are what stop the test when a button is missing.
  const auto clickRail = [&](const char* anchor) {
    auto* button = presentation->rail()->findChild<QAbstractButton*>(anchor);
    ASSERT_NE(button, nullptr) << anchor;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  };
  clickRail(home::kRailCameraPinAnchor);
  ASSERT_TRUE(map::cameraPinLocation().value());
  // Kept as a copy, since it serves as the reference point while the map moves away from it.
  const common::GeoPoint camera = *map::cameraPinLocation().value();
  // The pins are placed at the map's centre, so the map has to move or both would stand on one
  // spot. From a camera at 48.137, 11.575 the new target is 48.147, 11.585, a little over a
  // kilometre further north and somewhat to the east.
  map::homeMapCamera().moveCamera({.target = common::GeoPoint{camera.latitude + 0.01, camera.longitude + 0.01}});
  // The scene pin must wait until the map reports a centre other than the camera's. The target is
  // checked for presence before it is read, as the map may have none to report.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        settle();
        return map::homeMapCamera().currentCameraTarget() && !(*map::homeMapCamera().currentCameraTarget() == camera);
      },
      30000));
  clickRail(home::kRailScenePinAnchor);
  ASSERT_TRUE(map::scenePinLocation().value());
  // Selection is a toggle. With nothing selected, the toggle below is sure to select the scene
  // pin; had placing the pin left it selected, the toggle would close its sheet instead.
  map::clearSelectedPin();
  settle();

  map::togglePinSelection(common::HomeMapPinKind::scene);  // what a tap on the scene pin does
  settle();
  auto* sheet = view.findChild<map::ScenePinSheet*>("home.selection.scene");
  ASSERT_NE(sheet, nullptr);
  std::vector<QString> labels;
  for (const map::SheetAction& action : sheet->actions()) labels.push_back(action.label);
  // Each expected label must match an action's label in full; further actions and their order do
  // not matter.
  for (const char* expected : {"Sun Size", "Moon Size", "Gain", "Distance", "Azimuth"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), QString(expected)), labels.end()) << expected;
  }
  // The page itself: the start-up splash still lies over the offscreen window.
  EXPECT_TRUE(presentation->grab().save(common::testing::snapshotDir() + "/startup_scene_pin_sheet.png"));

  // The second toggle lifts the selection before the pins it depends on are cleared.
  map::togglePinSelection(common::HomeMapPinKind::scene);
  map::placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
  map::placeHomeMapPin(common::HomeMapPinKind::scene, std::nullopt);
  settle();
  platform::Preferences::instance().remove(kPrivacyAcceptedKey);
}

// The rail's search button of the running app opens the search sheet over
// the map; typed coordinates become a row.
TEST_F(PinPlacementStartupTest, TheRailsSearchButtonOpensTheSearchSheet) {
  auto* root = view.findChild<AppRoot*>();
  ASSERT_NE(root, nullptr);
  view.resize(480, 900);
  view.show();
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
  QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  auto* page = dynamic_cast<home::HomePage*>(gate->content());
  ASSERT_NE(page, nullptr);
  auto* button = page->mapPresentation()->rail()->findChild<QAbstractButton*>(home::kRailSearchAnchor);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* sheet = view.findChild<home::HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  // Coordinates are typed, not a place name: latitude, then longitude, with a comma between.
  sheet->field()->setPlainText("46.5, 7.25");
  settle();
  // Rows may appear some time after the typing, so the app is settled again at each check, for at
  // most 30 seconds.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        settle();
        return !sheet->rows().empty();
      },
      30000));
  EXPECT_TRUE(view.grab().save(common::testing::snapshotDir() + "/startup_search_sheet.png"));
  // The sheet was opened on top of the home page, so popping the route closes it before the test
  // ends.
  root->navigator().pop();
  settle();
  platform::Preferences::instance().remove(kPrivacyAcceptedKey);
}

}  // namespace
}  // namespace orvane::root
