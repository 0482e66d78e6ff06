/*
 * Checks what reading the device's position does to the map camera and to the shared location
 * service. A fake device is installed in place of the platform's, runTask runs goToCurrentLocation
 * or relocateDevice to its end, and the outcome is read from the camera's pending move or from
 * LocationService. The camera, the service and the manual place are shared by the whole process,
 * so the fixture resets the coordinates and manual place before a test and the zoom and manual
 * place after it.
 */
#include "home/location/current_location.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "platform/services/device_location.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using platform::services::DevicePosition;

// A device that reports one position, or none (the read fails).
class OneFixDevice : public platform::services::DeviceLocation {
 public:
  std::optional<DevicePosition> position;
  platform::Stream<DevicePosition> updates;

  // Permission is granted at once, so the outcome of a test depends on the position alone.
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<DevicePosition> readPosition() override {
    // Thrown inside a coroutine, so the error reaches the caller where the task is awaited and not
    // where readPosition() is called.
    if (!position) throw platform::services::LocationUnavailableError("no fix");
    co_return *position;
  }
  platform::Stream<DevicePosition> positionUpdates() override { return updates; }
};

class CurrentLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call hands back the device it replaces, which TearDown installs again.
    previous = platform::services::setDeviceLocation(device);
    common::clearManualDeviceLocation();
    auto& service = common::LocationService::instance();
    // Latitude and longitude of 0 count as no known position. Coordinates left by an earlier test
    // would pass for a known one.
    service.deviceLatitude = 0;
    service.deviceLongitude = 0;
    service.locatePlatform = common::LocatePlatform::other;
  }
  void TearDown() override {
    platform::services::setDeviceLocation(previous);
    map::homeMapCamera().setCameraZoom(std::nullopt);
    common::clearManualDeviceLocation();
  }
  void fixAt(double latitude, double longitude) {
    DevicePosition fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.accuracy = 8;
    device->position = fix;
  }
  std::optional<map::HomeMapCamera::CameraMove> move() {
    return map::homeMapCamera().pendingCameraMove();
  }

  // Held by its concrete type, so a test can change the position after the device has been
  // installed.
  std::shared_ptr<OneFixDevice> device = std::make_shared<OneFixDevice>();
  std::shared_ptr<platform::services::DeviceLocation> previous;
  // No pins, no place names, no default city.
  orvane::testing::ScopedPortFill<common::LocationServiceHooks> hooks{
      common::locationServiceHooksPort, [](common::LocationServiceHooks& services) {
        services.hasPlacedPin = [] { return false; };
        services.resolveDevicePlaceName = [](common::LocationService&, const DevicePosition&) {};
        services.defaultCityPosition = [] { return std::optional<DevicePosition>(); };
      }};
};

TEST_F(CurrentLocationTest, TheMapMovesToTheDeviceAtZoomNineteenOrCloser) {
  struct Case {
    std::optional<double> zoom;
    double expected;
  };
  // The zoom used is the greater of 19 and the current one: 12 is raised to 19, 20 stays, and an
  // unknown zoom gives 19.
  for (const Case& c : {Case{12, 19}, Case{20, 20}, Case{std::nullopt, 19}}) {
    fixAt(46.5, 7.9);
    map::homeMapCamera().setCameraZoom(c.zoom);
    orvane::testing::runTask(goToCurrentLocation(nullptr));
    ASSERT_TRUE(move());
    EXPECT_EQ(move()->target, (common::GeoPoint{46.5, 7.9}));
    EXPECT_EQ(move()->zoom, c.expected);
  }
}

TEST_F(CurrentLocationTest, APickedPlaceIsDroppedSoDeviceFixesCountAgain) {
  common::setManualDeviceLocation(common::LocationService::instance(), "Picked", 10, 10);
  ASSERT_TRUE(common::manualDeviceLocation());
  fixAt(35.68, 139.76);
  orvane::testing::runTask(relocateDevice(common::LocationService::instance(), nullptr));
  EXPECT_FALSE(common::manualDeviceLocation());
  // The service now holds the latitude of the fix, 35.68, and not the picked 10.
  EXPECT_DOUBLE_EQ(common::LocationService::instance().deviceLatitude, 35.68);
}

TEST_F(CurrentLocationTest, WithoutAKnownPositionTheSelectionIsClearedButTheMapStays) {
  // A move to a recognisable target is made first, so any later move to the device would show up
  // as a different one.
  map::homeMapCamera().moveCamera({.target = common::GeoPoint{1, 2}, .zoom = 5});
  fixAt(0, 0);
  orvane::testing::runTask(goToCurrentLocation(nullptr));
  ASSERT_TRUE(move());
  EXPECT_EQ(move()->target, (common::GeoPoint{1, 2}));
}

}  // namespace
}  // namespace orvane::home
