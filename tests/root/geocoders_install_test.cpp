#include "root/startup/install_geocoders.h"

#include <gtest/gtest.h>

#include "home/search/geocoders/key_place_providers.h"
#include "home/search/geocoders/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "root/map_settings/ports.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

TEST(GeocodersInstall, KeyedPlaceProvidersReadTheUsersKeysAndTheRailLocates) {
  testing::ScopedInMemorySecureStore keyring;
  auto& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  installGeocoderPorts();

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

  EXPECT_TRUE(locateMapPort.get().goToMyLocation);

  store.setProviderEnabled(home::kAmapProviderId, false);
  testing::runTask(store.setProviderCredential(home::kAmapProviderId, ""));
  store.resetForTesting();
  home::geocoderCredentialsPort.clear();
  locateMapPort.clear();
}

}  // namespace
}  // namespace orvane::root
