/*
 * Checks what start-up installs for the planning and map views that show forecasts without
 * belonging to the weather area. Each test runs a start-up function first and then uses the port
 * or builder it filled, so what is tested is the connection as well as the result. Point and
 * archive forecasts travel to a local server and back as the tab's hours, while the freshness line
 * and the timeline panel are checked as widgets. The forecast service, its request log and the
 * base-URL setting outlive a test, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QWidget>
#include <memory>
#include <utility>

#include "common/context/planning_dates.h"
#include "map/surface/ports.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/weather_tab/ports.h"
#include "platform/core/preferences.h"
#include "root/startup/weather_to_planning.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/model_run_loader.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/ui/model_freshness_line.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/weather_module.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// What start-up gives the views outside the weather area of the forecast
// service, here a local server named by the forecast base-URL setting.
class WeatherForecastInstallTest : public ::testing::Test {
 protected:
  // The resets come first so that no forecast or log entry of an earlier test is met. The forecast
  // route set here is the default answer; a test that needs another one routes the same path
  // again.
  void SetUp() override {
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl() + "/");
    server.route("GET", "/v1/forecast",
                 {.headers = {{"Content-Type", "application/json"}},
                  .body = R"({"utc_offset_seconds":0,"hourly":{"time":["2024-06-01T00:00","2024-06-01T01:00"],)"
                          R"("temperature_2m":[12.5,11.0],"relative_humidity_2m":[80,null],"cloud_cover":[20,30],)"
                          R"("cloud_cover_low":[5,6]},"daily":{"time":["2024-06-01"],"weather_code":[3]}})"});
  }
  void TearDown() override {
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
  }
  LocalHttpServer server;
};

TEST_F(WeatherForecastInstallTest, ThePointForecastFillsTheTabsHours) {
  connectWeatherToPlanning();
  const auto& port = planning::ephemeris::weatherTabForecastPort.get();
  ASSERT_TRUE(port.fetchPointForecast);
  ASSERT_TRUE(port.fetchArchiveHours);
  const planning::ephemeris::TabForecast forecast = orvane::testing::runTask(port.fetchPointForecast(47.5, 8.25));
  ASSERT_EQ(forecast.hours.size(), 2u);
  EXPECT_EQ(forecast.hours[0].temperature, 12.5);
  EXPECT_EQ(forecast.hours[0].relativeHumidity, 80);
  // The second hour's humidity is null in the answer. It must stay absent instead of turning into
  // 0, which would read as a measured value.
  EXPECT_EQ(forecast.hours[1].relativeHumidity, std::nullopt);
  EXPECT_EQ(forecast.hours[0].cloudCover, 20);
  EXPECT_EQ(forecast.hours[1].cloudLow, 6);
  // At least one request is asked for, not exactly one: the point is where it went, not how often.
  EXPECT_GE(server.requestCount("/v1/forecast"), 1u) << "the setting sends the request to the local server";
}

TEST_F(WeatherForecastInstallTest, ThePastDaysOfTheTabComeFromTheArchive) {
  server.route("GET", "/v1/archive",
               {.headers = {{"Content-Type", "application/json"}},
                .body = R"({"utc_offset_seconds":0,"hourly":{"time":["2024-05-01T21:00"],"temperature_2m":[-3]}})"});
  connectWeatherToPlanning();
  // The same instant serves as first and last day, so the archive is asked for a range of one day,
  // with equal start and end dates in the query.
  const base::DateTime day = base::DateTime::local(2024, 5, 1, 21);
  const planning::ephemeris::TabForecast forecast =
      orvane::testing::runTask(planning::ephemeris::weatherTabForecastPort.get().fetchArchiveHours(day, day, 47.5, 8.25));
  ASSERT_EQ(forecast.hours.size(), 1u);
  EXPECT_EQ(forecast.hours[0].temperature, -3);
  ASSERT_EQ(server.requestCount("/v1/archive"), 1u);
  bool oneDay = false;
  // The flag is gathered over all recorded requests, so the archive request may stand anywhere
  // among them.
  for (const auto& r : server.requests()) {
    oneDay |= r.path == "/v1/archive" && r.query.find("start_date=2024-05-01&end_date=2024-05-01") != std::string::npos;
  }
  EXPECT_TRUE(oneDay);
}

TEST_F(WeatherForecastInstallTest, AFailingServiceFailsTheLoad) {
  // This replaces the good answer from SetUp. The failure has to come out of the task as an
  // exception and not as an empty forecast, which the tab could not tell from a place without
  // hours.
  server.route("GET", "/v1/forecast", {.status = 503, .body = "down"});
  connectWeatherToPlanning();
  EXPECT_ANY_THROW(orvane::testing::runTask(planning::ephemeris::weatherTabForecastPort.get().fetchPointForecast(10, 20)));
}

TEST_F(WeatherForecastInstallTest, TheWeatherLayerModelChipsGetTheFreshnessLineOfTheModelsRun) {
  // The run times are forgotten first, because the line has no size just as long as none have been
  // read. They are cleared again at the end for the tests that follow.
  weather::resetModelRunsForTesting();
  weather::registerWeatherModule();
  const auto& build = map::mapLayerForecastRunNotePort.get().buildForecastModelRunNote;
  ASSERT_TRUE(build);
  auto parent = std::make_unique<QWidget>();
  QWidget* note = build("ncep_gfs025", "forecast", parent.get());
  // The port hands out a plain QWidget pointer; the cast shows which widget it is and fails on
  // null as well. Being a child of the parent, the note is deleted with it.
  EXPECT_NE(dynamic_cast<weather::ModelFreshnessLine*>(note), nullptr);
  EXPECT_EQ(note->parent(), parent.get());
  EXPECT_EQ(note->sizeHint(), QSize(0, 0)) << "empty until the run times are read";
  weather::resetModelRunsForTesting();
}

// The ephemeris page's weather tiles open the weather timeline tool: the panel
// embedded, on the tile's category and the tool's range; other tools stay
// with the builders installed before.
TEST_F(WeatherForecastInstallTest, TheEphemerisWeatherTimelineIsTheEmbeddedPanel) {
  QWidget earlierView;
  // The call returns a reference to the builder kept for this kind, so assigning to it changes
  // what the whole process uses. A recognisable builder is put in before the start-up call to show
  // that the call leaves other kinds alone.
  planning::EphemerisToolViewBuilder& meteors = planning::ephemerisToolView(planning::EmbedKind::meteors);
  const planning::EphemerisToolViewBuilder before =
      std::exchange(meteors, [&](const planning::EmbedArguments&, QWidget*) { return &earlierView; });
  connectWeatherToPlanning();
  const auto& tool = planning::ephemerisToolView;
  ASSERT_TRUE(tool(planning::EmbedKind::weatherForecast));
  const auto build = [&](planning::EmbedKind kind, const planning::EmbedArguments& arguments, QWidget* parent) {
    return tool(kind)(arguments, parent);
  };
  // Qt deletes child widgets with their parent, so the panels built below need no delete of their
  // own.
  QWidget parent;
  EXPECT_EQ(build(planning::EmbedKind::meteors, {}, &parent), &earlierView);

  using Section = planning::WeatherForecastInitialCategory;
  using Category = weather::WeatherForecastCategory;
  const std::pair<Section, Category> sections[] = {{Section::all, Category::all},
                                                   {Section::basic, Category::basic},
                                                   {Section::photography, Category::photography},
                                                   {Section::airQuality, Category::airQuality}};
  for (const auto& [section, category] : sections) {
    auto* panel = dynamic_cast<weather::WeatherPanelView*>(
        build(planning::EmbedKind::weatherForecast, {.weatherSection = section}, &parent));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &parent);
    const weather::WeatherPanelConfig& config = panel->state().config();
    EXPECT_TRUE(config.embedded);
    EXPECT_EQ(config.timelineMode, weather::WeatherTimelineGranularity::hourly);
    EXPECT_EQ(config.initialCategory, category) << static_cast<int>(section);
    // Without a range in the arguments both ends stay unset, instead of being filled with some
    // default.
    EXPECT_FALSE(config.rangeStart);
    EXPECT_FALSE(config.rangeEnd);
  }

  // The start is 2024-06-01 00:00 UTC, and the end lies three hours, or 10,800,000 ms, later.
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(1717200000000, Qt::UTC);
  auto* ranged = dynamic_cast<weather::WeatherPanelView*>(build(
      planning::EmbedKind::weatherForecast, {.weatherStart = start, .weatherEnd = start.addSecs(3 * 3600)}, &parent));
  ASSERT_NE(ranged, nullptr);
  const weather::WeatherPanelConfig& config = ranged->state().config();
  ASSERT_TRUE(config.rangeStart && config.rangeEnd);
  // The tool passes instants, while the panel's range is kept in the planning wall clock. The
  // expected values therefore go through the same conversion, and the test does not depend on the
  // time zone of the machine.
  EXPECT_EQ(*config.rangeStart, common::planningWallClock(base::DateTime::fromMillisecondsSinceEpoch(1717200000000, true)));
  EXPECT_EQ(*config.rangeEnd,
            common::planningWallClock(base::DateTime::fromMillisecondsSinceEpoch(1717200000000 + 3 * 3600000, true)));
  // The builder put in above refers to a local widget, so the earlier one must be back before this
  // function ends.
  meteors = before;
}

}  // namespace
}  // namespace orvane::root
