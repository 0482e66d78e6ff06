#include "map/state/home_map_camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/context/location_service.h"
#include "common/context/ports.h"
#include "home/location/location_registration.h"
#include "home/search/geocoders/geocoders_registration.h"
#include "home/search/geocoders/key_place_providers.h"
#include "home/search/geocoders/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/settings/ports.h"
#include "map/settings/ui/locate_button.h"
#include "platform/services/device_location.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

TEST(GeocodersInstall, KeyedPlaceProvidersReadTheUsersKeysAndTheRailLocates) {
  testing::ScopedInMemorySecureStore keyring;
  auto& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  home::registerGeocoders();
  home::registerLocationServices();

  const home::GeocoderCredentialsPort& credentials = home::geocoderCredentialsPort.get();
  ASSERT_TRUE(credentials.loadProviderCredentials);
  testing::runTask(credentials.loadProviderCredentials());
  EXPECT_TRUE(store.loaded());
  EXPECT_EQ(credentials.credentialFor(home::kAmapProviderId), "");
  testing::runTask(store.setProviderCredential(home::kAmapProviderId, "amap-key"));
  store.setProviderEnabled(home::kAmapProviderId, true);
  EXPECT_EQ(credentials.credentialFor(home::kAmapProviderId), "amap-key");
  EXPECT_TRUE(credentials.providerEnabledFlag(home::kAmapProviderId));
  EXPECT_FALSE(credentials.providerEnabledFlag(home::kBaiduProviderId));

  EXPECT_TRUE(map::locateMapPort.get().goToMyLocation);

  store.setProviderEnabled(home::kAmapProviderId, false);
  testing::runTask(store.setProviderCredential(home::kAmapProviderId, ""));
  store.resetForTesting();
  home::geocoderCredentialsPort.clear();
  map::locateMapPort.clear();
}

// A device standing at one place.
class StandingDevice : public platform::services::DeviceLocation {
 public:
  QCoro::Task<platform::services::LocationPermission> requestPermission() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::LocationPermission> permissionStatus() override {
    co_return platform::services::LocationPermission::authorised;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    platform::services::DevicePosition fix;
    fix.latitude = 61.5;
    fix.longitude = 23.8;
    fix.accuracy = 6;
    co_return fix;
  }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return updates; }
  platform::Stream<platform::services::DevicePosition> updates;
};

TEST(GeocodersInstall, TheRailsLocateButtonMovesTheMapToTheDevice) {
  testing::ScopedPortFill<common::LocationServiceHooks> hooks(
      common::locationServiceHooksPort, [](common::LocationServiceHooks& services) {
        services.hasPlacedPin = [] { return false; };
        services.resolveDevicePlaceName = [](common::LocationService&, const platform::services::DevicePosition&) {};
        services.defaultCityPosition = [] { return std::optional<platform::services::DevicePosition>(); };
      });
  const auto previous = platform::services::setDeviceLocation(std::make_shared<StandingDevice>());
  common::LocationService::instance().permissionDenied = false;
  home::registerGeocoders();
  home::registerLocationServices();
  map::homeMapCamera().setCameraZoom(8);

  map::LocateButton button;
  testing::runTask(button.tap());
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, (common::GeoPoint{61.5, 23.8}));
  EXPECT_EQ(move->zoom, 19);
  EXPECT_FALSE(button.isBusy());

  map::homeMapCamera().setCameraZoom(std::nullopt);
  platform::services::setDeviceLocation(previous);
  home::geocoderCredentialsPort.clear();
  map::locateMapPort.clear();
}

}  // namespace
}  // namespace orvane::root
