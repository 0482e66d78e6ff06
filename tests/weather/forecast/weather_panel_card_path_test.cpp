// The user's path to the weather panel: the home menu's Cards → Weather opens
// the weather tools, whose first card is the panel on a tool card page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <memory>

#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/menu/core/planning_tabs.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_front_page.h"
#include "root/startup/install_l10n.h"
#include "root/startup/install_weather_forecast.h"
#include "weather/forecast/ports.h"
#include "weather/forecast/ui/weather_panel_view.h"

namespace orvane::weather {
namespace {

class WeatherPanelCardPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    root::installFrontPagePorts();
    root::installWeatherForecastModel();
    window = std::make_unique<QWidget>();
    window->resize(480, 1000);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 1000);
    home::registerFrontPageRoutes(navigator->routeRegistry());
    window->show();
  }
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
};

TEST_F(WeatherPanelCardPathTest, TheWeatherToolsOpenThePanelAsAnHourlyCardOfEveryCategory) {
  EXPECT_EQ(home::kWeatherToolCards.front(), "weather");
  platform::runDetached(navigator->pushNamed(home::kToolCardRoute, {{"id", "weather"}}));
  settle();
  const platform::ui::Route* shown = navigator->currentRoute();
  ASSERT_NE(shown, nullptr);
  auto* page = dynamic_cast<home::ToolCardPage*>(shown->page());
  ASSERT_NE(page, nullptr);
  auto* panel = dynamic_cast<WeatherPanelView*>(page->body());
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
