// The user's path to the weather panel: the home menu's Cards → Weather opens
// the weather tools, whose first card is the panel on a tool card page.
#include <gtest/gtest.h>

#include <QDir>

#include <string>

#include <QLabel>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "map/state/network_restored_signal.h"
#include "support/async_test_helpers.h"
#include "home/menu/core/planning_tabs.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "support/local_http_server.h"
#include "support/settle_with_events.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/weather_module.h"

namespace orvane::weather {
namespace {

// The tool card page as the front page's tile opens it, with the weather panel installed.
class WeatherPanelCardPathTest : public planning::testing::ExposureToolPageTest {
 protected:
  void SetUp() override {
    ExposureToolPageTest::SetUp();
    // The panel starts without a planning place (an earlier test of the same
    // run may have left one), and whatever it asks stays on the machine.
    common::PlanningContext::instance().place().setValue(std::nullopt);
    platform::Preferences::instance().setString(
        kForecastBaseUrlKey, "http://127.0.0.1:" + std::to_string(orvane::testing::LocalHttpServer::unusedPort()) + "/");
    weather::registerWeatherModule();
  }
};

TEST_F(WeatherPanelCardPathTest, TheWeatherToolsOpenThePanelAsAnHourlyCardOfEveryCategory) {
  EXPECT_EQ(home::kWeatherToolCards.front(), "weather");
  auto* panel = openToolCard<WeatherPanelView>("weather");
  ASSERT_NE(panel, nullptr) << "the weather entry's page is the weather panel";
  EXPECT_FALSE(panel->state().config().embedded);
  EXPECT_EQ(panel->state().config().timelineMode, WeatherTimelineGranularity::hourly);
  EXPECT_EQ(panel->state().category, WeatherForecastCategory::all);
  EXPECT_NE(panel->findChild<QWidget*>("weatherPanelHeader"), nullptr);
  EXPECT_TRUE(photographyRowValuesPort.filled()) << "the photography risks are estimated";
  // Without a planning place the panel says so instead of loading forever.
  EXPECT_FALSE(panel->state().loading);
  const QString dir = QDir::currentPath() + "/screens";
  QDir().mkpath(dir);
  EXPECT_TRUE(window->grab().save(dir + "/weather_tool_card_page.png"));
}

TEST_F(WeatherPanelCardPathTest, AFailedLoadBlamesTheNetworkOnlyWhileThereIsNone) {
  bool offline = true;
  const auto systemTest = common::setDeviceOfflineTest([&offline] { return offline; });
  common::refreshOnlineFlag();
  common::markHomeScreenStateCreated();  // the app's place is known from here on
  common::setPlanningLocation({46.41, 11.84});  // the Dolomites
  auto* panel = openToolCard<WeatherPanelView>("weather");
  ASSERT_NE(panel, nullptr);
  const auto shown = [panel] {
    auto* label = panel->findChild<QLabel*>("weatherNoData");
    return label ? label->text().toStdString() : std::string("<none>");
  };
  // The panel's spinner turns until the load's answer reaches the loop,
  // which on a loaded machine may come after the clock has run out.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    orvane::testing::settleWithEvents(clock);
    return !panel->state().loading;
  }));
  EXPECT_EQ(shown(), "No internet connection. The forecast comes from the network and loads again once it is back.");
  // Back online the panel loads again; the service's port is closed, and that is what it says.
  offline = false;
  common::refreshOnlineFlag();
  map::signalNetworkRestored();  // as the started home page tells the views that fetch
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return shown() == "Can't reach server — try another network";
  })) << shown();
  common::setDeviceOfflineTest(systemTest);
  common::refreshOnlineFlag();
}

TEST_F(WeatherPanelCardPathTest, PhotographyRisksComeFromTheHoursValues) {
  ForecastHour hour;
  hour.temperature = -12;
  hour.windSpeed = 18;  // 5 m/s: felt 5 °C colder
  hour.windGusts = 72;
  const PhotographyRowValues values = photographyRowValuesPort.get().valuesOf(hour);
  EXPECT_EQ(values.batteryFreeze, 80);
  EXPECT_EQ(values.tripodTip, 100);
  EXPECT_FALSE(values.lensFrost) << "needs the dew point and humidity";
  EXPECT_FALSE(values.contrail) << "no estimate of the scores";
}

}  // namespace
}  // namespace orvane::weather
