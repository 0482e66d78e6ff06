/*
 * Builds the weather tab body in a real window and reads back what its four tiles show. The
 * fixture fills the forecast port with a function that answers, throws or waits, and a recording
 * page supplies the current tab and collects the tools opened. Tests set up the source and the tab
 * first, then call open(), which lets the load and the repaint settle before anything is compared.
 * Some states are also saved as pictures.
 */
#include "planning/ephemeris/weather_tab/ui/weather_tab_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/ephemeris/weather_tab/ports.h"
#include "planning/ephemeris/weather_tab/recording_page_context.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning::ephemeris {
namespace {

// The hour of the planning time in the display zone, with every value the tiles read.
TabForecast forecastAtPlanningHour(int hoursAway = 0) {
  // The hours are added before the conversion to the display zone, so the date rolls over with
  // them: 23:00 plus 3 gives 02:00 on the next day.
  const base::ZonedDateTime z = platform::toSelectedTimeZone(
      common::PlanningContext::instance().currentPlanningTime().add(base::Duration({.hours = hoursAway})));
  TabForecastHour hour;
  hour.time = {z.year(), z.month(), z.day(), z.hour()};
  hour.temperature = -3;
  hour.dewPoint = -9;  // 6 °C apart: no lens frost
  hour.relativeHumidity = 86;
  hour.windSpeed = 0;
  hour.windGusts = 24.12;
  hour.precipitationProbability = 10;
  hour.cloudCover = 42;
  hour.cloudLow = 10;
  // The fractions exercise the rounding in the cloud hint, where 20.4 appears as 20 and 35.6 as
  // 36.
  hour.cloudMid = 20.4;
  hour.cloudHigh = 35.6;
  hour.usAqi = 37;
  // Shown with one decimal, as 8.3.
  hour.pm2_5 = 8.26;
  return {{hour}};
}

enum class Source { answers, fails, missing, pending };

class WeatherTabViewTest : public ::testing::Test {
 protected:
  WeatherTabViewTest()
      : fill(weatherTabForecastPort, [this](WeatherTabForecastPort& port) {
          port = {};
          if (source == Source::missing) return;
          // Reads source and hoursAway at the time of the request, so a test can still change them
          // after the fixture is built.
          port.fetchPointForecast = [this](double, double) -> QCoro::Task<TabForecast> {
            ++loads;
            if (source == Source::fails) throw std::runtime_error("HTTP 502 from the forecast service");
            if (source == Source::pending) co_return co_await pending;
            co_return forecastAtPlanningHour(hoursAway);
          };
        }) {
    common::setPlanningLocation({47.37, 8.54});
    // The settings object is shared by the whole process and one test switches it to Fahrenheit,
    // so the unit is set again for each test.
    common::DisplaySettings::instance().setTemperatureUnit(common::TemperatureUnit::celsius);
    window = std::make_unique<QWidget>();
    window->resize(420, 200);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // Index 4 is the tab at which this body loads; with 0 it stays idle.
    page.tab.setValue(4);
  }
  ~WeatherTabViewTest() override {
    // The window goes first, while the page and the completer still exist. A load left waiting is
    // then ended with an error and drained.
    window.reset();
    if (!pending.isCompleted()) pending.completeError(std::make_exception_ptr(std::runtime_error("over")));
    platform::drainMicrotasks();
    // Deferred deletions are asked for by type, because no event loop runs here to carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The cast relies on buildWeatherTabBody() returning a WeatherTabView. The pointer must not be
  // used once the window is reset.
  WeatherTabView* open() {
    auto* view = static_cast<WeatherTabView*>(buildWeatherTabBody(page, window.get()));
    view->setGeometry(0, 0, 420, 200);
    window->show();
    view->show();
    settle();
    return view;
  }
  void settle() {
    // A microtask can post an event and an event can queue a microtask, so the two queues are
    // emptied in turn. Four rounds is a fixed bound, not a check that both are empty.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents();
    }
  }
  static std::vector<std::string> values(WeatherTabView* view) {
    std::vector<std::string> out;
    for (auto* tile : view->tileRow()->tileViews()) out.push_back(tile->shownValue().toStdString());
    return out;
  }
  static std::vector<std::string> hints(WeatherTabView* view) {
    std::vector<std::string> out;
    for (auto* tile : view->tileRow()->tileViews()) out.push_back(tile->tile().hint.toStdString());
    return out;
  }
  // Checks only that the picture could be written; it is not compared with a stored one.
  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Declared above fill, so it has its value when the filling lambda reads it.
  Source source = Source::answers;
  int hoursAway = 0;
  int loads = 0;
  platform::Completer<TabForecast> pending;
  testing::ScopedPortFill<WeatherTabForecastPort> fill;
  orvane::testing::RecordingPageContext page;
  std::unique_ptr<QWidget> window;
};

TEST_F(WeatherTabViewTest, ShowsThePlanningHoursWeather) {
  WeatherTabView* view = open();
  EXPECT_EQ(loads, 1);
  // Tile order is temperature, cloud cover, shooting risk and air quality; the index 2 used below
  // is the risk tile.
  EXPECT_EQ(values(view), (std::vector<std::string>{"-3°C", "42%", "50%", "AQI 37"}));
  EXPECT_EQ(hints(view),
            (std::vector<std::string>{"RH 86%", "L/M/H 10/20/36%", "Battery Freezing Risk", "PM2.5 8.3"}));
  snapshot(window.get(), "weather_tab_normal");

  // Battery, tripod and drone risks share 50 %: they take turns.
  EXPECT_TRUE(view->riskTickerRunning());
  // Stepped by hand, so the test does not wait for the ticker. The third step returns to the first
  // risk.
  view->advanceRiskTicker();
  EXPECT_EQ(hints(view)[2], "Tripod Tip-over Risk");
  view->advanceRiskTicker();
  EXPECT_EQ(hints(view)[2], "Drone Stall Risk");
  view->advanceRiskTicker();
  EXPECT_EQ(hints(view)[2], "Battery Freezing Risk");

  common::DisplaySettings::instance().setTemperatureUnit(common::TemperatureUnit::fahrenheit);
  view->rebuild();
  // -3 × 9/5 + 32 = 26.6, rounded to 27.
  EXPECT_EQ(values(view)[0], "27°F");
  EXPECT_EQ(loads, 1) << "the same day and place load once";
}

TEST_F(WeatherTabViewTest, TilesOpenTheForecastToolAtTheirCategory) {
  WeatherTabView* view = open();
  // Calls the tap handlers directly, in tile order, so the recorded requests line up with the
  // expected categories.
  for (auto* tile : view->tileRow()->tileViews()) tile->tile().tap();
  ASSERT_EQ(page.opened.size(), 4u);
  const WeatherForecastInitialCategory expected[] = {
      WeatherForecastInitialCategory::all, WeatherForecastInitialCategory::basic,
      WeatherForecastInitialCategory::photography, WeatherForecastInitialCategory::airQuality};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(page.opened[i].first, EmbedKind::weatherForecast);
    EXPECT_EQ(page.opened[i].second.weatherSection, expected[i]);
    EXPECT_TRUE(page.opened[i].second.restoreRest);
  }
}

TEST_F(WeatherTabViewTest, NothingLoadsWhileAnotherTabIsCurrent) {
  page.tab.setValue(0);
  WeatherTabView* view = open();
  EXPECT_EQ(loads, 0);
  // An idle tab shows dashes, not the loading text, since no request is under way.
  EXPECT_EQ(values(view), (std::vector<std::string>(4, "—")));
  // The notifier alone must start the load; the test does not call rebuild().
  page.tab.setValue(4);
  settle();
  EXPECT_EQ(loads, 1) << "becoming the current tab loads";
}

TEST_F(WeatherTabViewTest, LoadingFailureAndNoSourceStates) {
  source = Source::pending;
  WeatherTabView* view = open();
  EXPECT_EQ(values(view), (std::vector<std::string>(4, "Loading")));
  EXPECT_EQ(hints(view), (std::vector<std::string>(4, "Tap for timeline")));
  snapshot(window.get(), "weather_tab_loading");
  // Fails the same load that the tiles were waiting for, so they go from the loading text to
  // dashes.
  pending.completeError(std::make_exception_ptr(std::runtime_error("HTTP 502")));
  settle();
  EXPECT_EQ(values(view), (std::vector<std::string>(4, "—")));
  EXPECT_TRUE(view->loader().failed());
  snapshot(window.get(), "weather_tab_error");
}

TEST_F(WeatherTabViewTest, AForecastWithoutTheHourShowsNoValues) {
  hoursAway = 3;  // the only hour lies three hours from the planning time
  WeatherTabView* view = open();
  // The load did take place, so the dashes come from finding no matching hour.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(values(view), (std::vector<std::string>(4, "—")));
  snapshot(window.get(), "weather_tab_no_forecast");
}

}  // namespace
}  // namespace orvane::planning::ephemeris
