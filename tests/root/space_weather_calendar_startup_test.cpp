#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QUuid>
#include <array>
#include <chrono>

#include "home/menu/ports.h"
#include "planning/sky_events/calendar/calendar_day_providers.h"
#include "planning/sky_events/calendar/ui/astro_calendar_page_view.h"
#include "planning/sky_events/calendar/ui/calendar_legend_sheet.h"
#include "planning/sky_events/calendar/ui/calendar_tab_bar.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/page_route.h"
#include "weather/calendar_sources/space_weather_calendar_sources.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/cards/ui/weather_calendar_detail.h"
#include "weather/cards/ui/weather_metric_grid.h"
#include "weather/daily/daily_weather_source.h"
#include "weather/space_weather/geomagnetic_activity_store.h"
#include "weather/space_weather/core/space_weather_fixtures.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using Response = LocalHttpServer::Response;

// The astronomy calendar of the started app in its aurora and weather modes,
// its services answered by the local HTTP server under a prefix of this
// test's own (the card cache outlives test processes).
class SpaceWeatherCalendarTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  void SetUp() override {
    orvane::testing::AppStartTest::SetUp();
    // The days an earlier test loaded stay in the process's store.
    weather::GeomagneticActivityStore::instance().resetForTesting();
    prefix_ = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    auto& preferences = platform::Preferences::instance();
    for (const char* key : {weather::kGfzKpBaseUrlKey, weather::kSwpcBaseUrlKey, weather::kSidcBaseUrlKey,
                            weather::kOpenMeteoForecastBaseUrlKey, weather::kOpenMeteoArchiveBaseUrlKey,
                            weather::kOpenMeteoHistoricalBaseUrlKey, weather::kOpenMeteoAirQualityBaseUrlKey}) {
      preferences.setString(key, server_.url(prefix_));
    }
  }

  void serve(const std::string& path, Response response) { server_.route("GET", prefix_ + path, std::move(response)); }

  void serveSpaceWeather() {
    serve("/app/files/Kp_ap_nowcast.txt", {.body = weather::fixtures::kNowcast});
    serve("/text/daily-geomagnetic-indices.txt", {.body = weather::fixtures::kDailyIndices});
    serve("/text/3-day-forecast.txt", {.body = weather::fixtures::kThreeDay});
    serve("/text/27-day-outlook.txt", {.body = weather::fixtures::kTwentySevenDay});
    serve("/text/45-day-ap-forecast.txt", {.body = weather::fixtures::kFortyFiveDay});
    serve("/SILSO/DATA/EISN/EISN_current.txt", {.body = weather::fixtures::kEisn});
    serve("/app/json/", {.body = R"({"datetime": ["2026-12-08T00:00:00Z", "2026-12-08T03:00:00Z",
        "2026-12-08T06:00:00Z", "2026-12-09T12:00:00Z", "2026-12-10T18:00:00Z"],
        "Kp": [3.333, 5.667, 4.0, 6.333, 2.0]})"});
  }

  // The calendar page as the home menu opens it, in `kind`, at 16 December 2026.
  planning::AstroCalendarPageView* openCalendar(planning::CalendarKind kind) {
    const auto& open = home::homeMenuPort.get().astronomyCalendarPage;
    EXPECT_TRUE(open);
    home::AstroCalendarRequest request;
    request.planningTime = base::DateTime::local(2026, 12, 16, 21);
    request.planningPlace = common::GeoPoint{46.5, 7.25};
    request.startInDayView = false;
    auto* page = dynamic_cast<planning::AstroCalendarPageView*>(open(std::move(request)));
    EXPECT_NE(page, nullptr);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(page)));
    // The month's sky events are computed in a worker; their spinner turns until then.
    EXPECT_TRUE(orvane::testing::runLoopUntil([page] { return !page->state().eventsLoading(); },
                                              std::chrono::seconds(90)));
    // The page's entrance ends. The neighbouring months may still be loading
    // (their spinners turning): the clock is moved on rather than settled.
    clock.advance(std::chrono::seconds(1));
    pump();
    // The user's path: the mode's segment in the calendar's kind bar.
    planning::CalendarTabChip* segment = nullptr;
    // The segments carry no meta-object of their own: dynamic_cast tells them apart.
    for (auto* button : page->kindBar()->findChildren<QAbstractButton*>()) {
      auto* candidate = dynamic_cast<planning::CalendarTabChip*>(button);
      if (candidate != nullptr && candidate->kind() == kind) segment = candidate;
    }
    EXPECT_NE(segment, nullptr) << "the kind bar offers the mode";
    if (segment != nullptr) QTest::mouseClick(segment, Qt::LeftButton);
    pump();
    EXPECT_EQ(page->state().kind(), kind);
    return page;
  }

  // Runs the loop without the animation clock: the neighbouring months keep
  // loading (their spinners turning), so the page is looked at as it stands.
  void pump() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  void waitForLoad(planning::AstroCalendarPageView* page) {
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().pageDataLoading(); },
                                              std::chrono::seconds(10)));
    orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    pump();
  }
  // For a page whose answers are served: its days, however long a loaded
  // machine takes to start and finish the load.
  void waitForDays(planning::AstroCalendarPageView* page) {
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] { return !page->state().pageDataLoading() && page->state().pageData().has_value(); },
        std::chrono::seconds(60)));
    pump();
  }

  LocalHttpServer server_;
  std::string prefix_;
};

TEST_F(SpaceWeatherCalendarTest, StartUpRegistersBothModes) {
  auto& providers = planning::CalendarDayProviders::instance();
  ASSERT_NE(providers.providerOf(planning::CalendarKind::aurora), nullptr);
  ASSERT_NE(providers.providerOf(planning::CalendarKind::weather), nullptr);
}

TEST_F(SpaceWeatherCalendarTest, TheAuroraModeShowsTheDaysKp) {
  serveSpaceWeather();
  auto* page = openCalendar(planning::CalendarKind::aurora);
  // The GFZ span is a fetch of its own and may answer after the rest has
  // loaded: its day is waited for, however long a loaded machine takes.
  orvane::testing::runLoopUntil(
      [&] {
        const auto& days = page->state().pageData();
        return !page->state().pageDataLoading() && days.has_value() && days->contains(20261208);
      },
      std::chrono::seconds(60));
  pump();
  const auto& data = page->state().pageData();
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(data->contains(20261216)) << "the nowcast day";
  EXPECT_TRUE(data->contains(20261220)) << "a 45-day forecast day";
  EXPECT_TRUE(data->contains(20261208)) << "a GFZ span day";
  snapshot("calendar_aurora_values");
}

TEST_F(SpaceWeatherCalendarTest, TheAuroraModeShowsTheDaysKpCardAndItsLegend) {
  serveSpaceWeather();
  auto* page = openCalendar(planning::CalendarKind::aurora);
  orvane::testing::runLoopUntil(
      [&] { return !page->state().pageDataLoading() && page->state().pageData().has_value(); },
      std::chrono::seconds(60));
  pump();
  // The selected day (the planning date, 16 December) shows its Kp card.
  QWidget* card = nullptr;
  orvane::testing::runLoopUntil(
      [&] {
        pump();
        card = page->findChild<QWidget*>("kpDayCard");
        return card != nullptr && card->findChild<QWidget*>("kpBadge") != nullptr;
      },
      std::chrono::seconds(30));
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->findChild<QWidget*>("kpBadge"), nullptr) << "the nowcast day has its highest Kp";
  EXPECT_NE(card->findChild<QWidget*>("kpChart"), nullptr);
  snapshot("calendar_aurora_kp_card");
  // The kind bar's info button opens the aurora legend.
  QTest::mouseClick(page->kindBar()->infoButton(), Qt::LeftButton);
  planning::CalendarLegendContent* legend = nullptr;
  orvane::testing::runLoopUntil(
      [&] {
        pump();
        // The legend has no meta-object of its own: dynamic_cast tells it apart.
        for (auto* child : view->findChildren<QWidget*>()) {
          if (auto* content = dynamic_cast<planning::CalendarLegendContent*>(child)) legend = content;
        }
        return legend != nullptr;
      },
      std::chrono::seconds(10));
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->rowCount(), 8);
  clock.advance(std::chrono::seconds(1));
  pump();
  snapshot("calendar_aurora_legend");
}

TEST_F(SpaceWeatherCalendarTest, TheAuroraModeWithoutAnswersIsEmpty) {
  auto* page = openCalendar(planning::CalendarKind::aurora);
  waitForLoad(page);
  const auto& data = page->state().pageData();
  EXPECT_TRUE(!data || data->empty());
  snapshot("calendar_aurora_empty");
}

TEST_F(SpaceWeatherCalendarTest, TheWeatherModeShowsDailyWeatherAndItsErrors) {
  std::string times;
  std::string codes;
  for (int day = 1; day <= 31; ++day) {
    times += (day > 1 ? ",\"" : "\"") + std::string("2026-12-") + (day < 10 ? "0" : "") + std::to_string(day) + "\"";
    codes += (day > 1 ? "," : "") + std::to_string(std::array{0, 2, 3, 45, 61, 71, 95}[day % 7]);
  }
  const std::string daily = "{\"daily\": {\"time\": [" + times + "], \"weather_code\": [" + codes +
                            "], \"cloud_cover_mean\": [" + codes + "], \"temperature_2m_max\": [" + codes +
                            "], \"temperature_2m_min\": [" + codes + "]}}";
  // The selected day's hourly weather is asked of the same service.
  const std::string hourly = R"({"utc_offset_seconds": 3600, "hourly": {
      "time": ["2026-12-16T00:00", "2026-12-16T06:00", "2026-12-16T12:00", "2026-12-16T18:00"],
      "cloud_cover": [80, 40, 20, 60], "cloud_cover_low": [60, 10, 0, 30], "cloud_cover_high": [20, 30, 20, 30],
      "temperature_2m": [-2, -1, 3, 1], "precipitation": [0.4, 0, 0, 0.2], "wind_speed_10m": [5, 8, 12, 6]}})";
  server_.route("GET", prefix_ + "/v1/forecast", [daily, hourly](const orvane::testing::RecordedRequest& request) {
    const bool hours = request.query.find("hourly=") != std::string::npos;
    // One day a request: its start and end dates are the same (which day the
    // calendar selects follows the display zone an earlier test left).
    const auto start = request.query.find("start_date=");
    const auto end = request.query.find("&end_date=");
    EXPECT_TRUE(!hours || (start != std::string::npos && end != std::string::npos &&
                           request.query.substr(start + 11, 10) == request.query.substr(end + 10, 10)))
        << request.query;
    return Response{.body = hours ? hourly : daily};
  });
  serve("/v1/air-quality", {.body = R"({"hourly": {"time": ["2026-12-16T12:00"], "aerosol_optical_depth": [0.12]}})"});
  auto* page = openCalendar(planning::CalendarKind::weather);
  waitForDays(page);
  ASSERT_TRUE(page->state().pageData().has_value());
  EXPECT_TRUE(page->state().pageData()->contains(20261216));

  // The selected day's weather card ends with its hourly weather.
  weather::WeatherCalendarDetail* detail = nullptr;
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        pump();
        detail = dynamic_cast<weather::WeatherCalendarDetail*>(page->findChild<QWidget*>("weatherCalendarDetail"));
        return detail != nullptr && !detail->state().pending();
      },
      std::chrono::seconds(20)));
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->grid(), nullptr) << (detail->state().error() ? detail->state().error()->text() : "no error");
  EXPECT_EQ(detail->grid()->rows().front().value, "20 ~ 80%");
  // The details' entrance ends and the body it replaced is gone.
  clock.advance(std::chrono::seconds(1));
  pump();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  pump();
  snapshot("calendar_weather_values");
}

TEST_F(SpaceWeatherCalendarTest, TheWeatherModeAfterAServerErrorHasNoValues) {
  serve("/v1/forecast", {.status = 503, .body = "overloaded"});
  auto* page = openCalendar(planning::CalendarKind::weather);
  waitForLoad(page);
  const auto& data = page->state().pageData();
  EXPECT_TRUE(!data || data->empty());
  snapshot("calendar_weather_error");
}

}  // namespace
}  // namespace orvane::root
