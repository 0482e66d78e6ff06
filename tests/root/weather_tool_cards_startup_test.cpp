// The weather and sky tool cards after start-up: each opens the page its
// feature gives, not the "unavailable" stand-in.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_card_catalogue.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

// Adds nothing to AppStartTest; the empty subclass only gives these tests a suite name of their
// own.
class WeatherToolCardsStartupTest : public orvane::testing::AppStartTest {};

TEST_F(WeatherToolCardsStartupTest, TheToolCardsWithABuiltPageOpenIt) {
  settle();
  for (const char* id : {"shoot_tonight", "sky_clarity", "burning_clouds", "sun_moon_visible", "weather",
                         "deep_sky_catalog", "weather_range", "cloud_profile", "active_alerts", "sw_model_animation",
                         "sw_forecast", "huxt_forecast", "skyglow_dome"}) {
    // All ids share the same assertion lines, so the trace is what puts the failing id into the
    // message.
    SCOPED_TRACE(id);
    // A missing catalogue entry ends the whole test here, leaving later ids unchecked, while a
    // missing factory below is recorded and the loop goes on.
    ASSERT_NE(home::findToolCard(id), nullptr);
    // The cast asks only whether a factory is set; no page is built.
    EXPECT_TRUE(static_cast<bool>(home::featureCardPageFactory(id))) << "start-up gives the card its page";
  }
}

// Every card the weather area registers for itself, and its three sky cards.
TEST_F(WeatherToolCardsStartupTest, TheWeatherAreaGivesEachOfItsCardsItsPage) {
  settle();
  // Repeats the first test's ids except deep_sky_catalog and skyglow_dome, which are checked only
  // there.
  for (const char* id :
       {"active_alerts", "aurora", "asteroid_catalog", "history_flare", "live_sun", "firefall", "weather",
        "shoot_tonight", "sky_clarity", "burning_clouds", "horizon_bodies", "sun_moon_visible", "cloud_profile",
        "weather_range", "solar_wind", "sw_model_animation", "sw_forecast", "huxt_forecast", "kp_forecast",
        "kp_long_term", "dst_index", "hp30_nowcast", "noaa_scales", "swpc_alerts", "tide_search", "noaa_tides",
        "tides"}) {
    SCOPED_TRACE(id);
    ASSERT_NE(home::findToolCard(id), nullptr);
    EXPECT_TRUE(static_cast<bool>(home::featureCardPageFactory(id)));
  }
  // These three panels have factories of their own, looked up without a card id, so the loop
  // cannot cover them.
  EXPECT_TRUE(static_cast<bool>(home::dayViewPanelFactory()));
  EXPECT_TRUE(static_cast<bool>(home::sunMoonPanelFactory()));
  EXPECT_TRUE(static_cast<bool>(home::milkyWayPanelFactory()));
}

TEST_F(WeatherToolCardsStartupTest, TheSkyglowEntryOpensTheSkyglowCard) {
  settle();
  const home::CardPanelFactory& build = home::featureCardPageFactory("skyglow_dome");
  ASSERT_TRUE(static_cast<bool>(build));
  // The page is built without a parent, so the unique_ptr deletes it when the test ends.
  std::unique_ptr<QWidget> page(build());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), "skyglowCardView");
}

}  // namespace
}  // namespace orvane::root
