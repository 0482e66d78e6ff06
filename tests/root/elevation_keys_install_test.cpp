#include <gtest/gtest.h>

#include "common/terrain/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/provider_credentials_registration.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// The keyed elevation services (Google elevation, GPXZ) are asked only when
// the lookups can load the user's keys and see that a key is active.
TEST(ElevationKeysInstall, TheElevationLookupsLoadAndCheckTheUsersKeys) {
  testing::ScopedInMemorySecureStore keyring;
  auto& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  map::registerProviderCredentials();

  const common::ProviderCredentialAccess& access = common::providerCredentialAccessPort.get();
  ASSERT_TRUE(access.load);
  ASSERT_TRUE(access.isKeyActive);
  ASSERT_TRUE(access.providerChoice);
  testing::runTask(access.load());
  EXPECT_TRUE(store.loaded());

  EXPECT_FALSE(access.isKeyActive("gpxz")) << "no key";
  testing::runTask(store.setProviderCredential("gpxz", "gpxz-key"));
  EXPECT_FALSE(access.isKeyActive("gpxz")) << "a key whose use is switched off";
  store.setProviderEnabled("gpxz", true);
  EXPECT_TRUE(access.isKeyActive("gpxz"));
  EXPECT_FALSE(access.isKeyActive("google_elevation"));
  EXPECT_EQ(access.providerChoice("elevation"), "auto");

  store.setProviderEnabled("gpxz", false);
  testing::runTask(store.setProviderCredential("gpxz", ""));
  store.resetForTesting();
  common::providerCredentialAccessPort.clear();
}

}  // namespace
}  // namespace orvane::root
