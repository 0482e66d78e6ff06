/*
 * Checks that the port filled by registerRail() reports the map camera's state and its changes.
 * The test attaches a fixed-size view to the shared HomeMapController, moves the camera through
 * the controller, and reads the result back through the port. The controller outlives the test, so
 * it is reset at both ends, and the view is detached before it goes out of scope.
 */
#include "home/rail/rail_registration.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <optional>

#include "home/rail/ports.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"

namespace orvane::root {
namespace {

// A map view of a fixed size that stays where it is put.
class StillMapView : public QWidget, public map::MapEngineView {
 public:
  // Matches the target and zoom the test gives the camera, so the snapshot reads the same from
  // either source.
  std::optional<common::GeoPoint> cameraTarget() const override { return common::GeoPoint{46.5, 8.0}; }
  std::optional<double> cameraZoom() const override { return 12; }
  void moveCamera(const map::HomeMapCamera::CameraMove&) override {}
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override {
    co_return std::nullopt;
  }
  void resetCameraOrientation() override {}
};

TEST(HomeRailMapInstall, TheRailSeesTheAttachedMapViewAndHearsItTurn) {
  orvane::testing::ScopedPortFill<home::HomeRailPort> rail(home::homeRailPort, [](home::HomeRailPort&) {});
  home::registerRail();
  const home::HomeRailPort& port = home::homeRailPort.get();
  map::HomeMapController& controller = map::HomeMapController::instance();
  controller.resetForTesting();
  EXPECT_EQ(port.mapView(), std::nullopt) << "no map view attached";

  int heard = 0;
  // Counts through a reference to heard, which is declared first and so outlives the handle.
  platform::ListenerHandle listening = port.mapChanges()->addListener([&heard] { ++heard; });
  StillMapView view;
  view.resize(640, 400);
  controller.camera().attachMapView(view);
  controller.camera().setCameraZoom(12);
  controller.camera().setCameraTarget(common::GeoPoint{46.5, 8.0});
  controller.camera().publishCameraOrientation(30, 10);
  // Pending microtasks run before the count is read; the lower bound of 1 leaves open how many
  // camera calls notify.
  platform::drainMicrotasks();
  EXPECT_GE(heard, 1) << "the turn is heard";

  const std::optional<common::MapViewSnapshot> seen = port.mapView();
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->centre, (common::GeoPoint{46.5, 8.0}));
  EXPECT_EQ(seen->zoom, 12);
  EXPECT_EQ(seen->width, 640);
  EXPECT_EQ(seen->height, 400);
  EXPECT_EQ(seen->bearingDegrees, 30);
  EXPECT_EQ(seen->tiltDegrees, 10);

  controller.camera().detachMapView(view);
  EXPECT_EQ(port.mapView(), std::nullopt);
  controller.resetForTesting();
}

}  // namespace
}  // namespace orvane::root
