/*
 * Takes the dialog that moves the camera pin to the device's location from opening to its answer.
 * Each test starts the coroutine, lets the dialog appear, clicks a button and only then runs the
 * task to its end, since the task waits for that click. The fixture supplies the device position
 * and records camera moves instead of performing them.
 */
#include "map/selection/ui/camera/use_current_location.h"

#include <QPushButton>

#include "common/context/location_service.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/map_view_fixture.h"
#include "map/state/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class UseCurrentLocationTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    auto& service = common::LocationService::instance();
    // The service is shared, so its position is kept here and put back in TearDown.
    saved = {service.deviceLatitude, service.deviceLongitude};
    service.deviceLatitude = 45.9;
    service.deviceLongitude = 6.9;
    homeMapCamera().setCameraMover([this](const HomeMapCamera::CameraMove& m) { moves.push_back(m); });
  }
  void TearDown() override {
    // A dialog left open by a failed test is closed first, while the test's position and camera
    // mover are still in place.
    common::dismissAllPopups();
    settle();
    auto& service = common::LocationService::instance();
    service.deviceLatitude = saved.latitude;
    service.deviceLongitude = saved.longitude;
    placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
    // The mover captures the fixture and would dangle once it is gone, so an empty one replaces
    // it.
    homeMapCamera().setCameraMover({});
    HomeMapController::instance().resetForTesting();
    MapViewTest::TearDown();
  }
  common::GeoPoint saved{};
  std::vector<HomeMapCamera::CameraMove> moves;
};

TEST_F(UseCurrentLocationTest, MoveConfirmedPlacesTheCameraPinAtTheDevice) {
  auto task = useCurrentLocationForCamera(home, {});
  settle();
  auto* move = window->findChild<QPushButton*>("useCurrentLocationMove");
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("use_current_location")));
  move->click();
  orvane::testing::runTask(std::move(task));
  EXPECT_EQ(cameraPinLocation().value(), (common::GeoPoint{45.9, 6.9}));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().target, (common::GeoPoint{45.9, 6.9}));
}

TEST_F(UseCurrentLocationTest, CancelOrAPanelThatWentAwayChangesNothing) {
  auto task = useCurrentLocationForCamera(home, {});
  settle();
  window->findChild<QPushButton*>("useCurrentLocationCancel")->click();
  orvane::testing::runTask(std::move(task));
  EXPECT_FALSE(cameraPinLocation().value());

  bool shown = true;
  // The callback tells whether the panel is still there. It turns false after the dialog has
  // opened, so the answer has to be asked for after the click; one taken at the start would still
  // place the pin.
  auto gone = useCurrentLocationForCamera(home, [&] { return shown; });
  settle();
  shown = false;
  window->findChild<QPushButton*>("useCurrentLocationMove")->click();
  orvane::testing::runTask(std::move(gone));
  EXPECT_FALSE(cameraPinLocation().value());
}

}  // namespace
}  // namespace orvane::map
