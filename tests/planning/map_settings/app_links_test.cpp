/*
 * Checks the link reader with the app's own defaults: the web host from the preferences, and
 * points given as degree texts.
 */
#include "planning/map_settings/app_links.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

TEST(AppLinksTest, TheWebHostIsASettingAndPointsWithoutCommaGoToThePlaceReader) {
  platform::Preferences& prefs = platform::Preferences::instance();
  EXPECT_TRUE(parseAppLinkWithDefaults("https://orvane.app/o?zm=3"));
  EXPECT_TRUE(parseAppLinkWithDefaults("https://www.orvane.app/o?zm=3"));
  prefs.setString(kAppLinkWebHostKey, " www.photo.example ");
  EXPECT_FALSE(parseAppLinkWithDefaults("https://orvane.app/o?zm=3"));
  EXPECT_EQ(parseAppLinkWithDefaults("https://photo.example/o?zm=3")->zoom, 3);
  EXPECT_EQ(parseAppLinkWithDefaults("https://www.photo.example/o?zm=3")->zoom, 3);
  prefs.remove(kAppLinkWebHostKey);

  // Decodes to N46°30' E7°54', which is 46 + 30/60 and 7 + 54/60.
  const std::optional<AppLinkRequest> request = parseAppLinkWithDefaults("orvane://open?ca=N46%C2%B030%27%20E7%C2%B054%27");
  ASSERT_TRUE(request && request->camera);
  EXPECT_NEAR(request->camera->latitude, 46.5, 1e-9);
  EXPECT_NEAR(request->camera->longitude, 7.9, 1e-9);
  EXPECT_FALSE(request->cameraHeight);
}

}  // namespace
}  // namespace orvane::planning
