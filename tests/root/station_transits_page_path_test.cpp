// The satellite transit page as the user reaches it beside the home map: the
// ephemeris page's sky-objects tab, its transits tile, then the page, with
// the stations' element sets from the local server; looked at with results,
// with none and after a failed search.
#include <gtest/gtest.h>

#include <QTest>
#include <QUuid>

#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transits_page.h"
#include "aerospace/station_transits/transit_search_cache.h"
#include "aerospace/station_transits/ui/common_window_card.h"
#include "aerospace/station_transits/ui/station_transit_card.h"
#include "aerospace/station_transits/ui/station_transits_page_view.h"
#include "aerospace/station_transits/ui/transit_detail_parts.h"
#include "common/widgets/cards/card_controls.h"
#include "home/date_time/time_slider_state.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

// Element sets of the two stations with an epoch of a few days ago.
std::string elementSetText(const std::string& name, const char* number, const char* inclination) {
  // Counting back from the current time keeps the sets two days old whenever the test runs, so
  // they never grow stale.
  const base::DateTime epoch = base::DateTime::now().toUtc().add(base::Duration::days(-2));
  const base::DateTime yearStart = base::DateTime::utc(epoch.year(), 1, 1);
  // The day of the year counts from 1 and carries the time as a fraction: noon on 2 January is 1.5
  // days after the year's start, which gives 2.5.
  const double day = 1 + epoch.difference(yearStart).inMilliseconds() / 86'400'000.0;
  // The text takes 14 characters and a terminator, so 16 bytes hold it. Day 2.5 of 2025 becomes
  // "25002.50000000": two digits of year, then the day padded with zeros to twelve characters.
  char epochText[16];
  std::snprintf(epochText, sizeof epochText, "%02d%012.8f", static_cast<int>(epoch.year() % 100), day);
  // The format goes by fixed columns, so every inserted part must keep its width: five digits for
  // the number, 14 characters for the epoch, and eight for the inclination, which is why callers
  // pass " 51.6416" with its leading space.
  return name + "\n1 " + number + "U 98067A   " + epochText + "  .00016717  00000-0  30170-3 0  9990\n2 " + number +
         " " + inclination + " 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n";
}

// SetUp points the app at the local server and starts it, openFromTheTransitsTile walks to the
// page by clicks and taps, and show then puts a chosen state on that page. The results are
// therefore set by the test and do not depend on which transits really happen in the coming days.
class StationTransitsPagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1100}; }

  void SetUp() override {
    // A random prefix for each test makes its addresses unique, so an answer remembered under an
    // earlier test's address cannot be taken for this one's.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // The query is only searched for "25544": with it the first station's set is returned, and any
    // other query gets the second station's.
    server.route("GET", prefix + "/NORAD/elements/gp.php", [](const orvane::testing::RecordedRequest& request) {
      const bool iss = request.query.find("25544") != std::string::npos;
      return LocalHttpServer::Response{
          .body = iss ? elementSetText("ISS (ZARYA)", "25544", " 51.6416") : elementSetText("CSS (TIANHE)", "48274", " 41.4700")};
    });
    // Answers with an array of one object whose EPOCH is the present time, two days later than the
    // epoch written into the element set text above.
    server.route("GET", prefix + "/NORAD/elements/supplemental/sup-gp.php",
                 [](const orvane::testing::RecordedRequest& request) {
                   const bool iss = request.query.find("25544") != std::string::npos;
                   return LocalHttpServer::Response{
                       .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274},
                                                       {"EPOCH", base::DateTime::now().toUtc().toIso8601String()}}})
                                   .dump()};
                 });
    // The address has to be stored before the base SetUp starts the app, or the first requests
    // would not go to the local server.
    platform::Preferences::instance().setString(aerospace::kCelestrakBaseUrlKey, server.url(prefix));
    orvane::testing::AppStartTest::SetUp();
  }
  // The tool is closed while the app still stands, then the process-wide state is put back,
  // because the singletons and preferences outlive the fixture and would carry over into the next
  // test.
  void TearDown() override {
    if (page() != nullptr) page()->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    aerospace::TransitSearchCache::instance().resetForTesting();
    aerospace::resetStationTransitAppStateForTesting();
    // With the acceptance forgotten, the next test starts from the consent question again instead
    // of depending on the order in which the tests run.
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
    // After the app's last requests, which still go to the local server.
    platform::Preferences::instance().remove(aerospace::kCelestrakBaseUrlKey);
  }
  // Looks the page up afresh on each call, so no pointer is kept to a page that has since gone.
  // Null means that the view or the page is not there, which TearDown relies on when a test
  // stopped early.
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  // Follows the user's steps and returns null as soon as one of them finds nothing, so the caller
  // has to assert the result before using it.
  aerospace::StationTransitsPageView* openFromTheTransitsTile() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    // The consent screen is null once the terms are accepted, so the click is made only when the
    // question is really shown. The page is looked for after the settle that follows.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    planning::EphemerisPage* shown = page();
    if (shown == nullptr) return nullptr;
    // Step 0 opens the panel fully, which is done before its tabs are clicked.
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    planning::ephemeris::SkyObjectsTabView* tab = nullptr;
    // Clicks the tabs in turn until the wanted view shows, so the order of the tabs does not
    // matter. The loop ends on the first match, which leaves that tab selected for the tap on its
    // tile.
    for (int index = 0; index < planning::EphemerisPageState::kTabCount && !tab; ++index) {
      QTest::mouseClick(shown->tabBar()->button(index), Qt::LeftButton);
      settle();
      // The tab view has no meta-object of its own: it is told apart by type.
      for (QWidget* widget : shown->findChildren<QWidget*>()) {
        auto* candidate = dynamic_cast<planning::ephemeris::SkyObjectsTabView*>(widget);
        // A tab view may exist while another tab covers it, so only a visible one counts as found.
        if (candidate && candidate->isVisible()) tab = candidate;
      }
    }
    if (tab == nullptr) return nullptr;
    // When no tile has this key nothing is tapped, the wait below ends without the page, and the
    // last cast returns null.
    for (planning::EphemerisTileView* tile : tab->tileRow()->tileViews()) {
      if (tile->tile().key == "ephemeris.aerospace.satellite_transits") tile->tile().tap();
    }
    // No settle here: the page's spinner turns until the stations load.
    orvane::testing::runLoopUntil(
        [shown] { return dynamic_cast<aerospace::StationTransitsPageView*>(shown->toolView()) != nullptr; });
    return dynamic_cast<aerospace::StationTransitsPageView*>(shown->toolView());
  }
  // Shows the state as given, after any running search is dropped.
  void show(aerospace::StationTransitsPageView* view, const std::function<void(aerospace::StationTransitsPage&)>& set) {
    aerospace::StationTransitsPage& state = view->page();
    // A search already under way belongs to the earlier generation, so its late result cannot
    // replace the state set here.
    ++state.generation;
    // Cleared before the caller's function runs, so that function has the last word on every
    // field.
    state.computing = false;
    set(state);
    // The fields are written directly, which tells nobody; the view learns of them through this
    // call, so it comes after the changes and before the settle.
    state.notify();
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
  }

  // As a member it lives until the fixture is destroyed, after TearDown, and so can still answer
  // the requests made while the app shuts down.
  LocalHttpServer server;
};

// Takes one page through its states in turn: a found transit, its selection on the map, no result,
// a failed search, common windows, the days sheet and the closing. Each step starts from what the
// step before left in the state, so moving one can change what another shows.
TEST_F(StationTransitsPagePathTest, TheTransitsTileOpensThePageBesideTheMap) {
  aerospace::StationTransitsPageView* transits = openFromTheTransitsTile();
  ASSERT_NE(transits, nullptr) << "the transits tile opens the satellite transit page";
  aerospace::StationTransitsPage& state = transits->page();
  // The entries are an optional that stays empty until the load ends. The wait has a generous
  // limit of 60 seconds but returns as soon as they arrive.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state.stationEntries.has_value(); },
                                            std::chrono::seconds(60)))
      << "the stations' element sets load from the local server";
  EXPECT_EQ(state.stationEntries->size(), 2u);
  ASSERT_NE(transits->targetsPill(), nullptr);
  EXPECT_EQ(transits->targetsPill()->params().label, "Sun / Moon");
  EXPECT_EQ(transits->satellitesPill()->params().label, "ISS / CSS");
  EXPECT_EQ(transits->daysPill()->params().label, "7 days");

  // With a transit found: its card in the list.
  const aerospace::StationEntry iss = state.stationEntries->front();
  // The engine is asked about a chosen moment instead of searching, so there is a prediction
  // whatever the sky offers. Thirty hours ahead is in the future and well inside the page's 7
  // days.
  const aerospace::StationTransitPrediction prediction = aerospace::kStationTransitEngine.predictStationTransitAt(
      {.name = iss.name, .elements = iss.elements, .sizeKm = iss.sizeKm}, aerospace::TransitTarget::moon,
      base::DateTime::now().toUtc().add(base::Duration::hours(30)), 0, 0);
  show(transits, [&](aerospace::StationTransitsPage& s) {
    s.computeFailed = false;
    s.transits = std::vector<aerospace::StationTransitPrediction>{prediction};
  });
  // This must be an assertion that stops the test, since front() on an empty list below would be
  // undefined.
  ASSERT_EQ(transits->transitCards().size(), 1u);
  snapshot("station_transits_page_normal");

  // Beside the map, opening the transit shows it alone and puts it on the map.
  ASSERT_TRUE(aerospace::StationTransitsPage::mapHosted()) << "the transit layer was installed after the first frame";
  transits->transitCards().front()->openTransitOnMap();
  settle();
  // The selection steps the time slider; opened fully again for the look.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  // The selection lives both in the view and in state shared with the map, so both sides are
  // checked: the page shows the transit alone, and the paths hold exactly its one entry.
  EXPECT_TRUE(transits->showsSelection());
  EXPECT_NE(transits->findChild<QWidget*>(QStringLiteral("previewInVr")), nullptr) << "the layer offers its preview";
  EXPECT_TRUE(aerospace::stationTransitSelected().value());
  ASSERT_TRUE(aerospace::stationTransitPaths().value());
  EXPECT_EQ(aerospace::stationTransitPaths().value()->entries.size(), 1u);
  snapshot("station_transits_page_selected");
  // The selection is cleared through the shared function and not through the page, which shows
  // that the page follows a change made elsewhere.
  aerospace::runClearStationTransitSelection();
  settle();
  EXPECT_FALSE(transits->showsSelection());
  EXPECT_FALSE(aerospace::stationTransitPaths().value());

  // An empty list is a finished search without results, which differs from an optional that holds
  // no list at all.
  show(transits, [](aerospace::StationTransitsPage& s) { s.transits = std::vector<aerospace::StationTransitPrediction>{}; });
  EXPECT_EQ(transits->resultCaption(), "No satellite Sun or Moon transits within ~80 km in the next 7 days.");
  snapshot("station_transits_page_empty");

  // The empty list of the step before is still in place, so this also shows that the failure
  // caption wins over the one for no results.
  show(transits, [](aerospace::StationTransitsPage& s) { s.computeFailed = true; });
  EXPECT_EQ(transits->resultCaption(), "Could not compute satellite transits. Try again.");
  snapshot("station_transits_page_error");

  // Simultaneous mode: a common window of both stations.
  aerospace::CommonTransitWindow window;
  window.target = aerospace::TransitTarget::moon;
  window.baseTime = prediction.time;
  window.sourceLabel = "TLE";
  window.centreLatitude = 31.2;
  window.centreLongitude = 121.5;
  // The four corners lie 0.01 degrees to each side of the centre at 31.2, 121.5, and the first is
  // not repeated at the end.
  window.outline = {{31.19, 121.49}, {31.19, 121.51}, {31.21, 121.51}, {31.21, 121.49}};
  aerospace::StationTransitPrediction css = prediction;
  css.name = "CSS";
  // The second station passes 150 seconds later, which is 2.5 minutes and so fits the window of 5
  // minutes set below. Apart from name and time its prediction is a copy of the first.
  css.time = prediction.time.add(base::Duration::seconds(150));
  window.predictions = {prediction, css};
  // The element sets are listed in the same order as the predictions, with the first station's
  // entry first.
  window.elementSets = {state.stationEntries->at(0).elements, state.stationEntries->at(1).elements};
  window.perStationTimes = true;
  window.windowMinutes = 5;
  show(transits, [&](aerospace::StationTransitsPage& s) {
    // The failed search of the earlier step left this flag set, so it is taken back before the
    // windows are shown.
    s.computeFailed = false;
    s.simultaneous = true;
    s.simultaneousWindowMinutes = 5;
    s.commonWindows = std::vector<aerospace::CommonTransitWindow>{window};
  });
  EXPECT_EQ(transits->windowCards().size(), 1u);
  snapshot("station_transits_page_windows");
  // Returns to the single mode, because the closing step further down counts transit cards again.
  show(transits, [](aerospace::StationTransitsPage& s) {
    s.simultaneous = false;
    s.commonWindows.reset();
  });

  // The days pill opens its choice sheet.
  transits->openDaysSheet();
  settle();
  // The sheet is looked for under the whole view and not under the transit page, since it is a
  // route of the root navigator; the pop below removes it in the same way.
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("choices")), nullptr);
  snapshot("station_transits_days_sheet");
  root->navigator().pop();
  settle();

  // Closing the side panel's tool with a transit shown takes it off the map
  // and keeps the pinned search centre for the next opening.
  show(transits, [&](aerospace::StationTransitsPage& s) {
    s.computeFailed = false;
    s.transits = std::vector<aerospace::StationTransitPrediction>{prediction};
  });
  ASSERT_EQ(transits->transitCards().size(), 1u);
  transits->transitCards().front()->openTransitOnMap();
  settle();
  // Both the selection and the pin are confirmed before the closing, otherwise the checks after it
  // could pass without the closing having done anything.
  ASSERT_TRUE(aerospace::stationTransitSelected().value());
  EXPECT_TRUE(aerospace::transitSearchCentreState().transitSearchCentrePinned);
  // From here on only shared state is read: the transits pointer belongs to the closed tool and
  // must not be used again.
  page()->model().closeTool();
  settle();
  EXPECT_FALSE(aerospace::stationTransitSelected().value());
  EXPECT_FALSE(aerospace::stationTransitPaths().value());
  // The closed page must not remain as the owner of the clearing action, or a later clear would
  // reach for a page that is gone.
  EXPECT_EQ(aerospace::clearStationTransitSelection().owner, nullptr);
  EXPECT_TRUE(aerospace::transitSearchCentreState().transitSearchCentrePinned);
  EXPECT_FALSE(aerospace::transitSearchCentreState().keepStationTransitOnClose) << "read by the closed page";
}

// Reaches the same view through its tool card route, without the side panel, and goes on from a
// card to the shoot page.
TEST_F(StationTransitsPagePathTest, TheFrontPagesTransitCardOpensThePage) {
  settle();
  // The push is not waited for; the loop below watches for the page itself.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "station_transits"}}));
  // The view has no meta-object of its own: found by name, told apart by type.
  auto found = [this] {
    // Asks for the current page at every call, because it changes while the route opens, and
    // answers null until the view is there.
    QWidget* shown = currentPage();
    return shown ? dynamic_cast<aerospace::StationTransitsPageView*>(
                       shown->findChild<QWidget*>(QStringLiteral("stationTransitsPage")))
                 : nullptr;
  };
  orvane::testing::runLoopUntil([&] { return found() != nullptr; });
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.station_transits"));
  aerospace::StationTransitsPageView* transits = found();
  ASSERT_NE(transits, nullptr) << "the card's page is the satellite transit page";
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return transits->page().stationEntries.has_value(); },
                                            std::chrono::seconds(60)));
  show(transits, [](aerospace::StationTransitsPage& s) { s.transits = std::vector<aerospace::StationTransitPrediction>{}; });
  snapshot("station_transits_tool_card");

  // A coming transit's Auto Shoot button opens the transit shoot page, headed
  // by the transit's detail view.
  const aerospace::StationEntry iss = transits->page().stationEntries->front();
  // The time is 30 hours ahead so that the transit is still to come, which is what the capture
  // button below depends on.
  const aerospace::StationTransitPrediction prediction = aerospace::kStationTransitEngine.predictStationTransitAt(
      {.name = iss.name, .elements = iss.elements, .sizeKm = iss.sizeKm}, aerospace::TransitTarget::sun,
      base::DateTime::now().toUtc().add(base::Duration::hours(30)), 0, 0);
  show(transits, [&](aerospace::StationTransitsPage& s) {
    s.computeFailed = false;
    s.transits = std::vector<aerospace::StationTransitPrediction>{prediction};
  });
  ASSERT_EQ(transits->transitCards().size(), 1u);
  aerospace::StationTransitCard* card = transits->transitCards().front();
  // The call is a toggle, so it is made only on a closed card; on an open one it would fold the
  // details away.
  if (!card->expanded()) card->toggleExpanded();
  settle();
  ASSERT_NE(card->shootButton(), nullptr) << "a coming transit offers its capture";
  card->shootButton()->click();
  auto shootPage = [this] { return view->findChild<QWidget*>(QStringLiteral("stationTransitShootPage")); };
  // The page is looked up anew on each turn, and existence is tested before visibility, so the
  // wait copes with a page that has not been made yet.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shootPage() != nullptr && shootPage()->isVisible(); }));
  settle();
  bool headed = false;
  // The detail view has no meta-object of its own: told apart by type.
  for (QWidget* widget : shootPage()->findChildren<QWidget*>()) {
    // The shoot page shows the transit with the same type as the list's cards, so one such widget
    // among its descendants is enough.
    headed = headed || dynamic_cast<aerospace::StationTransitCard*>(widget) != nullptr;
  }
  EXPECT_TRUE(headed) << "the page's summary is the detail view";
  snapshot("station_transit_shoot_page_from_card");
  root->navigator().pop();
  settle();
}

}  // namespace
}  // namespace orvane::root
