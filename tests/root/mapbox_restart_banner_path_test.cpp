// The service-provider page of the started app says that a Mapbox key change
// needs a restart: the map keeps the token it started with for the run.

#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "home/menu/home_menu_actions.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

class MapboxRestartBannerPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool("privacy_accepted", true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    map::ProviderCredentialsStore::instance().resetForTesting();
    AppStartTest::TearDown();
  }
  orvane::testing::ScopedInMemorySecureStore keyring;
};

TEST_F(MapboxRestartBannerPathTest, AMapboxKeyChangeAfterTheStartShowsTheRestartBanner) {
  auto& store = map::ProviderCredentialsStore::instance();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return store.loaded(); }));
  settle();
  // The Feature Index's "Service Providers" entry, opened for the Mapbox card.
  home::openProviderCredentials(currentPage(), std::string("mapbox"));
  settle();
  auto* page = dynamic_cast<map::ProviderCredentialsPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  auto* banner = page->findChild<QWidget*>(QStringLiteral("mapboxRestartBanner"));
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->isVisible()) << "the map runs on the token in force";
  snapshot("mapbox_restart_banner_hidden");

  orvane::testing::runTask(store.setProviderCredential("mapbox", "pk.path-user-token"));
  store.setProviderEnabled("mapbox", true);
  settle();
  EXPECT_TRUE(banner->isVisible()) << "the user's key replaces the start token";
  snapshot("mapbox_restart_banner_shown");

  // Switched off again, the key in force is the one the map started with.
  store.setProviderEnabled("mapbox", false);
  settle();
  EXPECT_FALSE(banner->isVisible());
}

}  // namespace
}  // namespace orvane::root
