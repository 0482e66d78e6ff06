/*
 * Checks the path from the locate button to a named device position with the real registrations, a
 * fixed device location and a local HTTP server in place of the geocoding service. The tap reads
 * the position, the reverse lookup gives it a name, and the name ends up in the location service,
 * the place-name cache and the preferences. All of these are process-wide, so the test clears them
 * before it starts and puts them back at the end.
 */
#include "map/state/home_map_camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "home/location/device_place_name.h"
#include "home/location/location_registration.h"
#include "home/search/geocoders/geocoders_registration.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "home/search/place_name_cache.h"
#include "map/pins/home_map_pins.h"
#include "map/settings/ports.h"
#include "map/settings/ui/locate_button.h"
#include "platform/core/preferences.h"
#include "platform/services/device_location.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// A device that grants permission and reports the same fix on each read. Its coroutines return
// without waiting for anything, so only the name lookup takes time. The update stream is a member,
// and nothing in the test sends on it.
class TampereDevice : public platform::services::DeviceLocation {
 public:
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    platform::services::DevicePosition fix;
    fix.latitude = 61.4978;
    fix.longitude = 23.761;
    fix.accuracy = 6;
    co_return fix;
  }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return updates; }
  platform::Stream<platform::services::DevicePosition> updates;
};

// The rail's locate button in the installed application: the device's
// position is named by the reverse geocoder and kept for the next run.
TEST(DevicePlaceInstall, TheLocatedDeviceIsNamedByReverseGeocoding) {
  testing::LocalHttpServer server;
  server.route("GET", "/reverse",
               testing::LocalHttpServer::Response{.body = R"({"display_name":"Keskusta, Tampere, Pirkanmaa, Suomi",
                            "address":{"suburb":"Keskusta","city":"Tampere","state":"Pirkanmaa",
                                       "country":"Suomi","country_code":"fi"}})"});
  auto& preferences = platform::Preferences::instance();
  // Points the geocoder at the local server, whose /reverse route gives the fixed answer above.
  preferences.setString(home::kNominatimBaseUrlKey, server.baseUrl());
  // A name cached by an earlier test could answer without a request, and the spacing between
  // lookups could hold this one back, so both are reset.
  home::PlaceNameCache::resetForTesting();
  home::resetDevicePlaceNameSpacingForTesting();
  // The previous device is kept so that it can be put back at the end.
  const auto previous = platform::services::setDeviceLocation(std::make_shared<TampereDevice>());
  auto& service = common::LocationService::instance();
  service.permissionDenied = false;
  service.devicePlaceName.reset();
  service.lastPlaceLookupAt.reset();
  home::registerGeocoders();
  home::registerLocationServices();
  ASSERT_TRUE(common::locationServiceHooksPort.filled());
  // hasPlacedPin must be false with both pins empty and true with the camera pin alone. The pin is
  // then removed again, so the tap below runs without one.
  map::cameraPinLocation().setValue(std::nullopt);
  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_FALSE(common::locationServiceHooksPort.get().hasPlacedPin());
  map::cameraPinLocation().setValue(common::GeoPoint{1, 2});
  EXPECT_TRUE(common::locationServiceHooksPort.get().hasPlacedPin());
  map::cameraPinLocation().setValue(std::nullopt);

  map::LocateButton button;
  testing::runTask(button.tap());
  // The tap can finish before the name has arrived, so the wait is separate. After a timeout
  // devicePlaceName is still empty and the next check fails.
  testing::runLoopUntil([&] { return bool(service.devicePlaceName); }, std::chrono::seconds(30));
  // Only suburb and city make up the name; state and country from the answer are left out.
  EXPECT_EQ(service.devicePlaceName, "Keskusta, Tampere");
  // The cache is asked with the fix's own coordinates, which shows that the name was stored for
  // that position.
  EXPECT_EQ(home::PlaceNameCache::lookupPlaceName(61.4978, 23.761), "Keskusta, Tampere");
  EXPECT_TRUE(preferences.containsKey(home::PlaceNameCache::kPreferenceKey));

  preferences.remove(home::kNominatimBaseUrlKey);
  preferences.remove(home::PlaceNameCache::kPreferenceKey);
  home::PlaceNameCache::resetForTesting();
  platform::services::setDeviceLocation(previous);
  // The next test's map would start on Tampere, from the pending camera the
  // locate left and the position it located: a new process has neither (a
  // pending camera at (0, 0) counts as none).
  map::homeMapCamera().setPendingCameraExactly({0, 0}, 0, 0, 11);
  // Dropping the subscription ends the service's tie to the test device's update stream before the
  // next test.
  service.positionSubscription = {};
  service.hasDevicePosition = false;
  service.locateCompleted = false;
  service.deviceLatitude = service.deviceLongitude = service.deviceAltitude = 0;
  service.deviceAccuracy.reset();
  service.devicePlaceName.reset();
  service.lastPlaceLookupAt.reset();
  map::homeMapCamera().setCameraZoom(std::nullopt);
  // Both ports are left unfilled, so a later test that registers these services starts from empty
  // ones.
  common::locationServiceHooksPort.clear();
  map::locateMapPort.clear();
}

}  // namespace
}  // namespace orvane::root
