/*
 * Checks that the geo fetch and the home page work on the same blocked hosts and place names,
 * though each reaches them through its own port. Both registrations fill emptied ports; the test
 * then writes through one side and reads through the other, or straight from the shared registry
 * and cache.
 */
#include <gtest/gtest.h>

#include "common/net/ports.h"
#include "home/page/home_page_registration.h"
#include "home/page/ports.h"
#include "home/search/blocked_host_registry.h"
#include "home/search/place_name_cache.h"
#include "home/search/search_registration.h"
#include "platform/core/preferences.h"

namespace orvane::root {
namespace {

class InstallPlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousNet = common::geoHostServicesPort.exchange(std::nullopt);
    previousHome = home::homePageServicesPort.exchange(std::nullopt);
    home::registerSearch();
    home::registerHomePage();
  }
  void TearDown() override {
    // The emptied registry is saved as well, so that hosts blocked here do not come back from the
    // stored list in a later test.
    home::BlockedHostRegistry::instance().resetForTesting();
    home::BlockedHostRegistry::instance().saveBlockedHosts();
    home::PlaceNameCache::resetForTesting();
    common::geoHostServicesPort.exchange(std::move(previousNet));
    home::homePageServicesPort.exchange(std::move(previousHome));
  }
  std::optional<common::GeoHostServices> previousNet;
  std::optional<home::HomePageServicesPort> previousHome;
};

TEST_F(InstallPlacesTest, TheGeoFetchAndTheHomePageShareTheBlockedHostsAndPlaceNames) {
  const common::GeoHostServices& net = common::geoHostServicesPort.get();
  // Calling an empty std::function throws, so the hooks are checked before they are used.
  ASSERT_TRUE(net.isGeoHostBlocked && net.isGeoHostDueForProbe && net.markGeoHostOk && net.markGeoHostFailed &&
              net.probeGeoHost && net.relayGeoRequest);
  net.markGeoHostFailed("photon.example");
  const home::HomePageServicesPort& page = home::homePageServicesPort.get();
  ASSERT_TRUE(page.blockedHosts && page.addBlockedHost && page.replaceRegionNames);
  EXPECT_EQ(page.blockedHosts(), (std::set<std::string>{"photon.example"}));

  // The time is in milliseconds, here one second ago; a host blocked that recently still counts as
  // blocked.
  page.addBlockedHost("so.example", base::DateTime::now().millisecondsSinceEpoch() - 1000);
  EXPECT_TRUE(net.isGeoHostBlocked("so.example"));
  net.markGeoHostOk("photon.example");
  EXPECT_FALSE(home::BlockedHostRegistry::instance().isHostBlocked("photon.example"));

  // The key is made from 52.52007, 13.40495 and the lookup uses 52.5201, 13.4050. The points
  // differ by 0.00003 and 0.00005 degrees, and both must lead to the same entry.
  page.replaceRegionNames({{home::regionNameKey(52.52007, 13.40495), "Mitte, Berlin"}});
  EXPECT_EQ(home::PlaceNameCache::lookupPlaceName(52.5201, 13.4050), "Mitte, Berlin");
}

}  // namespace
}  // namespace orvane::root
