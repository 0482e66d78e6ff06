// The weather range planner on the user's path: the front page's tool-card
// route opens its page by the card id, with a forecast, with none for the
// window, and with the forecast service failing; looked at in each state.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <string>

#include "common/context/planning_place.h"
#include "map/state/network_restored_signal.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "common/widgets/controls/themed_text.h"
#include "weather/forecast/ui/window_title.h"
#include "weather/range_planner/ui/range_hour_table.h"
#include "weather/range_planner/ui/weather_range_page.h"

namespace orvane::root {
namespace {

using Response = orvane::testing::LocalHttpServer::Response;

// A forecast of 72 hours from yesterday's midnight (device clock), or of two
// hours long past.
std::string forecastBody(bool current) {
  // Counting from yesterday's midnight, 72 hours reach through today and tomorrow, so a window
  // near the present is covered at whatever time of day the test runs.
  QDateTime first = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0));
  int count = 72;
  if (!current) {
    first = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
    count = 2;
  }
  std::string times, temperatures, clouds, rain;
  for (int i = 0; i < count; ++i) {
    // The comma goes before each element but the first, which leaves none at the end of the JSON
    // arrays.
    const char* comma = i ? "," : "";
    times += comma + ("\"" + first.addSecs(3600 * i).toString("yyyy-MM-ddTHH:mm").toStdString() + "\"");
    // The remainders keep the values in plausible ranges while they vary from hour to hour:
    // temperatures 10 to 14, cloud 0 to 99, rain 0 to 39. At i = 6 they are 11, 2 and 2.
    temperatures += comma + std::to_string(10 + i % 5);
    clouds += comma + std::to_string((i * 17) % 100);
    rain += comma + std::to_string((i * 7) % 40);
  }
  // The times above are written in the device's clock without a zone, so the answer has to carry
  // the device's offset for them to mean the right instants.
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  return "{\"utc_offset_seconds\":" + std::to_string(offset) + ",\"hourly\":{\"time\":[" + times +
         "],\"temperature_2m\":[" + temperatures + "],\"cloud_cover\":[" + clouds + "],\"cloud_cover_low\":[" +
         clouds + "],\"precipitation_probability\":[" + rain + "]}}";
}

// Runs the started app against a local forecast service. A test decides through main what that
// service answers, then opens the page with openPage; the page's first load starts there, so main
// has to be set beforehand.
class WeatherRangePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1200}; }
  void SetUp() override {
    AppStartTest::SetUp();
    // The planning place, which the running app has once its home map exists.
    common::markHomeScreenStateCreated();
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    server.route("GET", "/v1/forecast", [this](const orvane::testing::RecordedRequest& r) {
      // Requests that name models fail in each of these tests, and the plain forecast fails as
      // long as main is empty. Since main is read at each request, a test can change the answer
      // between two loads.
      const bool side = r.query.find("models=") != std::string::npos;
      if (side || !main) return Response{.status = 503, .body = "{}"};
      return *main;
    });
    server.route("GET", "/v1/air-quality", Response{.status = 503, .body = "{}"});
    server.route("GET", "/bin/api.pl", Response{.status = 503, .body = "{}"});
    // The page is opened later by the tests, so its first request already finds this address.
    platform::Preferences::instance().setString(weather::kForecastBaseUrlKey, server.baseUrl());
  }
  void TearDown() override {
    platform::Preferences::instance().remove(weather::kForecastBaseUrlKey);
    weather::resetPointForecastServiceForTesting();
    weather::resetForecastRequestsForTesting();
    // The base class goes last, the reverse of SetUp, so the weather state is reset while the app
    // fixture still exists.
    AppStartTest::TearDown();
  }

  // Loads are answered over the loopback in real time and their spinners run
  // until then: the clock moves on while the loop waits for every animation.
  void settleAfterLoads() {
    // The animation clock moves by hand, so a spinner would wait forever if the loop did nothing
    // but wait. Each pass advances it by one frame and runs the microtasks, until no animation is
    // registered any more.
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          clock.advance(platform::ui::ManualAnimationClock::kFrameStep);
          platform::drainMicrotasks();
          return !clock.hasTickers();
        },
        std::chrono::seconds(60)));
    settle();
  }

  // Opens the tool card's page and waits until its first load has ended.
  weather::WeatherRangePage* openPage() {
    EXPECT_TRUE(home::isCatalogueCard("weather_range")) << "among the front page's cards";
    settleAfterLoads();
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "weather_range"}}));
    weather::WeatherRangePage* page = nullptr;
    // The page is looked up again on each pass because the route builds it some time after the
    // push. It counts as open once it is visible and its load has ended, whether that load
    // succeeded or failed.
    EXPECT_TRUE(orvane::testing::runLoopUntil(
        [&] {
          QWidget* shown = currentPage();
          page = shown ? shown->findChild<weather::WeatherRangePage*>("weatherRangePage") : nullptr;
          return page != nullptr && page->isVisible() && !page->state().loading;
        },
        std::chrono::seconds(30)))
        << "start-up installs the page and its forecast load ends";
    // The page is still null if the wait ran out, so callers must check the result before using
    // it.
    if (page) EXPECT_EQ(currentPage()->objectName(), QStringLiteral("toolCardPage.weather_range"));
    settleAfterLoads();
    return page;
  }
  // Finds a widget by type and name, but passes over hidden ones and returns null if none is
  // visible. Looking for existence alone would accept a section that is built but not shown to the
  // user.
  template <typename T>
  static T* shown(QWidget* root, const char* name) {
    for (T* widget : root->findChildren<T*>(QString::fromLatin1(name))) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }

  orvane::testing::LocalHttpServer server;
  // Empty means that the forecast service is down; the failure tests rely on this by leaving it
  // unset.
  std::optional<Response> main;
};

TEST_F(WeatherRangePathTest, TheToolCardOpensThePlanOfTheWindow) {
  main = Response{.headers = {{"Content-Type", "application/json"}}, .body = forecastBody(true)};
  weather::WeatherRangePage* page = openPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->state().forecast);
  // A finished load does not yet mean that the plan is on screen, so the section is awaited on its
  // own before its parts are looked up.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shown<QWidget>(page, "rangePlanSection") != nullptr; }));
  settleAfterLoads();
  EXPECT_NE(shown<QWidget>(page, "verdictBadge"), nullptr);
  EXPECT_NE(shown<QWidget>(page, "rangePlanChartCard"), nullptr);
  EXPECT_NE(shown<QWidget>(page, "rangePlanTiles"), nullptr);
  auto* title = shown<weather::WindowTitle>(page, "weatherRangeTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->title(), "Weather Range");
  EXPECT_FALSE(title->rangeText().isEmpty()) << "the window's start and end under the title";
  EXPECT_NE(shown<QWidget>(page, "weatherRangeStart"), nullptr);
  EXPECT_NE(shown<QWidget>(page, "weatherRangeTarget"), nullptr) << "the tool card leaves the target to the user";
  snapshot("weather_range_page");

  // The view switch turns the lower grid to the air overhead, with its legend and note.
  auto* overhead = shown<QPushButton>(page, "rangeViewOverhead");
  ASSERT_NE(overhead, nullptr);
  overhead->click();
  // The table may be missing or still hold its former rows for a moment after the click, so the
  // wait checks that it exists and has rows before it reads the first row's name.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    auto* lower = shown<weather::RangeHourTable>(page, "rangeHourTableLower");
    return lower && !lower->rows().empty() && lower->rows().front().name == "overhead";
  }));
  settleAfterLoads();
  ASSERT_NE(shown<common::ThemedText>(page, "rangeNote"), nullptr);
  // The first 24 characters are exactly this sentence with its closing space; what follows in the
  // note is left open.
  EXPECT_EQ(shown<common::ThemedText>(page, "rangeNote")->text().left(24), "Forecast for this spot. ");

  // The compare row turns the three models on: the model pill gives way to the best match and the
  // conclusions list appears under the switch (the models' service fails here, so it has none).
  auto* compare = shown<QWidget>(page, "weatherRangeCompare");
  ASSERT_NE(compare, nullptr);
  // The row is looked up as a plain QWidget, which has no click(), so a real mouse event is sent:
  // 20 pixels from the left edge and halfway down.
  QTest::mouseClick(compare, Qt::LeftButton, {}, QPoint(20, compare->height() / 2));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shown<QWidget>(page, "weatherModelConclusions") != nullptr; },
                                            std::chrono::seconds(30)));
  settleAfterLoads();
  EXPECT_TRUE(page->state().compareModels);
  EXPECT_NE(shown<QWidget>(page, "weatherRangeBestMatch"), nullptr);
  snapshot("weather_range_page_compare");
}

TEST_F(WeatherRangePathTest, AForecastWithoutHoursInTheWindowSaysSo) {
  // The service answers properly here, but its two hours are from 1 January 2020, so nothing falls
  // inside the window.
  main = Response{.headers = {{"Content-Type", "application/json"}}, .body = forecastBody(false)};
  weather::WeatherRangePage* page = openPage();
  ASSERT_NE(page, nullptr);
  auto* none = shown<QLabel>(page, "weatherRangeNoData");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), "No hourly forecast covers this range.");
  snapshot("weather_range_page_empty");
}

TEST_F(WeatherRangePathTest, AFailingServiceIsReportedInTheFooter) {
  // With main left empty the forecast gets status 503. The page must still open and finish
  // loading, only without a forecast.
  weather::WeatherRangePage* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->state().forecast);
  EXPECT_FALSE(page->state().requestStatus.issues().issueLogEntries().empty());
  // The same label also appears for a forecast that misses the window; the logged issue is what
  // marks this case as a failure.
  EXPECT_NE(shown<QLabel>(page, "weatherRangeNoData"), nullptr);
  snapshot("weather_range_page_error");
}

TEST_F(WeatherRangePathTest, TheNetworkComingBackLoadsThePlanThatFailedBefore) {
  weather::WeatherRangePage* page = openPage();
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->state().forecast);
  // The service recovers only after the first load has failed, so the plan that appears later can
  // come from nothing but a new request.
  main = Response{.headers = {{"Content-Type", "application/json"}}, .body = forecastBody(true)};
  // The count is taken just before the signal, so the comparison below proves that the signal led
  // to a request.
  const std::size_t before = server.requestCount("/v1/forecast");
  map::signalNetworkRestored();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shown<QWidget>(page, "rangePlanSection") != nullptr; }))
      << "the forced reload brings the plan";
  EXPECT_GT(server.requestCount("/v1/forecast"), before);
  EXPECT_TRUE(page->state().forecast);
  // The issue logged by the failed load has to be gone after the successful one, or the page would
  // go on reporting an old failure.
  EXPECT_TRUE(page->state().issues().issueLogEntries().empty());
  settleAfterLoads();
}

}  // namespace
}  // namespace orvane::root
