/*
 * Checks the helpers that work from a placed pin: where its menu is anchored on screen, centring
 * the map on it, and whether the camera height counts as off its surface. Pins, camera and heights
 * are shared state, so the fixture resets them on both sides of a test. The anchor needs both a
 * pin and a screen point query, and the first test takes away one and then the other.
 */
#include "map/pins/pin_shortcuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_controller.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// A map view that shows every point at the same place.
class FixedView : public MapEngineView {
 public:
  std::optional<GeoPoint> cameraTarget() const override { return GeoPoint{45, 6}; }
  std::optional<double> cameraZoom() const override { return 10; }
  void moveCamera(const HomeMapCamera::CameraMove& move) override { moves.push_back(move); }
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(GeoPoint) override {
    co_return common::PlanePoint{200, 100};
  }
  void resetCameraOrientation() override {}
  std::vector<HomeMapCamera::CameraMove> moves;
};

class PinShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override {
    // The view is a fixture member, so the shared camera must let go of it before the fixture is
    // destroyed.
    homeMapCamera().detachMapView(view);
    reset();
  }
  static void reset() {
    HomeMapController::instance().resetForTesting();
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
    map::resetHomeMapCameraStateForTesting();
  }
  FixedView view;
};

TEST_F(PinShortcutsTest, TheMenuAnchorAndTheCentringFollowThePin) {
  homeMapCamera().attachMapView(view);
  homeMapCamera().setScreenPointQuery(
      [](GeoPoint) -> QCoro::Task<std::optional<common::PlanePoint>> { co_return common::PlanePoint{200, 100}; });
  EXPECT_FALSE(orvane::testing::runTask(pinMenuAnchor(HomeMapPinKind::scene))) << "no point";
  centreMapOnPin(HomeMapPinKind::scene);
  EXPECT_TRUE(view.moves.empty());

  placeHomeMapPin(HomeMapPinKind::scene, GeoPoint{46.2, 7.3});
  // The query answers (200, 100). The 32 px square is centred on it across, 200 - 16 = 184, and
  // starts 19 px below it, 100 + 19 = 119.
  EXPECT_EQ(orvane::testing::runTask(pinMenuAnchor(HomeMapPinKind::scene)), QRectF(184, 119, 32, 32));
  centreMapOnPin(HomeMapPinKind::scene);
  ASSERT_FALSE(view.moves.empty());
  EXPECT_EQ(view.moves.back().target, (GeoPoint{46.2, 7.3}));
  EXPECT_TRUE(view.moves.back().animate);

  // The scene pin is still placed; with the query emptied there is no way to turn its point into a
  // screen position, so no anchor comes back.
  homeMapCamera().setScreenPointQuery({});
  EXPECT_FALSE(orvane::testing::runTask(pinMenuAnchor(HomeMapPinKind::scene))) << "no map to ask";
  refreshBothPinMarkers();
}

// What counts is height minus surface, which is fine from 0 to 2 inclusive: 10 over 8.5 is 1.5 and
// on, 10 over 7.9 is 2.1 and off, 2.9 over 3 is below the surface and off.
TEST_F(PinShortcutsTest, TheCameraIsOffItsSurfaceAboveTwoMetresOrBelowIt) {
  const struct {
    double height;
    double surface;
    bool off;
  } cases[] = {{1.5, 0, false}, {2.0, 0, false}, {2.5, 0, true}, {10, 8.5, false},
               {10, 7.9, true}, {3, 3, false},   {2.9, 3, true}};
  for (const auto& c : cases) {
    cameraHeight().setValue(c.height);
    cameraSurfaceHeight().setValue(c.surface);
    EXPECT_EQ(cameraOffSurface(), c.off) << c.height << " over " << c.surface;
  }
}

}  // namespace
}  // namespace orvane::map
