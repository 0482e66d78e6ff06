#include <gtest/gtest.h>

#include <QUuid>

#include "aerospace/rockets/listed_launches.h"
#include "aerospace/rockets/ui/rocket_routes.h"
#include "aerospace/rockets/ui/rocket_visibility_map.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/net/card_response_cache.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// The visibility map route of the started application opens the map page of
// the launch that the cached upcoming list holds, without the network.
class RocketVisibilityMapRouteTest : public orvane::testing::AppStartTest {};

TEST_F(RocketVisibilityMapRouteTest, TheRouteNameOpensTheCachedLaunchsMap) {
  const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
  platform::Preferences::instance().setString(aerospace::kLaunchLibraryBaseUrlKey, "http://127.0.0.1:9" + prefix);
  const auto folder = common::cardCacheDirectory(aerospace::kRocketCacheKind);
  ASSERT_TRUE(folder);
  const nlohmann::json list = {
      {"results",
       nlohmann::json::array({{{"id", "map-route-launch"},
                               {"name", "Falcon 9 | Comsat 7"},
                               {"net", "2025-03-01T23:50:00Z"},
                               {"pad", {{"latitude", "28.5"}, {"longitude", "-80.6"}}},
                               {"mission", {{"orbit", {{"name", "Geostationary Transfer Orbit"}}}}}}})}};
  ASSERT_TRUE(common::writeCardCacheEntry(*folder / common::cardCacheFileName(aerospace::upcomingLaunchesUrl()),
                                          {base::DateTime::now(), list.dump()}));
  auto opened = root->navigator().pushNamed(aerospace::kRocketVisibilityMapRoute,
                                            aerospace::launchRouteArguments("map-route-launch"));
  aerospace::RocketVisibilityMapRoutePage* page = nullptr;
  for (int i = 0; i < 40 && !(page && page->mapPage()); ++i) {
    settle();
    page = dynamic_cast<aerospace::RocketVisibilityMapRoutePage*>(currentPage());
  }
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->mapPage(), nullptr);
  EXPECT_EQ(page->mapPage()->launch().name, "Falcon 9 | Comsat 7");
  EXPECT_DOUBLE_EQ(page->mapPage()->passivationSeconds(), 1620);
  EXPECT_TRUE(page->mapPage()->transitMap());
  snapshot("app_rocket_visibility_map");
}

}  // namespace
}  // namespace orvane::root
