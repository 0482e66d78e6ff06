#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/widgets/cards/card_controls.h"
#include "home/locator/feature_target.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/overlays/controller/pin_following_place.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/route.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_search_session.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_hit_list.h"
#include "weather/tides/ui/tide_search_form.h"
#include "weather/tides/ui/tide_search_page.h"

namespace orvane::weather {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// A marine answer at the sea cell (0.1, 0.2): `hours` hourly heights of a
// 12.4-hour tide from now on.
std::string marineAnswer(int hours) {
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() / 3600000 * 3600000;
  std::string times, levels;
  for (int h = 0; h < hours; ++h) {
    const base::DateTime t = base::DateTime::fromMillisecondsSinceEpoch(start + h * 3600000LL, true);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:00", static_cast<int>(t.year()), t.month(), t.day(),
                  t.hour());
    times += std::string(h ? "," : "") + "\"" + stamp + "\"";
    levels += std::string(h ? "," : "") + std::to_string(0.9 * std::sin(h * 2 * M_PI / 12.42));
  }
  return R"({"latitude":0.1,"longitude":0.2,"utc_offset_seconds":0,"hourly":{"time":[)" + times +
         R"(],"sea_level_height_msl":[)" + levels + "]}}";
}

// The tide search page named `name` under `root` (its class has no meta-object).
TideSearchPage* findPage(const QWidget* root, const char* name) {
  if (root == nullptr) return nullptr;
  for (QWidget* child : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (auto* page = dynamic_cast<TideSearchPage*>(child)) return page;
  }
  return nullptr;
}

// The application on the home page, its tide services on a local server.
class TideSearchPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    for (const char* key : {kNoaaDataBaseUrlKey, kNoaaMetadataBaseUrlKey, kDfoBaseUrlKey, kHkoBaseUrlKey,
                            kKartverketBaseUrlKey, kDmiBaseUrlKey, kMeteoGaliciaBaseUrlKey, kJmaBaseUrlKey,
                            kCwaBaseUrlKey, kMarineInstituteBaseUrlKey, kLinzBaseUrlKey, kOpenMeteoMarineBaseUrlKey}) {
      platform::Preferences::instance().setString(key, server.baseUrl());
    }
    tideSearchSession().resetForTesting();
    // The model as the source: the answer comes from the marine route whatever
    // stations the start-up's place has near it.
    tideSearchSession().source = TideSource::global;
    resetTideStationListsForTesting();
    orvane::testing::AppStartTest::SetUp();
    settle();
  }
  // No planning place and no device position: the model's answer at (0, 0),
  // whatever the start-up or an earlier test left.
  void clearPlace() {
    common::PlanningContext::instance().place().setValue(std::nullopt);
    common::LocationService::instance().deviceLatitude = 0;
    common::LocationService::instance().deviceLongitude = 0;
  }
  void TearDown() override {
    resetTideStationListsForTesting();
    orvane::testing::AppStartTest::TearDown();
    tideSearchSession().resetForTesting();
  }
  // Moves time on by a frame's worth and lets the loop and the microtasks run;
  // the load spinner turns for ever, so animations never all end here.
  void pump() {
    clock.advance(std::chrono::milliseconds(50));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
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
  // Opens the tide tools from the home menu's tide entry, on the tide search.
  TideSearchPage* openCard() {
    home::HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    pump();
    if (!endStartLocate()) return nullptr;
    clearPlace();
    if (!home::openFeatureTarget(home, "cards.tide.search")) return nullptr;
    pump();
    QWidget* page = currentPage();
    return findPage(page, "tideSearchCard");
  }
  // Start-up's locate (at least 900 ms of real time) and its move of the place
  // to the camera pin end before a test sets the place: landing later, they
  // would move it away from the search, which clears its results.
  bool endStartLocate() {
    const bool ended = runLoopUntil([&] {
      pump();
      return !common::LocationService::instance().locating;
    });
    map::cancelPinFollowForTesting();
    return ended;
  }
  // The paths the services were asked for (for failure messages).
  std::string askedPaths() const {
    std::string paths;
    for (const auto& request : server.requests()) paths += request.path + " ";
    return paths;
  }
  bool waitShown(TideSearchPage* page, const char* state) {
    return runLoopUntil([&] {
      pump();
      return page->shownState() == QLatin1String(state) && !page->state().loading() && !page->state().searching();
    });
  }

  LocalHttpServer server;
};

TEST_F(TideSearchPathTest, TheCardOfTheTideToolsSearchesAndOpensOnTheMainPage) {
  server.route("GET", "/v1/marine", {.headers = {{"Content-Type", "application/json"}}, .body = marineAnswer(240)});
  tideSearchSession().mode = TideTargetMode::any;
  tideSearchSession().event = SkyEvent::any;
  TideSearchPage* card = openCard();
  ASSERT_NE(card, nullptr) << "the tide tools sheet shows the tide search card";
  ASSERT_TRUE(waitShown(card, "content"))
      << card->shownState().toStdString() << " loading " << card->state().loading() << " searching "
      << card->state().searching() << " "
      << (card->state().issues().issueLogEntries().empty() ? std::string()
                                                           : card->state().issues().issueLogEntries().back().message);
  EXPECT_TRUE(tideSearchSession().searched);
  EXPECT_FALSE(card->hitList()->isHidden());
  EXPECT_EQ(card->locationLineText().left(15), QStringLiteral("Coastal point: "));
  snapshot("tide_search_card");

  // "Open on Main Page": the sheet closes and the home page's panel shows the search.
  auto* open = currentPage()->findChild<QPushButton*>(QStringLiteral("tideOpenOnMainPage"));
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(open, Qt::LeftButton);
  TideSearchPage* panel = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    panel = findPage(view.get(), "tideSearchPanel");
    return panel != nullptr && panel->isVisible();
  }));
  EXPECT_EQ(planning::EphemerisSlots::instance().activeEmbedKind.value(), planning::EmbedKind::tideSearch);
  ASSERT_TRUE(waitShown(panel, "content"));
  EXPECT_FALSE(panel->summaryText().isEmpty());
  snapshot("tide_search_panel");

  // The summary pill opens the criteria sheet; its Search closes it, then searches.
  QTest::mouseClick(panel->summaryPill(), Qt::LeftButton);
  TideSearchForm* sheetForm = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    for (QWidget* child : view->findChildren<QWidget*>(QStringLiteral("tideSearchForm"))) {
      if (auto* form = dynamic_cast<TideSearchForm*>(child); form != nullptr && form->isVisible()) sheetForm = form;
    }
    return sheetForm != nullptr;
  }));
  // The sheet rises over a few frames; its Search button is pressed once it is
  // up and enabled (it stays disabled while the page still loads).
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    platform::ui::Route* route = platform::ui::Route::of(sheetForm);
    return route != nullptr && route->animation().value() >= 1.0 && sheetForm->searchButton()->isEnabled();
  })) << "the criteria sheet finishes rising and can search";
  snapshot("tide_search_sheet");
  const QPointer<QWidget> sheet(sheetForm);
  QTest::mouseClick(sheetForm->searchButton(), Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return (sheet.isNull() || !sheet->isVisible()) && !panel->state().searching();
  })) << "sheet " << (sheet.isNull() ? "gone" : sheet->isVisible() ? "shown" : "hidden") << " searching "
      << panel->state().searching();
  EXPECT_TRUE(tideSearchSession().searched);

  // Back from the panel: the tide tools again, on the tide search.
  EXPECT_TRUE(planning::EphemerisSlots::instance().handleTideToolBack());
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    return findPage(currentPage(), "tideSearchCard") != nullptr;
  }));
}

TEST_F(TideSearchPathTest, TheCardSaysWhenItsTideCannotBeLoaded) {
  server.route("GET", "/v1/marine", {.status = 500, .body = "down"});
  TideSearchPage* card = openCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitShown(card, "unavailable"));
  EXPECT_EQ(card->unavailableText()->text(), QStringLiteral("Tide data couldn't be loaded."));
  EXPECT_EQ(card->state().issues().issueLogWorstLevel(), common::CardSeverity::error);
  snapshot("tide_search_card_error");
}

TEST_F(TideSearchPathTest, TheCardSaysWhenThereIsNoTideHere) {
  server.route("GET", "/v1/marine", {.headers = {{"Content-Type", "application/json"}}, .body = marineAnswer(1)});
  TideSearchPage* card = openCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitShown(card, "unavailable"));
  EXPECT_EQ(card->unavailableText()->text().toStdString(),
            "No tide data here — this isn't a coastal location. Move closer to the sea to see tides.")
      << askedPaths();
  snapshot("tide_search_card_empty");
}

// The CWA tide forecast dataset for the next days: the station list of the
// catalogue and, for Keelung, high and low waters every 6 h 12 min.
std::string cwaForecastAnswer() {
  nlohmann::json times = nlohmann::json::array();
  const std::int64_t start = base::DateTime::now().millisecondsSinceEpoch() / 3600000 * 3600000 - 24 * 3600000LL;
  for (int k = 0; k < 48; ++k) {
    // Taipei time, written with its offset as the service does.
    const base::DateTime t =
        base::DateTime::fromMillisecondsSinceEpoch(start + k * 372 * 60000LL + 8 * 3600000LL, true);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:00+08:00", static_cast<int>(t.year()), t.month(),
                  t.day(), t.hour(), t.minute());
    const bool high = k % 2 == 0;
    times.push_back({{"DateTime", stamp}, {"Tide", high ? "滿潮" : "乾潮"},
                     {"TideHeights", {{"AboveChartDatum", high ? 182 : 24}}}});
  }
  const nlohmann::json keelung = {{"LocationId", "1000100"},     {"LocationName", "Keelung Harbour"},
                                  {"Latitude", 25.1553},         {"Longitude", 121.7522},
                                  {"TimePeriods", {{"Daily", {{{"Time", times}}}}}}};
  const nlohmann::json penghu = {
      {"LocationId", "1000600"}, {"LocationName", "Penghu Magong"}, {"Latitude", 23.5611}, {"Longitude", 119.5636}};
  return nlohmann::json{{"records", {{"TideForecasts", {{{"Location", keelung}}, {{"Location", penghu}}}}}}}.dump();
}

// A place on the coast of Taiwan takes its tides from the CWA station list:
// the nearest station of the catalogue is named on the card.
TEST_F(TideSearchPathTest, AStationOfTheTaiwaneseCatalogueAnswersNearItsPlace) {
  platform::Preferences::instance().setString(kCwaAccessKeyKey, "abcd-0123-efgh-4567-ijkl-89mn");
  server.route("GET", "/api/v1/rest/datastore/F-A0021-001",
               {.headers = {{"Content-Type", "application/json"}}, .body = cwaForecastAnswer()});
  tideSearchSession().source = TideSource::noaa;  // the stations
  tideSearchSession().mode = TideTargetMode::any;
  tideSearchSession().event = SkyEvent::any;
  home::HomePage* home = homePage();
  ASSERT_NE(home, nullptr);
  pump();
  ASSERT_TRUE(endStartLocate());
  common::PlanningContext::instance().place().setValue(common::GeoPoint{25.14, 121.79});
  ASSERT_TRUE(home::openFeatureTarget(home, "cards.tide.search"));
  pump();
  TideSearchPage* card = findPage(currentPage(), "tideSearchCard");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitShown(card, "content")) << card->shownState().toStdString() << " asked " << askedPaths();
  EXPECT_TRUE(card->locationLineText().contains(QStringLiteral("Keelung Harbour")))
      << card->locationLineText().toStdString();
  bool asked = false;
  for (const auto& request : server.requests()) {
    if (request.path.ends_with("F-A0021-001")) {
      asked = true;
      EXPECT_EQ(request.query, "Authorization=abcd-0123-efgh-4567-ijkl-89mn");
    }
  }
  EXPECT_TRUE(asked) << askedPaths();
  snapshot("tide_search_cwa_station");
  platform::Preferences::instance().remove(kCwaAccessKeyKey);
}

}  // namespace
}  // namespace orvane::weather
