// The station passes page on the user's paths: the station passes tile of
// the ephemeris page's sky-objects tab (beside the home map, which then
// marks a tapped pass) and the tool card of the tool pages; the stations' element sets come from a local
// server standing in for the catalogue's source.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "aerospace/satellites/live_satellite_layer.h"
#include "aerospace/satellites/live_satellite_map_layer.h"
#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/station_transits/station_pass_map_focus.h"
#include "aerospace/station_transits/station_pass_overlay.h"
#include "aerospace/station_transits/ui/pass_filter_sheets.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "aerospace/satellites/catalogue_body_store.h"
#include "common/context/planning_context.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "home/date_time/time_slider_state.h"
#include "home/front_page/ui/routes.h"
#include "home/shell/ui/home_side_split.h"
#include "map/state/home_map_controller.h"
#include "map/state/station_pass_view.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

// Element sets of both stations with an epoch of today, so that SGP4 holds.
std::string elementSet(const std::string& name, const std::string& line1Tail, const std::string& line2) {
  const base::DateTime now = base::DateTime::now().toUtc();
  const base::DateTime yearStart = base::DateTime::utc(now.year(), 1, 1);
  const double day = 1 + (now.millisecondsSinceEpoch() - yearStart.millisecondsSinceEpoch()) / 86'400'000.0;
  char epoch[32];
  std::snprintf(epoch, sizeof epoch, "%02d%012.8f", static_cast<int>(now.year() % 100), day);
  return name + "\n" + line1Tail.substr(0, 18) + epoch + line1Tail.substr(32) + "\n" + line2 + "\n";
}

// How long a catalogue answer and the pass search after it may take: the
// pass search runs under the sanitizers beside a whole suite on the machine.
constexpr std::chrono::seconds kLoadLimit{120};

class StationPassPanelPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }
  void serveStations() {
    const std::string iss = elementSet("ISS (ZARYA)",
                                       "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990",
                                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671");
    const std::string css = elementSet("CSS (TIANHE)",
                                       "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991",
                                       "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345");
    server.route("GET", "/NORAD/elements/gp.php", [iss, css](const orvane::testing::RecordedRequest& request) {
      std::string body = iss + css;
      if (request.query.starts_with("CATNR=25544")) body = iss;
      if (request.query.starts_with("CATNR=48274")) body = css;
      return orvane::testing::LocalHttpServer::Response{.body = body};
    });
    const std::string ommEpoch = base::DateTime::now().toUtc().toIso8601String().substr(0, 19);
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php",
                 [ommEpoch](const orvane::testing::RecordedRequest& request) {
                   const int number = request.query.starts_with("CATNR=48274") ? 48274 : 25544;
                   return orvane::testing::LocalHttpServer::Response{
                       .body = "[{\"NORAD_CAT_ID\": " + std::to_string(number) + ", \"EPOCH\": \"" + ommEpoch + "\"}]"};
                 });
    platform::Preferences::instance().setString(aerospace::kCelestrakBaseUrlKey, server.baseUrl());
    aerospace::resetCatalogueRequestSlotsForTesting();
    aerospace::resetCatalogueFetchesForTesting();
  }
  void TearDown() override {
    if (auto* shown = page()) shown->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    aerospace::resetCatalogueFetchesForTesting();
    orvane::testing::AppStartTest::TearDown();
  }
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  // A turn of the loop while the loading spinner turns (settle waits for
  // every animation to end, which a spinner never does).
  void pump() {
    clock.advance(std::chrono::milliseconds(16));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The page's load has ended.
  bool loaded(aerospace::StationPassesPage* passes) {
    const bool ended = orvane::testing::runLoopUntil(
        [this, passes] {
          pump();
          return !passes->state().loading && !passes->state().refreshing;
        },
        kLoadLimit);
    settle();
    return ended;
  }
  // The ephemeris page's sky-objects tab, by the user's path: the tab bar.
  planning::ephemeris::SkyObjectsTabView* openSkyObjectsTab() {
    planning::EphemerisPage* shown = page();
    if (!shown) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    planning::ephemeris::SkyObjectsTabView* tab = nullptr;
    for (int index = 0; index < planning::EphemerisPageState::kTabCount && !tab; ++index) {
      QTest::mouseClick(shown->tabBar()->button(index), Qt::LeftButton);
      settle();
      // The tab view has no meta-object of its own: it is told apart by type.
      for (QWidget* widget : shown->findChildren<QWidget*>()) {
        auto* candidate = dynamic_cast<planning::ephemeris::SkyObjectsTabView*>(widget);
        if (candidate && candidate->isVisible()) tab = candidate;
      }
    }
    return tab;
  }
  // The hint of one of the tab's tiles (0 passes, 1 transits, 2 rockets).
  static std::string hint(planning::ephemeris::SkyObjectsTabView* tab, int which) {
    return tab->tileRow()->tileViews()[which]->tile().hint.toStdString();
  }
  bool hintBecomes(planning::ephemeris::SkyObjectsTabView* tab, int which, const std::string& wanted) {
    return orvane::testing::runLoopUntil(
        [&] {
          pump();
          return hint(tab, which) == wanted;
        },
        kLoadLimit);
  }
  // Moves the fetch time of every stored catalogue body back by `age`.
  static void ageStoredCatalogueBodies(std::chrono::hours age) {
    platform::Preferences& store = platform::Preferences::instance();
    const std::string prefix = std::string(aerospace::kCatalogueStoreKey) + ".";
    for (const std::string& key : store.keys()) {
      if (!key.starts_with(prefix) || !key.ends_with(".fetched_at_ms")) continue;
      if (const std::optional<std::int64_t> ms = store.getInt(key)) {
        store.setInt(key, *ms - std::chrono::duration_cast<std::chrono::milliseconds>(age).count());
      }
    }
  }
  aerospace::StationPassesPage* openFromToolCard() {
    settle();
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "station_passes"}}));
    for (int i = 0; i < 60; ++i) pump();
    QWidget* shown = currentPage();
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("toolCardPage.station_passes"));
    return shown->findChild<aerospace::StationPassesPage*>(QStringLiteral("stationPassesPage"));
  }

  orvane::testing::LocalHttpServer server;
};

TEST_F(StationPassPanelPathTest, TheStationPassesTileOpensThePassesPageBesideTheMap) {
  serveStations();
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  planning::EphemerisPage* shown = page();
  ASSERT_NE(shown, nullptr);
  planning::ephemeris::SkyObjectsTabView* tab = openSkyObjectsTab();
  ASSERT_NE(tab, nullptr) << "a tab shows the sky objects";
  tab->tileRow()->tileViews()[0]->tile().tap();
  for (int i = 0; i < 60; ++i) pump();
  auto* passes = dynamic_cast<aerospace::StationPassesPage*>(shown->toolView());
  ASSERT_NE(passes, nullptr) << "the station passes tool is the passes page";
  EXPECT_TRUE(map::stationPassViewOpen().value()) << "the sky dome stands on the map centre";
  EXPECT_TRUE(aerospace::liveSatelliteLegendState().value().shown) << "the live satellites show while the tool is open";
  ASSERT_TRUE(loaded(passes));
  ASSERT_TRUE(passes->state().objects);
  ASSERT_EQ(passes->state().objects->size(), 2u);
  EXPECT_EQ((*passes->state().objects)[0].name, "ISS");
  ASSERT_TRUE(passes->state().passes);
  ASSERT_FALSE(passes->state().passes->empty());
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  snapshot("station_passes_page_beside_map");

  // A tap on a pass shows it on the home map; closing the tool takes it off.
  std::vector<aerospace::StationPassCard*> cards;
  for (QWidget* widget : passes->findChildren<QWidget*>()) {
    if (auto* card = dynamic_cast<aerospace::StationPassCard*>(widget); card && card->isVisible()) cards.push_back(card);
  }
  ASSERT_FALSE(cards.empty());
  // The page rebuilds on the new planning time: the card is gone after the tap.
  const std::string tapped = cards[0]->pass().objectName;
  QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(cards[0]->width() - 4, 4));
  settle();
  ASSERT_TRUE(aerospace::focusedStationPass().value());
  const aerospace::FocusedStationPass focused = *aerospace::focusedStationPass().value();
  EXPECT_EQ(focused.name, tapped);
  EXPECT_TRUE(aerospace::stationPassShownOnMap().value());
  // The highlighted pass sets the time slider to its fine step and brings the
  // map over the point below the station.
  EXPECT_EQ(home::TimeSliderState::instance().scaleStep(), 2);
  auto& map = map::HomeMapController::instance();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    const std::optional<double> zoom = map.camera().currentCameraZoom();
    const std::optional<common::GeoPoint> target = map.camera().currentCameraTarget();
    return zoom && std::abs(*zoom - aerospace::kHighlightedPassZoom) < 1e-6 && target &&
           std::abs(target->latitude - focused.latitude) < 1e-6 && std::abs(target->longitude - focused.longitude) < 1e-6;
  })) << "camera at " << map.camera().currentCameraZoom().value_or(-1);
  // The map marks the point below the station where its visible part starts.
  ASSERT_TRUE(map.items().markers().contains(aerospace::kStationPassMarkerId));
  const map::MapMarker& marker = map.items().markers().at(aerospace::kStationPassMarkerId);
  EXPECT_EQ(marker.title, tapped);
  EXPECT_DOUBLE_EQ(marker.position.latitude, focused.latitude);
  EXPECT_DOUBLE_EQ(marker.position.longitude, focused.longitude);
  EXPECT_FALSE(marker.bitmap.empty());
  // The user zooms out and pans the marker into the strip of map right of
  // the panel (at zoom 4 a degree of longitude spans about 11 px).
  map.camera().moveCamera({.target = common::GeoPoint{focused.latitude, focused.longitude - 30},
                           .zoom = 4,
                           .animate = false});
  settle();
  snapshot("station_pass_on_home_map");
  // The tool's close button closes the panel's passes page.
  auto* close = shown->findChild<QAbstractButton*>(QStringLiteral("ephemerisToolClose"));
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->isVisible());
  QTest::mouseClick(close, Qt::LeftButton);
  settle();
  EXPECT_EQ(shown->toolView(), nullptr);
  EXPECT_FALSE(aerospace::focusedStationPass().value());
  EXPECT_FALSE(aerospace::stationPassShownOnMap().value());
  EXPECT_EQ(home::TimeSliderState::instance().scaleStep(), 0) << "no pass highlighted";
  EXPECT_FALSE(map.items().markers().contains(aerospace::kStationPassMarkerId)) << "the pass left the map";
  EXPECT_FALSE(map::stationPassViewOpen().value());
  EXPECT_FALSE(aerospace::liveSatelliteLegendState().value().shown) << "and go with it, their switch being off";
}

TEST_F(StationPassPanelPathTest, OfflineTheTilesSayWhereTheirDataComesFromAndKeptSetsLeadToThePassList) {
  bool offline = true;
  const auto systemOfflineTest = common::setDeviceOfflineTest([&offline] { return offline; });
  common::refreshOnlineFlag();
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  // The tiles are seen once the start-up splash has gone.
  clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
  settle();
  ASSERT_FALSE(splashShowing().value());
  planning::ephemeris::SkyObjectsTabView* tab = openSkyObjectsTab();
  ASSERT_NE(tab, nullptr);
  // Nothing kept and no network: each tile says where its data comes from.
  EXPECT_TRUE(hintBecomes(tab, 0, "Element sets come from the network")) << hint(tab, 0);
  EXPECT_TRUE(hintBecomes(tab, 2, "Launches come from the network")) << hint(tab, 2);
  EXPECT_EQ(tab->tileRow()->tileViews()[0]->shownValue().toStdString(), "—");
  EXPECT_EQ(tab->tileRow()->tileViews()[0]->reasonLines().join(QLatin1Char(' ')).toStdString(),
            "Element sets come from the network")
      << "read whole in the panel's tile";
  snapshot("sky_objects_tab_offline");

  // The network comes back: the tab loads again by itself.
  serveStations();
  offline = false;
  common::refreshOnlineFlag();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        pump();
        return tab->model().state().passesLoaded;
      },
      kLoadLimit));
  // The tiles follow the answer on the tab's next build, not at once.
  EXPECT_TRUE(hintBecomes(tab, 1, "Sun & Moon")) << "fresh sets carry no age: " << hint(tab, 1);

  // Two days later, offline again: the kept sets answer with their age.
  ageStoredCatalogueBodies(std::chrono::hours(48));
  platform::Preferences::instance().setString(aerospace::kCelestrakBaseUrlKey,
                                              "http://127.0.0.1:" +
                                                  std::to_string(orvane::testing::LocalHttpServer::unusedPort()));
  aerospace::resetCatalogueFetchesForTesting();
  offline = true;
  common::refreshOnlineFlag();
  common::setPlanningLocation({48.14, 11.58});  // a new place: a new search
  EXPECT_TRUE(hintBecomes(tab, 1, "Saved 2d ago · Sun & Moon")) << hint(tab, 1);
  snapshot("sky_objects_tab_kept_sets");

  // And the pass tile leads to the pass list made from them.
  tab->tileRow()->tileViews()[0]->tile().tap();
  for (int i = 0; i < 60; ++i) pump();
  auto* passes = dynamic_cast<aerospace::StationPassesPage*>(page()->toolView());
  ASSERT_NE(passes, nullptr);
  ASSERT_TRUE(loaded(passes));
  ASSERT_TRUE(passes->state().objects);
  EXPECT_EQ(passes->state().objects->size(), 2u);
  EXPECT_FALSE(passes->state().issueLog.issueLogEntries().empty()) << "the list warns of its old sets";
  common::setDeviceOfflineTest(systemOfflineTest);
  common::refreshOnlineFlag();
}

TEST_F(StationPassPanelPathTest, TheToolCardOpensThePageWithItsErrorAndEmptyStates) {
  // The catalogue's sources point at a closed port: the page says so.
  aerospace::StationPassesPage* passes = openFromToolCard();
  ASSERT_NE(passes, nullptr);
  ASSERT_TRUE(loaded(passes));
  EXPECT_FALSE(passes->state().objects);
  EXPECT_FALSE(passes->state().issueLog.issueLogEntries().empty());
  auto* caption = passes->findChild<QLabel*>(QStringLiteral("stationPassesCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("Station pass data unavailable."));
  snapshot("station_passes_page_error");

  // The time-of-day pill opens its sheet; Done with nothing checked keeps all three.
  auto* pill = passes->findChild<QAbstractButton*>(QStringLiteral("stationPassesTimePill"));
  ASSERT_NE(pill, nullptr);
  QTest::mouseClick(pill, Qt::LeftButton);
  settle();
  auto* sheet = view->findChild<aerospace::PassTimeOfDaySheet*>(QStringLiteral("passTimeOfDaySheet"));
  ASSERT_NE(sheet, nullptr);
  for (aerospace::PassTimeOfDay member : aerospace::kPassTimesOfDay) sheet->toggle(member);
  settle();
  snapshot("station_passes_time_of_day_sheet");
  QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("passFilterDone")), Qt::LeftButton);
  settle();
  EXPECT_EQ(view->findChild<aerospace::PassTimeOfDaySheet*>(QStringLiteral("passTimeOfDaySheet")), nullptr);
  EXPECT_EQ(platform::Preferences::instance().getStringList("station_passes_time_filter"),
            (std::vector<std::string>{"daytime", "twilight", "nighttime"}));
  platform::Preferences::instance().remove("station_passes_time_filter");
  root->navigator().pop();
  settle();

  // Far in the south neither station rises.
  serveStations();
  common::setPlanningLocation({-85, 0});
  passes = openFromToolCard();
  ASSERT_NE(passes, nullptr);
  ASSERT_TRUE(loaded(passes));
  ASSERT_TRUE(passes->state().objects);
  ASSERT_TRUE(passes->state().passes);
  EXPECT_TRUE(passes->state().passes->empty());
  caption = passes->findChild<QLabel*>(QStringLiteral("stationPassesCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("No satellite passes match your filters in the next 7 days."));
  snapshot("station_passes_page_empty");
}

}  // namespace
}  // namespace orvane::root
