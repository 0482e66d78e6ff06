/*
 * Checks that a nudge moves the camera pin at once and that the pin stays there however the panel
 * closes, by finishing the move or by being deleted. The pin and the ModelPlacementSession, which
 * knows what is being moved, are shared state, so the fixture resets the session and puts the pin
 * at 35, 139 before each test.
 */
#include "map/selection/ui/markers/pin_move_panel.h"

#include <QPushButton>
#include <QTest>

#include "map/overlays/model_placement_session.h"
#include "map/pins/home_map_pins.h"
#include "marker_sheet_test_window.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class PinMovePanelTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    ModelPlacementSession::instance().resetForTesting();
    placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{35, 139});
  }
  void TearDown() override {
    MarkerSheetWindowTest::TearDown();
    // Lets work queued while the panel closes run before the reset, so that it cannot reach into
    // the next test.
    QTest::qWait(10);
    ModelPlacementSession::instance().resetForTesting();
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
  }
};

TEST_F(PinMovePanelTest, NudgesPlaceThePinAndDoneKeepsIt) {
  bool closed = false;
  auto* panel = new PinMovePanel(HomeMapPinKind::camera, {35, 139}, [&] { closed = true; }, window.get(), window.get());
  panel->show();
  EXPECT_TRUE(panel->isMovingThisPin());
  // Positive x moves the pin east, so the longitude rises above 139.
  panel->nudge(10, 0);
  ASSERT_TRUE(cameraPinLocation().value());
  EXPECT_GT(cameraPinLocation().value()->longitude, 139);
  snapshot(*panel, "pin_move_panel");
  orvane::testing::runTask(panel->finishPinMove());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(panel->isMovingThisPin());
  EXPECT_GT(cameraPinLocation().value()->longitude, 139);
}

TEST_F(PinMovePanelTest, ClosingWithoutDoneKeepsTheMovedPin) {
  auto* panel = new PinMovePanel(HomeMapPinKind::camera, {35, 139}, [] {}, window.get(), window.get());
  // Positive y points down the screen, which is south, so the latitude falls below 35.
  panel->nudge(0, 10);
  const auto moved = cameraPinLocation().value();
  delete panel;
  QTest::qWait(10);
  EXPECT_FALSE(ModelPlacementSession::instance().movingId().value());
  EXPECT_EQ(cameraPinLocation().value(), moved);
  EXPECT_LT(moved->latitude, 35);
}

}  // namespace
}  // namespace orvane::map
