/*
 * Checks when the device's position appears on the map: first the filter on a local service
 * object, then the live link from the shared service to the map's shown location. In the live test
 * a change travels from the service fields through notifyChanged and the microtask queue to the
 * observable value.
 */
#include "map/selection/device_location_shown.h"

#include <gtest/gtest.h>

#include "common/context/location_service.h"
#include "map/state/home_map_items.h"
#include "platform/core/microtask_queue.h"

namespace orvane::map {
namespace {

TEST(DeviceLocationShown, OnlyARealDeviceFixIsShown) {
  struct Case {
    const char* what;
    bool hasPosition;
    bool fromDevice;
    double latitude;
    double longitude;
    bool shown;
  };
  for (const Case& c : {Case{"a device fix", true, true, 46.5, 8.1, true},
                        Case{"no position yet", false, true, 46.5, 8.1, false},
                        Case{"a fallback position", true, false, 46.5, 8.1, false},
                        Case{"the unknown (0, 0)", true, true, 0, 0, false}}) {
    // A local service keeps these cases apart from the shared instance used by the next test.
    common::LocationService service;
    service.hasDevicePosition = c.hasPosition;
    service.fixFromDevice = c.fromDevice;
    service.deviceLatitude = c.latitude;
    service.deviceLongitude = c.longitude;
    const auto shown = shownDevicePositionOf(service);
    EXPECT_EQ(shown.has_value(), c.shown) << c.what;
    if (shown) {
      EXPECT_EQ(*shown, (common::GeoPoint{c.latitude, c.longitude})) << c.what;
    }
  }
}

TEST(DeviceLocationShown, TheMapFollowsTheServiceOnceStarted) {
  common::LocationService& service = common::LocationService::instance();
  auto& shown = homeMapItems().shownDeviceLocation();
  // The service is shared by the whole process, so the flag is set explicitly before the link
  // starts.
  service.hasDevicePosition = false;
  startShowingDeviceLocation();
  startShowingDeviceLocation();  // a second start adds no second listener
  EXPECT_FALSE(shown.value());

  service.hasDevicePosition = true;
  service.fixFromDevice = true;
  service.deviceLatitude = 47.1;
  service.deviceLongitude = 9.2;
  service.notifyChanged();
  // The queue is drained before the value is read, so an update posted as a microtask has arrived.
  platform::drainMicrotasks();
  ASSERT_TRUE(shown.value());
  EXPECT_EQ(*shown.value(), (common::GeoPoint{47.1, 9.2}));

  // The coordinates stay at 47.1, 9.2; dropping the flag alone must take the location off the map.
  service.hasDevicePosition = false;
  service.notifyChanged();
  platform::drainMicrotasks();
  EXPECT_FALSE(shown.value());
}

}  // namespace
}  // namespace orvane::map
