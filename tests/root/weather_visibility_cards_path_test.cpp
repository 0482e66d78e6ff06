// The Sun & Moon Visibility and Afterglow Chance cards on the user's path:
// the home menu's weather tools open their pager at each card.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "home/menu/home_menu_actions.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "user_data/home_menu/home_menu_cards.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::root {
namespace {

class WeatherVisibilityCardsPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1000}; }
  void SetUp() override {
    AppStartTest::SetUp();
    // Whatever place the app starts at, its forecast requests stay on this machine.
    server.route("GET", "/v1/forecast", orvane::testing::LocalHttpServer::Response{.status = 503, .body = "{}"});
    const std::string base = server.baseUrl();
    weather::forecastServiceSettings().hosts = {base, base, base, base, base, base, base, base};
  }
  void TearDown() override {
    weather::forecastServiceSettings() = weather::ForecastServiceSettings{};
    AppStartTest::TearDown();
  }
  // The cards' forecast loads are answered over the loopback in real time,
  // and their spinners run until then: the clock moves on while the loop
  // waits for every animation to end, however slowly the answers come.
  void settleAfterLoads() {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
      platform::drainMicrotasks();
      return !clock.hasTickers();
    }, std::chrono::seconds(60)));
    settle();
  }
  orvane::testing::LocalHttpServer server;
};

TEST_F(WeatherVisibilityCardsPathTest, TheWeatherToolsOpenBothCards) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  ASSERT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.weather"; }))
      << "the home menu lists the weather tools";
  home::openWeatherTools(currentPage(), "sun_moon_visible");
  settleAfterLoads();
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.sun_moon_visible")), nullptr);
  QWidget* visibility = view->findChild<QWidget*>(QStringLiteral("sunMoonVisibilityCard"));
  ASSERT_NE(visibility, nullptr);
  EXPECT_TRUE(visibility->isVisible());
  snapshot("sun_moon_visibility_from_weather_tools");

  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.burning_clouds")), nullptr);
  home::openWeatherTools(currentPage(), "burning_clouds");
  settleAfterLoads();
  QWidget* afterglow = view->findChild<QWidget*>(QStringLiteral("afterglowCard"));
  ASSERT_NE(afterglow, nullptr);
  EXPECT_TRUE(afterglow->isVisible());
  snapshot("afterglow_from_weather_tools");
}

}  // namespace
}  // namespace orvane::root
