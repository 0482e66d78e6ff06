/*
 * Checks that the start-up registrations fill the ports through which the camera pin and the
 * automatic ground reach the 3D tiles, and that availability follows the provider's key and its
 * switch. The test empties four process-wide ports, runs the three registration calls, then
 * changes the credentials store and asks the registered functions again. Ports and store outlive
 * the test, so the former port contents go back and the store is reset at the end.
 */
#include <gtest/gtest.h>

#include "common/terrain/ports.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/pins/ports.h"
#include "map/selection/user_data_registration.h"
#include "root/startup/home_to_user_data.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/ports.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/threed_tiles/ui/threed_tiles_registration.h"

namespace orvane::root {
namespace {

// The 3D tiles reach the camera pin once a provider key is set and switched on.
TEST(ThreeDTilesRegistration, TheCameraPinGetsTheTilesWhenAKeyIsActive) {
  orvane::testing::ScopedInMemorySecureStore keyring;
  auto& store = map::ProviderCredentialsStore::instance();
  store.resetForTesting();
  // The exchange returns what a port held and leaves it empty, so whatever is found later was put
  // there by the registration calls.
  auto editors = map::cameraHeightEditorsPort.exchange(std::nullopt);
  auto ground = common::threeDTilesGroundServicesPort.exchange(std::nullopt);
  auto hooks = user_data::cameraGroundHooksPort.exchange(std::nullopt);
  auto view = user_data::threeDTilesViewServicesPort.exchange(std::nullopt);
  // The user data's own half, the map's view services and the home page's probe.
  user_data::registerThreeDTiles();
  map::registerUserDataMapViews();
  connectHomeToUserData();

  // Both references are taken once; the same functions must answer differently after each change
  // of the store, so they have to look the key up when called.
  const auto& editing = map::cameraHeightEditorsPort.get();
  const auto& automatic = common::threeDTilesGroundServicesPort.get();
  ASSERT_TRUE(editing.isThreeDTilesAvailable && editing.pickThreeDTilesGround);
  ASSERT_TRUE(automatic.isThreeDTilesAvailable && automatic.sampleThreeDTilesGround &&
              automatic.offerThreeDTilesDeckHeight && automatic.homePageContext && automatic.lookupElevation);
  EXPECT_TRUE(user_data::cameraGroundHooksPort.get().autoGroundLookup);
  EXPECT_TRUE(user_data::threeDTilesViewServicesPort.get().recordProviderUsage);
  EXPECT_FALSE(editing.isThreeDTilesAvailable()) << "no key";

  orvane::testing::runTask(store.setProviderCredential("cesium_ion", "ion-token"));
  store.setProviderEnabled("cesium_ion", true);
  EXPECT_TRUE(editing.isThreeDTilesAvailable()) << "Cesium ion streams the same tiles";
  EXPECT_TRUE(automatic.isThreeDTilesAvailable());
  // Only the switch changes, the token is not taken away: availability needs both.
  store.setProviderEnabled("cesium_ion", false);
  EXPECT_FALSE(automatic.isThreeDTilesAvailable()) << "a key switched off is no provider";

  // Without a home page the automatic ground asks nothing.
  common::threeDTilesAutoGroundSetting().setValue(true);
  // The setting is on here, so the empty answer cannot come from a switched-off lookup.
  EXPECT_EQ(orvane::testing::runTask(user_data::cameraGroundHooksPort.get().autoGroundLookup({47, 8})), std::nullopt);
  common::threeDTilesAutoGroundSetting().setValue(false);

  map::cameraHeightEditorsPort.exchange(std::move(editors));
  common::threeDTilesGroundServicesPort.exchange(std::move(ground));
  user_data::cameraGroundHooksPort.exchange(std::move(hooks));
  user_data::threeDTilesViewServicesPort.exchange(std::move(view));
  store.resetForTesting();
}

}  // namespace
}  // namespace orvane::root
