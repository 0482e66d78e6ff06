/*
 * Runs the tide station card against a local server that answers with a station list, datums,
 * predictions and a latest reading, the tide being computed around the present time. SetUp clears
 * state that outlives a test, installs the routes and connects the modules. A test then sets the
 * planning place, gets the card from the tool catalogue or the home panel's factory, and runs the
 * event loop until the controller stops loading. The place, the pin and the station lists are
 * shared by the whole process, so the resets keep one test from steering the next.
 */
#include "weather/tides/ui/tide_station_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cmath>

#include "../tide_test_server.h"
#include "card_snapshot.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "home/front_page/tool_card_catalogue.h"
#include "map/state/tide_map_group.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "root/startup/user_data_to_weather.h"
#include "root/startup/weather_to_planning.h"
#include "support/async_test_helpers.h"
#include "weather/tides/noaa_tides.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/tide_station_lists.h"
#include "weather/tides/ui/tide_chart_view.h"
#include "weather/tides/ui/tide_station_picker.h"
#include "weather/tides/ui/tide_station_picker_rows.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "weather/weather_module.h"
#include <QLabel>
#include <QPushButton>

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;
using orvane::testing::RecordedRequest;
using testing::jsonAnswer;

constexpr double kSeattleLat = 47.6026;
constexpr double kSeattleLng = -122.3393;

// Writes UTC to the minute with leading zeros and no zone mark, so whoever reads the text has to
// take it as UTC.
std::string noaaTime(const DateTime& time) {
  const DateTime utc = time.toUtc();
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(utc.year()), utc.month(),
                utc.day(), utc.hour(), utc.minute());
  return text;
}

// A semidiurnal tide around now: hourly heights and their highs and lows.
struct NoaaFixture {
  // The whole hour, one day back: at 10:37 UTC the series begins at 10:00 yesterday, so the
  // present lies inside it, with highs and lows on both sides.
  DateTime start = DateTime::fromMillisecondsSinceEpoch(
      DateTime::now().millisecondsSinceEpoch() / 3'600'000 * 3'600'000 - 86'400'000, true);
  // Swings between 0.3 and 3.3, with a high at hour 0 and another every 12.42 hours.
  double heightAt(double hours) const { return 1.8 + 1.5 * std::cos(2 * M_PI * hours / 12.42); }
  std::string hourly() const {
    std::string body = R"({"predictions": [)";
    // The bound is inclusive: 385 heights over sixteen days, reaching about fifteen days past now.
    for (int h = 0; h <= 24 * 16; ++h) {
      if (h) body += ",";
      body += R"({"t": ")" + noaaTime(start.add(Duration::hours(h))) + R"(", "v": ")" + std::to_string(heightAt(h)) + "\"}";
    }
    return body + "]}";
  }
  std::string hilo() const {
    std::string body = R"({"predictions": [)";
    // 6.21 is half the period, so even steps fall on highs of 3.3 and odd ones on lows of 0.3,
    // matching the H and L below. Times are cut to whole minutes (step 1 is 372.6, written as
    // 372), while the height uses the uncut hours.
    for (int i = 0; i * 6.21 <= 24 * 16; ++i) {
      const double hours = i * 6.21;
      if (i) body += ",";
      body += R"({"t": ")" + noaaTime(start.add(Duration::minutes(static_cast<int>(hours * 60)))) + R"(", "v": ")" +
              std::to_string(heightAt(hours)) + R"(", "type": ")" + (i % 2 == 0 ? "H" : "L") + "\"}";
    }
    return body + "]}";
  }
};

// From the tests' place near Seattle these lie about 1, 39 and 64 km away; the picker test relies
// on Tacoma being second.
constexpr const char* kStations = R"({"stations": [
    {"id": "9447130", "name": "Seattle", "state": "WA", "lat": 47.6026, "lng": -122.3393},
    {"id": "9446484", "name": "Tacoma", "state": "WA", "lat": 47.2690, "lng": -122.4130},
    {"id": "9444900", "name": "Port Townsend", "state": "WA", "lat": 48.1129, "lng": -122.7595}]})";
// MHHW less MLLW would give 3.5, so the 3.40 m range expected in the first test tells that GT is
// used.
constexpr const char* kDatums = R"({"datums": [{"name": "MHHW", "value": 3.5}, {"name": "MSL", "value": 2.0},
    {"name": "MLLW", "value": 0.0}, {"name": "GT", "value": 3.4}]})";

class TideStationCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    window.resize(420, 520);
    common::markHomeScreenStateCreated();
    common::PlanningContext::instance().clearPlanningTime();
    // These live outside the fixture: a pin left by the picker test, for one, would choose the
    // station for the tests after it.
    resetTideStationListsForTesting();
    resetNoaaDatumsForTesting();
    resetPinnedTideStationForTesting();
    server.route("/mdapi/prod/webapi/stations.json", jsonAnswer(kStations));
    server.route("/mdapi/prod/webapi/stations/9447130/datums.json", jsonAnswer(kDatums));
    // One path answers three questions, told apart by the query: the latest reading, the highs and
    // lows and, for anything else, the hourly heights. The reading is a fixed 2.41 from twelve
    // minutes ago, so the value the card shows can be checked exactly although the curve moves
    // with the clock.
    server.route("/api/prod/datagetter", [this](const RecordedRequest& request) {
      if (request.query.find("date=latest") != std::string::npos) {
        return jsonAnswer(R"({"data": [{"t": ")" + noaaTime(DateTime::now().subtract(Duration::minutes(12))) +
                          R"(", "v": "2.41"}]})");
      }
      if (request.query.ends_with("interval=hilo")) return jsonAnswer(fixture.hilo());
      return jsonAnswer(fixture.hourly());
    });
    weather::registerWeatherModule();
    root::connectWeatherToPlanning();
    root::connectUserDataToWeather();
  }
  void TearDown() override {
    common::PlanningContext::instance().place().setValue(std::nullopt);
    resetTideStationListsForTesting();
    resetPinnedTideStationForTesting();
  }

  // setParent hides a widget, so the card needs its own show. The window owns it from here on: a
  // test that stops at a failed ASSERT leaves the card to the window's destructor.
  void show(QWidget* card) {
    card->setParent(&window);
    card->resize(window.size());
    window.show();
    card->show();
  }

  void saveSnapshot(QWidget& widget, const char* name) { testing::saveCardSnapshot(widget, name); }


  QWidget window;
  testing::TideTestServer server;
  NoaaFixture fixture;
};

TEST_F(TideStationCardTest, TheFrontPageEntryShowsTheNearestStationsTide) {
  // 0.01 degree north of the Seattle station, about 1.1 km, which leaves no doubt about the
  // nearest one.
  common::setPlanningLocation({kSeattleLat + 0.01, kSeattleLng});
  const home::ToolCardEntry* entry = home::findToolCard("noaa_tides");
  ASSERT_NE(entry, nullptr);
  auto* card = dynamic_cast<TideStationCard*>(entry->page());
  ASSERT_NE(card, nullptr);
  show(card);
  // The chart appears with the data and loading ends with the requests; the checks below need
  // both.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->chart() != nullptr && !card->controller().loading; }));
  EXPECT_EQ(card->controller().station->id, "9447130");
  const TideChartView::Shown& shown = card->chart()->shown();
  EXPECT_EQ(shown.value, "2.41 m");
  EXPECT_EQ(shown.status, "Observed now");
  ASSERT_TRUE(shown.nextLine);
  ASSERT_TRUE(shown.rangeLine);
  EXPECT_EQ(*shown.rangeLine, "Range 3.40 m · MSL 2.00 m");
  EXPECT_NE(shown.chart, nullptr);
  // DFO/CHS covers Seattle too; its list is not served here.
  ASSERT_FALSE(card->controller().issueLog.issueLogEntries().empty());
  // Searching backwards from position 0 makes this a prefix test, which leaves the reason that
  // follows open.
  EXPECT_EQ(card->controller().issueLog.issueLogEntries().front().message.rfind("Couldn't load tide stations for Canada", 0),
            0u);
  // The card on the front page must leave the map's tide group alone; the one in the home panel
  // takes it, as the next test shows.
  EXPECT_NE(map::tideMapGroupOwner(), &card->controller());
  saveSnapshot(*card, "tide_station_card");
  delete card;
}

TEST_F(TideStationCardTest, TheHomeToolPanelPublishesItsStationsOnTheMap) {
  common::setPlanningLocation({kSeattleLat + 0.01, kSeattleLng});
  const auto& build = planning::ephemerisToolView(planning::EmbedKind::tideStation);
  ASSERT_TRUE(build);
  auto* card = dynamic_cast<TideStationCard*>(build({}, &window));
  ASSERT_NE(card, nullptr);
  show(card);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->chart() != nullptr && !card->controller().loading; }));
  ASSERT_NE(map::tideMapGroup().value(), nullptr);
  // The key joins provider and station id, so equal ids from two providers stay apart.
  EXPECT_EQ(map::tideMapGroup().value()->focus.key, "noaa:9447130");
  EXPECT_EQ(map::tideMapGroup().value()->points.size(), 3u);
  saveSnapshot(*card, "tide_station_panel");
  delete card;
  // Destroying the card withdraws its group, so the map keeps no stations of a closed panel.
  EXPECT_EQ(map::tideMapGroup().value(), nullptr);
}

TEST_F(TideStationCardTest, FarFromEveryStationTheCardSaysSoAndLoadsNothing) {
  common::setPlanningLocation({-30.0, -140.0});
  auto* card = dynamic_cast<TideStationCard*>(home::findToolCard("noaa_tides")->page());
  ASSERT_NE(card, nullptr);
  show(card);
  // No chart will come here, so the end of loading is all there is to wait for.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !card->controller().loading; }));
  EXPECT_TRUE(card->controller().noStationNearby);
  EXPECT_EQ(card->chart(), nullptr);
  // Without a station in range, neither predictions nor readings may be requested.
  EXPECT_EQ(server.requestCount("/api/prod/datagetter"), 0u);
  // It says that no station is near before naming the nearest, which is not offered as the card's station.
  auto* message = card->findChild<QLabel*>("tideNoStationNear");
  ASSERT_NE(message, nullptr);
  const std::string text = message->text().toStdString();
  EXPECT_EQ(text.rfind("No tide station within 400 km. The nearest, ", 0), 0u) << text;
  EXPECT_NE(text.find(" km away."), std::string::npos) << text;
  auto* line = card->findChild<QPushButton*>("tideStationLine");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->text().startsWith(QStringLiteral("Choose a tide station"))) << line->text().toStdString();
  saveSnapshot(*card, "tide_station_card_empty");
  delete card;
}

TEST_F(TideStationCardTest, AFailingDataRequestIsShownAsTheCardsError) {
  // Takes the place of the route from SetUp. The station list still loads, so a station is found
  // and it is the request for its data that fails.
  server.route("/api/prod/datagetter", jsonAnswer("{}", 500));
  common::setPlanningLocation({kSeattleLat + 0.01, kSeattleLng});
  auto* card = dynamic_cast<TideStationCard*>(home::findToolCard("noaa_tides")->page());
  show(card);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !card->controller().loading; }));
  EXPECT_EQ(card->chart(), nullptr);
  EXPECT_FALSE(card->controller().tideData);
  EXPECT_EQ(card->controller().issueLog.issueLogWorstLevel(), common::CardSeverity::error);
  // The last entry is read because the Canadian station list, which is not served, can log its own
  // failure first.
  EXPECT_EQ(card->controller().issueLog.issueLogEntries().back().message, "Server error, try again later");
  saveSnapshot(*card, "tide_station_card_error");
  delete card;
}

TEST_F(TideStationCardTest, TheStationLineOpensThePickerAndARowPinsItsStation) {
  common::setPlanningLocation({kSeattleLat + 0.01, kSeattleLng});
  // Animations move only when this clock is told to, so the sheet's rise and fall don't depend on
  // real time.
  platform::ui::ManualAnimationClock clock;
  const auto settle = [&clock] {
    clock.settle();
    platform::drainMicrotasks();
    // A widget released with deleteLater goes only when this event is delivered; the final wait
    // for the picker to vanish depends on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  auto* navigator = new platform::ui::Navigator(&window);
  navigator->resize(window.size());
  window.show();
  auto* card = dynamic_cast<TideStationCard*>(home::findToolCard("noaa_tides")->page());
  ASSERT_NE(card, nullptr);
  // Pushed as a route instead of using show(), so that the card sits under a navigator when its
  // station line opens the picker.
  navigator->push(std::make_unique<platform::ui::PageRoute>(card, platform::ui::RouteSettings{.name = "card"}));
  settle();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card->chart() != nullptr && !card->controller().loading; }));

  auto* line = card->findChild<QPushButton*>("tideStationLine");
  ASSERT_NE(line, nullptr);
  line->click();
  TideStationPicker* picker = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    picker = dynamic_cast<TideStationPicker*>(window.findChild<QWidget*>("tideStationPicker"));
    return picker != nullptr && picker->isVisible();
  }));
  ASSERT_EQ(picker->stationRows().size(), 3u);
  // Seattle is checked as the card's current station although nothing is pinned yet.
  EXPECT_TRUE(picker->stationRows()[0]->hasCheck());
  EXPECT_EQ(picker->stationRows()[1]->row().station.name, "Tacoma");
  testing::saveCardSnapshot(*picker, "tide_station_picker_sheet", 380);
  picker->stationRows()[1]->click();
  settle();
  // The new pin makes the card load again, so the wait covers both the pinned id and the end of
  // that load.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return pinnedTideStation() && pinnedTideStation()->id == "9446484" && !card->controller().loading;
  }));
  EXPECT_EQ(card->controller().station->id, "9446484");
  // The picker has to be gone from the widget tree, not just hidden.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return window.findChild<QWidget*>("tideStationPicker") == nullptr;
  }));
}

}  // namespace
}  // namespace orvane::weather
