/*
 * Checks that the launch detail route can be filled from the cached list alone. The test points
 * the launch service at a local address, writes a list with one launch into the cache under that
 * service's URL, and opens the route with the launch's id. The address has to be set first,
 * because the cache file name is derived from the URL.
 */
#include <gtest/gtest.h>

#include <QUuid>

#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/ui/rocket_launch_detail_page.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/net/card_response_cache.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The launch detail route of the started application opens the launch that
// the cached upcoming list holds, without the network.
class RocketLaunchDetailRouteTest : public orvane::testing::AppStartTest {};

TEST_F(RocketLaunchDetailRouteTest, TheRouteNameOpensTheCachedLaunch) {
  const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
  // The loopback address keeps the request on this machine, and the random prefix gives the cache
  // entry a name of its own.
  platform::Preferences::instance().setString(aerospace::kLaunchLibraryBaseUrlKey, "http://127.0.0.1:9" + prefix);
  const auto folder = common::cardCacheDirectory(aerospace::kRocketCacheKind);
  ASSERT_TRUE(folder);
  const nlohmann::json list = {
      {"results",
       nlohmann::json::array({{{"id", "route-launch"},
                               {"name", "Electron | Test Flight"},
                               {"net", "2030-01-01T00:00:00Z"},
                               {"status", {{"name", "To Be Confirmed"}, {"abbrev", "TBC"}}}}})}};
  // The entry is stamped with the current time, so it does not look like an old one.
  ASSERT_TRUE(common::writeCardCacheEntry(*folder / common::cardCacheFileName(aerospace::upcomingLaunchesUrl()),
                                          {base::DateTime::now(), list.dump()}));
  auto opened = root->navigator().pushNamed(aerospace::kRocketLaunchDetailRoute,
                                            aerospace::launchRouteArguments("route-launch"));
  // The page comes up asynchronously; up to 20 rounds are allowed before the assertion below
  // decides.
  for (int i = 0; i < 20 && dynamic_cast<aerospace::RocketLaunchDetailPage*>(currentPage()) == nullptr; ++i) settle();
  settle();
  auto* page = dynamic_cast<aerospace::RocketLaunchDetailPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->launch());
  // The name was only written to the cache, so finding it on the page shows that the launch was
  // read from there.
  EXPECT_EQ(page->launch()->name, "Electron | Test Flight");
  snapshot("app_rocket_launch_detail");
}

}  // namespace
}  // namespace orvane::root
