/*
 * Opens four of the home menu's tool groups and inspects the request each one hands to the port.
 * Every test fills the port with its own availability answer and a showToolGroupSheet that stores
 * the request in `shown`, which stays empty if no sheet is asked for. The titles come from the
 * texts provided on the context's window, so the context has to exist before a group is opened.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/test_messages.h"
#include "home/menu/home_menu_actions.h"
#include "home/menu/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;
using orvane::testing::ScopedPortFill;
using Texts = std::map<std::string, std::string, std::less<>>;

// Holds only the four titles the tests expect. The sun and moon group reads its title from a
// "text_" key, unlike the other three.
struct MenuContext {
  MenuContext() {
    common::LocalizationScope::provide(
        &window,
        std::make_shared<common::testing::TestMessages>(
            "cards", Texts{{"persona_aurora_tools", "Aurora Tools"},
                           {"persona_measure_tools", "Measure Tools"},
                           {"text_sun_moon", "Sun & Moon"},
                           {"persona_weather_tools", "Weather tools"}}),
        std::make_shared<common::testing::TestMessages>("viviz", Texts{}));
  }
  QWidget window;
};

TEST(ToolGroupMenusTest, AuroraToolsListEveryToolInOrder) {
  MenuContext context;
  std::optional<ToolGroupRequest> shown;
  // Comes after `shown`, which its lambda writes to by reference, so the fill is destroyed first.
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    port.isToolCardAvailable = [](const std::string&) { return false; };  // not asked for this group
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  openAuroraTools(&context.window, "kp_forecast");
  ASSERT_TRUE(shown);
  // All twelve ids arrive although the port would refuse each of them, which shows that this group
  // does no filtering.
  EXPECT_EQ(shown->cardIds, (Ids{"noaa_scales", "swpc_alerts", "aurora", "kp_forecast", "solar_wind", "dst_index",
                                 "hp30_nowcast", "kp_long_term", "sw_forecast", "huxt_forecast", "history_flare",
                                 "sw_model_animation"}));
  EXPECT_EQ(shown->groupId, "aurora_tools");
  EXPECT_EQ(shown->initialCard, "kp_forecast");
  EXPECT_EQ(shown->title, "Aurora Tools");
}

TEST(ToolGroupMenusTest, MeasureToolsOfferTheAvailableOnesButNeverTheVrFit) {
  MenuContext context;
  std::optional<ToolGroupRequest> shown;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    // Accepts any id but photo_height. A further card missing from the list below is thus left out
    // by the group itself, not by the port.
    port.isToolCardAvailable = [](const std::string& id) { return id != "photo_height"; };
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  showMeasureToolsSheet(&context.window);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->cardIds, (Ids{"angle_height", "shadow_height", "reference_height", "two_station_height"}));
  EXPECT_EQ(shown->groupId, "measure_tools");
  // No card was named, so the request carries no value at all rather than an empty id.
  EXPECT_FALSE(shown->initialCard.has_value());
  EXPECT_EQ(shown->title, "Measure Tools");
}

TEST(ToolGroupMenusTest, SunAndMoonToolsOfferTheAvailableOnesInOrder) {
  MenuContext context;
  std::optional<ToolGroupRequest> shown;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    // Refuses the middle one of three cards; the other two keep their order. The aurora group
    // above lists the same id even when it is refused.
    port.isToolCardAvailable = [](const std::string& id) { return id != "history_flare"; };
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  openSunMoonTools(&context.window, "live_moon");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->cardIds, (Ids{"live_sun", "live_moon"}));
  EXPECT_EQ(shown->groupId, "sun_moon_tools");
  EXPECT_EQ(shown->initialCard, "live_moon");
  EXPECT_EQ(shown->title, "Sun & Moon");
}

TEST(ToolGroupMenusTest, WeatherToolsCarryTheirGroupTitle) {
  MenuContext context;
  std::optional<ToolGroupRequest> shown;
  ScopedPortFill fill(homeMenuPort, [&](HomeMenuPort& port) {
    // Accepts every id, so a tool missing from the list is held back by something other than this
    // answer.
    port.isToolCardAvailable = [](const std::string&) { return true; };
    port.showToolGroupSheet = [&](const QWidget*, ToolGroupRequest request) { shown = std::move(request); };
  });
  openWeatherTools(&context.window);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->groupId, "weather_tools");
  EXPECT_EQ(shown->title, "Weather tools");
  // Signed out: no staff tools.
  EXPECT_EQ(std::count(shown->cardIds.begin(), shown->cardIds.end(), "horizon_bodies"), 0);
  // Exactly one: neither missing nor listed twice. It also shows that the zero above does not come
  // from an empty list.
  EXPECT_EQ(std::count(shown->cardIds.begin(), shown->cardIds.end(), "weather_range"), 1);
}

}  // namespace
}  // namespace orvane::home
