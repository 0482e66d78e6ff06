/*
 * Runs the started application against a local HTTP server and checks that the weather tools open
 * from the home page, load a forecast and report a failed load. SetUp writes the preferences and
 * service hosts before the base fixture starts the application, so its requests go to the local
 * server. A test registers its answer or failure first, then openWeatherCard() walks from the home
 * page to the card's page in the pager. From there the tests call pump() repeatedly until the
 * card's state leaves loading, and only then look up widgets by object name.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <algorithm>
#include <array>
#include <cstdio>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/net/connectivity.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/themed_text.h"
#include "home/front_page/ui/tool_group_sheet.h"
#include "home/locator/feature_target.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/forecast/forecast_request_log.h"
#include "weather/forecast/forecast_service_settings.h"
#include "weather/forecast/point_forecast_service.h"
#include "weather/forecast/ui/shoot_tonight_card.h"
#include "weather/forecast/ui/sky_clarity_card.h"
#include "weather/forecast/ui/weather_panel_view.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// A forecast answer of 48 clear hours from the start of this UTC hour, at a
// place on UTC.
std::string clearForecastAnswer() {
  // Integer division drops the minutes: 7,500,000 ms / 3,600,000 is 2, and times 3,600,000 gives
  // 7,200,000. The stamps below write ":00" as fixed text, so the start has to lie on a full hour.
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() / 3600000 * 3600000;
  std::string times, clouds;
  for (int h = 0; h < 48; ++h) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(start + h * 3600000LL, true);
    char stamp[32];
    // A stamp such as 2026-06-15T20:00 takes 16 characters and the terminator, well inside the 32
    // bytes.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:00", static_cast<int>(t.year()), t.month(), t.day(),
                  t.hour());
    // The comma goes in front of each entry except the first, so the list has no trailing comma,
    // which JSON does not allow.
    times += std::string(h ? "," : "") + "\"" + stamp + "\"";
    clouds += std::string(h ? "," : "") + "5";
  }
  // One list of 48 fives serves as total cloud, low cloud and temperature, so these arrays have
  // the same length as the time array.
  return R"({"utc_offset_seconds":0,"hourly":{"time":[)" + times + R"(],"cloud_cover":[)" + clouds +
         R"(],"cloud_cover_low":[)" + clouds + R"(],"temperature_2m":[)" + clouds + "]}}";
}

// A forecast answer of 48 hours from the start of this UTC hour with the
// weather page's basic variables changing hour by hour.
std::string hourlyForecastAnswer() {
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() / 3600000 * 3600000;
  std::string times, codes, temperatures, clouds, winds, chances;
  for (int h = 0; h < 48; ++h) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(start + h * 3600000LL, true);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:00", static_cast<int>(t.year()), t.month(), t.day(),
                  t.hour());
    const std::string comma = h ? "," : "";
    times += comma + "\"" + stamp + "\"";
    // The codes repeat every six hours: hours 0 and 6 give 0, hours 5 and 11 give 95.
    codes += comma + std::to_string(std::array{0, 1, 2, 3, 61, 95}[static_cast<std::size_t>(h % 6)]);
    temperatures += comma + std::to_string(8 + h % 12);
    // The remainder keeps the cover within 0 to 99 percent: hour 7 gives 91, and hour 8 gives 104,
    // which wraps to 4. The rain chance below works the same way with steps of 9.
    clouds += comma + std::to_string((h * 13) % 100);
    winds += comma + std::to_string(5 + h % 20);
    chances += comma + std::to_string((h * 9) % 100);
  }
  return R"({"utc_offset_seconds":0,"hourly":{"time":[)" + times + R"(],"weather_code":[)" + codes +
         R"(],"temperature_2m":[)" + temperatures + R"(],"cloud_cover":[)" + clouds + R"(],"cloud_cover_low":[)" +
         clouds + R"(],"wind_speed_10m":[)" + winds + R"(],"precipitation_probability":[)" + chances + "]}}";
}

// The application on the home page, its forecast service on a local server.
class ForecastCardsPathTest : public orvane::testing::AppStartTest {
 protected:
  // The order matters: the base SetUp starts the application, so consent, model choice and hosts
  // have to be in place before it. The resets clear state that an earlier test in the same process
  // may have left.
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
    weatherModelChoice().setValue(std::nullopt);
    const std::string base = server.baseUrl();
    // The eight host entries name the same server, so a request reaches it whichever entry the
    // service picks.
    forecastServiceSettings() = ForecastServiceSettings{.hosts = {base, base, base, base, base, base, base, base}};
    // The started app sends its forecast requests to this base address.
    platform::Preferences::instance().setString(kForecastBaseUrlKey, base);
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  // The application goes down first, while the settings still name the local server. After that
  // the shared preferences and settings return to their defaults for the next test.
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(kForecastBaseUrlKey);
    forecastServiceSettings() = ForecastServiceSettings{};
    resetPointForecastServiceForTesting();
    resetForecastRequestsForTesting();
  }
  // One step of the application: time, then microtasks, then Qt events, then deferred deletes. The
  // last call is explicit because processEvents() alone does not deliver deleteLater() requests
  // outside a running event loop.
  void pump() {
    // The test clock moves 50 ms per call however long the call really takes, so a one-second
    // timer needs 20 pumps.
    clock.advance(std::chrono::milliseconds(50));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Peels the layers around the home page: route, side split, privacy gate, content. The first
  // split whose map is a gate decides the result, which is null if the gate's content is something
  // other than the home page.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) {
        return dynamic_cast<home::HomePage*>(gate->content());
      }
    }
    return nullptr;
  }
  // Home menu, Cards, Weather: the pager of the weather tools, on `card`.
  template <class Card>
  Card* openWeatherCard(const std::string& card, const char* name) {
    // A step that fails returns null instead of asserting, because ASSERT macros need a void
    // function; the caller's ASSERT_NE reports it. The pumps in between let pages be built before
    // they are searched.
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    pump();
    if (!home::openFeatureTarget(home, "cards.weather")) return nullptr;
    pump();
    // The pager has no meta-object of its own: found by its C++ type.
    home::ToolGroupPager* pager = dynamic_cast<home::ToolGroupPager*>(currentPage());
    // With no current page the loop runs over an empty list. Once a pager is found the later
    // children are no longer cast, so the first match stays.
    for (QWidget* child : currentPage() ? currentPage()->findChildren<QWidget*>() : QList<QWidget*>{}) {
      if (pager == nullptr) pager = dynamic_cast<home::ToolGroupPager*>(child);
    }
    if (pager == nullptr) return nullptr;
    const auto& order = pager->order();
    // The position in the pager's order is the page number for showCard(): a card listed third has
    // index 2. An unknown card name ends in null.
    const auto at = std::find(order.begin(), order.end(), card);
    if (at == order.end()) return nullptr;
    pager->showCard(static_cast<int>(at - order.begin()));
    pump();
    // Null if no child has this object name or if the child found is not a Card, so a wrong name
    // and type pair shows up as a missing card.
    return dynamic_cast<Card*>(pager->findChild<QWidget*>(QString::fromLatin1(name)));
  }

  // As a member it exists before SetUp asks for its address and lives until after TearDown has
  // stopped the application.
  LocalHttpServer server;
};

TEST_F(ForecastCardsPathTest, ShootTonightOpensFromTheWeatherToolsAndLoadsThePlanningPlace) {
  // The route is registered before the card opens, as the load can ask for it at once.
  server.route("GET", "/v1/forecast", {.headers = {{"Content-Type", "application/json"}}, .body = clearForecastAnswer()});
  auto* card = openWeatherCard<ShootTonightCard>("shoot_tonight", "shootTonightCard");
  ASSERT_NE(card, nullptr) << "the weather tools show the Shoot Tonight card";
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !card->state().loading;
  }));
  // The text after << is built only when the check fails. The empty test guards back(), which is
  // undefined on an empty log.
  EXPECT_TRUE(card->state().forecast.has_value()) << (card->state().issueLog.issueLogEntries().empty()
                                                          ? std::string()
                                                          : card->state().issueLog.issueLogEntries().back().message);
  // A lower bound: it proves that the forecast came over HTTP without fixing how many requests the
  // application makes.
  EXPECT_GE(server.requestCount("/v1/forecast"), 1u);
  // Two days of hours always hold a night: its clear-window panel with the verdict.
  EXPECT_NE(card->findChild<QWidget*>("clearWindowPanel"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("verdictPill"), nullptr);
  EXPECT_NE(card->findChild<QWidget*>("clearWindowLegend"), nullptr);
  pump();
  snapshot("shoot_tonight_in_weather_tools");
}

TEST_F(ForecastCardsPathTest, SkyClarityOpensFromTheWeatherToolsWithTheDarkHourConditions) {
  server.route("GET", "/v1/forecast", {.headers = {{"Content-Type", "application/json"}}, .body = clearForecastAnswer()});
  auto* card = openWeatherCard<SkyClarityCard>("sky_clarity", "skyClarityCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !card->state().loading;
  }));
  ASSERT_TRUE(card->state().forecast.has_value());
  const QWidget* conditions = card->findChild<QWidget*>("darkHourConditions");
  ASSERT_NE(conditions, nullptr);
  // Low, mid and high cloud and the Moon (the answer has no optical depth).
  EXPECT_EQ(conditions->findChildren<QWidget*>("metricBarRow").size(), 4);
  pump();
  snapshot("sky_clarity_in_weather_tools");
}

TEST_F(ForecastCardsPathTest, SkyClarityOpensFromTheWeatherToolsAndSaysWhenTheServiceFails) {
  // Loading has to end after a failed answer too, or the wait below never sees its condition met.
  server.route("GET", "/v1/forecast", {.status = 500, .body = "down"});
  auto* card = openWeatherCard<SkyClarityCard>("sky_clarity", "skyClarityCard");
  ASSERT_NE(card, nullptr) << "the weather tools show the Sky Clarity card";
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !card->state().loading;
  }));
  EXPECT_FALSE(card->state().forecast);
  EXPECT_EQ(card->state().issueLog.issueLogWorstLevel(), common::CardSeverity::error);
  pump();
  snapshot("sky_clarity_in_weather_tools_failed");
}

TEST_F(ForecastCardsPathTest, TheWeatherPageOpensFromTheWeatherToolsWithItsGrid) {
  server.route("GET", "/v1/forecast", {.headers = {{"Content-Type", "application/json"}}, .body = hourlyForecastAnswer()});
  auto* page = openWeatherCard<WeatherPanelView>("weather", "weatherPanel");
  ASSERT_NE(page, nullptr) << "the weather tools show the weather page";
  // The wait includes the table, as the checks below dereference it.
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !page->state().loading && page->table() != nullptr;
  }));
  EXPECT_NE(page->findChild<QWidget*>("forecastHourSummary"), nullptr);
  EXPECT_NE(page->findChild<QWidget*>("weatherCategoryPicker"), nullptr);
  EXPECT_NE(page->findChild<QWidget*>("weatherModeToggle"), nullptr);
  EXPECT_FALSE(page->table()->inputs().rows.empty());
  // Below the grid the night section: the clear-window panel and the dark-hour bars.
  const QWidget* night = page->findChild<QWidget*>("weatherNightSection");
  ASSERT_NE(night, nullptr);
  EXPECT_NE(night->findChild<QWidget*>("clearWindowPanel"), nullptr);
  EXPECT_NE(night->findChild<QWidget*>("verdictPill"), nullptr);
  EXPECT_NE(night->findChild<QWidget*>("darkHourConditions"), nullptr);
  pump();
  snapshot("weather_page_in_weather_tools");
  // Climbs from the night section to the nearest enclosing scroll area and brings the section into
  // view for the second snapshot. The cast is needed because ensureWidgetVisible() takes a
  // non-const widget.
  for (QWidget* up = night->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(const_cast<QWidget*>(night), 0, 0);
      break;
    }
  }
  pump();
  snapshot("weather_page_night_section");
}

TEST_F(ForecastCardsPathTest, TheWeatherPageSaysWhenTheServiceFails) {
  server.route("GET", "/v1/forecast", {.status = 500, .body = "down"});
  auto* page = openWeatherCard<WeatherPanelView>("weather", "weatherPanel");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !page->state().loading;
  }));
  // A failed first load leaves no table at all, not an empty one, so code that uses table() has to
  // expect null.
  EXPECT_EQ(page->table(), nullptr);
  EXPECT_EQ(page->findChild<QWidget*>("weatherNightSection"), nullptr);
  EXPECT_EQ(page->state().issues.issueLogWorstLevel(), common::CardSeverity::error);
  pump();
  snapshot("weather_page_in_weather_tools_failed");
}

// The same app in a narrow window.
class NarrowForecastCardsPathTest : public ForecastCardsPathTest {
 protected:
  // At 340 pixels the offline sentence cannot fit on one line, which the test below relies on.
  QSize viewSize() const override { return {340, 720}; }
};

TEST_F(NarrowForecastCardsPathTest, OfflineShootTonightShowsTheWholeReasonWrapped) {
  // Set after SetUp has started the application and before the card opens, so the card's own load
  // meets a device without a network.
  const auto previousOffline = common::setDeviceOfflineTest([] { return true; });
  auto* card = openWeatherCard<ShootTonightCard>("shoot_tonight", "shootTonightCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return !card->state().loading;
  }));
  pump();
  auto* text = dynamic_cast<common::ThemedText*>(card->findChild<QWidget*>("unavailableText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(),
            QStringLiteral("No internet connection. The forecast comes from the network and loads again once it is back."));
  // The reason takes more than one line at this width, and the card gives it
  // the height of all of them.
  EXPECT_GT(text->shownLines().size(), 1);
  // Joined with single spaces, the drawn lines must give back the full sentence, so an elided or
  // dropped word fails here.
  EXPECT_EQ(text->shownLines().join(QLatin1Char(' ')), text->text());
  EXPECT_GE(text->height(), text->heightForWidth(text->width()));
  snapshot("shoot_tonight_offline_in_weather_tools_narrow");
  common::setDeviceOfflineTest(previousOffline);
}

}  // namespace
}  // namespace orvane::weather
