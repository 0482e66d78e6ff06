// The station transits page's state: stored settings, the load and search
// flow over the local element-set server, the choices and what they store,
// failures, and answers that come too late.
#include "aerospace/station_transits/station_transits_page.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/station_ephemeris_catalogue.h"
#include "aerospace/station_transits/core/station_transit_settings.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/transit_search_cache.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::RecordedRequest;

// The time is counted from the real present, so the 20, 30 and 40 hours used below lie inside the
// default seven days whenever the tests run.
StationTransitPrediction transitOf(const std::string& name, int hoursAhead) {
  StationTransitPrediction prediction;
  prediction.name = name;
  prediction.target = TransitTarget::moon;
  prediction.time = base::DateTime::now().toUtc().add(base::Duration::hours(hoursAhead));
  return prediction;
}

class StationTransitsPageTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the routes below are added to its server.
    CatalogueTest::SetUp();
    StationEphemerisCatalogue::instance().resetForTesting();
    TransitSearchCache::instance().resetForTesting();
    resetStationTransitAppStateForTesting();
    SelectedSatellites::instance().resetForTesting();
    auto& store = platform::Preferences::instance();
    // Preferences are shared by all tests, and a choice left by an earlier one would be restored
    // as this page's setting.
    for (const char* key : {kStationTransitsTargetsKey, kStationPlanningDaysKey, kStationPlanningDistanceKey,
                            kStationTransitsUnlimitedDistanceKey, kStationTransitsUseOemKey,
                            kStationTransitsSimultaneousKey, kStationTransitsSimultaneousMinutesKey,
                            kSelectedSatellitesKey}) {
      store.remove(key);
    }
    // Each element set is kept as a body and a fetch time under its own key. Both are removed, so
    // that no stored copy from another test stands in for an answer of the local server.
    for (const char* key :
         {"tle_iss", "omm_iss", "tle_css", "omm_css", "sup_tle_iss", "sup_tle_css", "group_stations"}) {
      store.remove(std::string(kCatalogueStoreKey) + "." + key + ".body");
      store.remove(std::string(kCatalogueStoreKey) + "." + key + ".fetched_at_ms");
    }
    server.route("GET", "/NORAD/elements/gp.php", [this](const RecordedRequest& request) {
      // The status is read on each request, so a test can let one load fail and the next succeed
      // by changing tleStatus in between.
      if (tleStatus != 200) return LocalHttpServer::Response{.status = tleStatus};
      if (request.query.starts_with("GROUP=stations")) {
        return LocalHttpServer::Response{.body = std::string(testing::kIssTle) + testing::kCssTle};
      }
      // Any query other than the group or number 25544 gets the CSS elements.
      return LocalHttpServer::Response{.body = request.query.starts_with("CATNR=25544") ? testing::kIssTle
                                                                                       : testing::kCssTle};
    });
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php", [](const RecordedRequest& request) {
      // The CSS has no series here while the ISS has one, which gives the partly missing series
      // that the fallback test needs.
      if (request.query.starts_with("FILE=css")) return LocalHttpServer::Response{.status = 404};
      if (request.query.starts_with("FILE=")) {
        return LocalHttpServer::Response{.body = testing::elementSet("ISS (A)", 25544, "24122.00000000")};
      }
      const bool iss = request.query.starts_with("CATNR=25544");
      // The outer braces make the array, the next pair its single object, and the inner pairs the
      // keys with their values. Dropping a level changes the JSON that is sent.
      return LocalHttpServer::Response{
          .body = nlohmann::json::array({{{"NORAD_CAT_ID", iss ? 25544 : 48274}, {"EPOCH", "2024-05-01T12:00:00"}}})
                      .dump()};
    });
  }
  void TearDown() override {
    // The page must go before the notifiers it was given pointers to. Left to the destructor it
    // would go after them, because members are destroyed in reverse order of declaration and page
    // is declared first.
    page.reset();
    TransitSearchCache::instance().resetForTesting();
    resetStationTransitAppStateForTesting();
    SelectedSatellites::instance().resetForTesting();
    CatalogueTest::TearDown();
  }
  // A page over the local server and test notifiers; its searches answer
  // from `answer` (or fail with `searchError`) and are recorded.
  StationTransitsPage& makePage() {
    page = std::make_unique<StationTransitsPage>(catalogue(),
                                                 StationTransitsPageSources{.connectivityRestored = &connectivity,
                                                                            .planningContext = {&planning},
                                                                            .selectedSatellites = &satellites});
    // Messages come back as their own keys, so the tests compare issue texts with keys and depend
    // on no language.
    page->messages = [](std::string_view key) { return std::string(key); };
    page->describeFailure = [](const std::exception_ptr&) { return std::string("load failed"); };
    page->runSearch = [this](TransitSearchRequest request) -> QCoro::Task<TransitSearchResult> {
      // The request is recorded before the wait, so a search held at the gate already counts in
      // requests.
      requests.push_back(request);
      if (gate) co_await *gate;
      if (searchError) throw std::runtime_error("search failed");
      // The answer is read after the wait, not when the search begins. A test can therefore choose
      // what a held search returns just before it completes the gate.
      co_return answer;
    };
    return *page;
  }
  bool loaded() {
    // The initialised flag is part of the condition because a page that has not begun to load may
    // have both busy flags clear.
    return orvane::testing::runLoopUntil([this] { return page->initialised && !page->loadingStations && !page->computing; });
  }
  std::vector<std::string> issueTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : page->issueLog.issueLogEntries()) texts.push_back(entry.message);
    return texts;
  }

  std::unique_ptr<StationTransitsPage> page;
  platform::ValueNotifier<int> connectivity{0}, planning{0}, satellites{0};
  std::vector<TransitSearchRequest> requests;
  // Two groups of one transit each, which the page joins into a list of two.
  TransitSearchResult answer{.passGroups = {{transitOf("ISS", 20)}, {transitOf("CSS", 30)}}};
  bool searchError = false;
  int tleStatus = 200;
  // Empty means that searches answer at once. Tests keep a copy of the completer, and completing
  // that copy releases the search that waits on it.
  std::optional<platform::Completer<void>> gate;
};

TEST_F(StationTransitsPageTest, StoredSettingsOutsideTheirListsAreIgnored) {
  auto& store = platform::Preferences::instance();
  // Neither 5 days nor 60 km is an offered choice, so the page keeps its defaults of 7 and 80.
  store.setInt(kStationPlanningDaysKey, 5);
  store.setInt(kStationPlanningDistanceKey, 60);
  StationTransitsPage& p = makePage();
  orvane::testing::runTask(p.restoreTransitSettings());
  EXPECT_EQ(p.planningDays, 7);
  EXPECT_EQ(p.distanceKm, 80);

  store.setInt(kStationPlanningDaysKey, 14);
  store.setDouble(kStationPlanningDistanceKey, 150.0);  // a stored number reads as an int
  // The targets are stored as mars, moon but expected as moon, mars: the page's own order wins
  // over the stored one.
  store.setStringList(kStationTransitsTargetsKey, {"mars", "moon"});
  store.setBool(kStationTransitsUseOemKey, true);
  store.setBool(kStationTransitsSimultaneousKey, true);
  // A window of -1 is a valid choice and not an out-of-range number, so it has to survive the
  // restore.
  store.setInt(kStationTransitsSimultaneousMinutesKey, -1);
  store.setBool(kStationTransitsUnlimitedDistanceKey, true);
  orvane::testing::runTask(p.restoreTransitSettings());
  EXPECT_EQ(p.planningDays, 14);
  EXPECT_EQ(p.distanceKm, 150);
  EXPECT_EQ(p.targets, (std::vector<TransitTarget>{TransitTarget::moon, TransitTarget::mars}));
  EXPECT_TRUE(p.useOem && p.simultaneous && p.unlimitedDistance);
  EXPECT_EQ(p.simultaneousWindowMinutes, -1);
}

TEST_F(StationTransitsPageTest, TheFirstLoadSearchesTheTwoStationsAndListsTheTransits) {
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(p.stationEntries);
  EXPECT_EQ(p.stationEntries->size(), 2u);
  ASSERT_EQ(requests.size(), 1u);
  const TransitSearchRequest& request = requests.front();
  EXPECT_EQ(request.stations.size(), 2u);
  EXPECT_EQ(request.stationCount, 2);
  EXPECT_FALSE(request.simultaneous);
  EXPECT_EQ(request.distanceKm, 80);
  EXPECT_EQ(request.targets, (std::vector<TransitTarget>{TransitTarget::sun, TransitTarget::moon}));
  // Only a lower bound is checked because the range depends on the real date: 7 planning days plus
  // at least one for the earlier start.
  EXPECT_GE(request.days, 8) << "the range starts at the midnight before today";
  ASSERT_TRUE(p.transits);
  EXPECT_EQ(p.transits->size(), 2u) << "the pass groups, one after the other";
  EXPECT_FALSE(p.computeFailed);
  // The element sets are years old: the data is stale, and the page says so.
  EXPECT_EQ(issueTexts(), std::vector<std::string>{"sun_err_offline"});
  EXPECT_TRUE(transitSearchCentreState().transitSearchCentre);

  // The same request again comes from the cache, without a second job.
  orvane::testing::runTask(p.startTransitSearch());
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(p.transits->size(), 2u);
}

TEST_F(StationTransitsPageTest, AWindowNeedsTwoStationsAndOffKeepsTheStoredMinutes) {
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  auto& store = platform::Preferences::instance();
  // The selection is set straight on the page, without its notifier, so no reload mixes with the
  // choice being tested.
  p.selectedSatellites = {{25544, "ISS (ZARYA)", "stations"}};
  orvane::testing::runTask(p.chooseSimultaneousWindow(15));
  EXPECT_FALSE(p.simultaneous);
  EXPECT_FALSE(store.getBool(kStationTransitsSimultaneousKey)) << "nothing is stored";

  // An empty selection stands for the two default stations, which is enough for a window.
  p.selectedSatellites = {};
  orvane::testing::runTask(p.chooseSimultaneousWindow(15));
  EXPECT_TRUE(p.simultaneousActive());
  EXPECT_EQ(p.simultaneousWindowMinutes, 15);
  EXPECT_EQ(store.getBool(kStationTransitsSimultaneousKey), true);
  EXPECT_EQ(store.getInt(kStationTransitsSimultaneousMinutesKey), 15);
  EXPECT_TRUE(requests.back().simultaneous);

  // Zero means off. Only the flag changes, and the 15 minutes stay both on the page and in the
  // store.
  orvane::testing::runTask(p.chooseSimultaneousWindow(0));
  EXPECT_FALSE(p.simultaneous);
  EXPECT_EQ(p.simultaneousWindowMinutes, 15);
  EXPECT_EQ(store.getBool(kStationTransitsSimultaneousKey), false);
  EXPECT_EQ(store.getInt(kStationTransitsSimultaneousMinutesKey), 15);
}

TEST_F(StationTransitsPageTest, DistanceAndDaysAreStoredAndSearchedAgain) {
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  auto& store = platform::Preferences::instance();
  // A limited distance also stores the unlimited flag as false, so an earlier unlimited choice
  // cannot come back on the next restore.
  orvane::testing::runTask(p.chooseDistance(150));
  EXPECT_EQ(p.distanceKm, 150);
  EXPECT_EQ(store.getInt(kStationPlanningDistanceKey), 150);
  EXPECT_EQ(store.getBool(kStationTransitsUnlimitedDistanceKey), false);
  EXPECT_EQ(requests.back().distanceKm, 150);

  // The value -1 means unlimited. It sets the flag and is never stored as a distance, so 150
  // stays.
  orvane::testing::runTask(p.chooseDistance(-1));
  EXPECT_TRUE(p.unlimitedDistance);
  EXPECT_EQ(p.distanceKm, 150) << "unlimited keeps the limited choice";
  EXPECT_EQ(store.getInt(kStationPlanningDistanceKey), 150);
  EXPECT_EQ(store.getBool(kStationTransitsUnlimitedDistanceKey), true);
  EXPECT_FALSE(requests.back().unlimitedDistance) << "unlimited only counts in simultaneous mode";

  orvane::testing::runTask(p.choosePlanningDays(3));
  EXPECT_EQ(p.planningDays, 3);
  EXPECT_EQ(store.getInt(kStationPlanningDaysKey), 3);
  // The margin of two days over the chosen 3 leaves room for a range that starts before today.
  EXPECT_LE(requests.back().days, 5);
}

TEST_F(StationTransitsPageTest, AFailedSearchKeepsTheResultsAndRunsAgainNextTime) {
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  searchError = true;
  // The distance changes from 80 to 200, so the cached first answer does not fit and the failing
  // search really runs.
  orvane::testing::runTask(p.chooseDistance(200));
  EXPECT_TRUE(p.computeFailed);
  EXPECT_FALSE(p.computing);
  ASSERT_TRUE(p.transits);
  EXPECT_EQ(p.transits->size(), 2u) << "the previous results stay";
  EXPECT_EQ(issueTexts().back(), "station_transits_compute_error");
  const std::size_t before = requests.size();
  searchError = false;
  // No setting has changed since the failure, so this is the same request. A second job shows that
  // the failure was not kept as an answer.
  orvane::testing::runTask(p.startTransitSearch());
  EXPECT_EQ(requests.size(), before + 1) << "the cache forgot the failed key";
  EXPECT_FALSE(p.computeFailed);
}

TEST_F(StationTransitsPageTest, AnAnswerOvertakenByANewerSearchOrTheClosedPageChangesNothing) {
  StationTransitsPage& p = makePage();
  // The gate has to exist before the start, or the first search would answer at once and nothing
  // could overtake it.
  gate.emplace();
  p.start();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return p.computing; }));
  const platform::Completer<void> first = *gate;
  // The first search goes on waiting on the completer copied above, while the newer one finds no
  // gate and answers directly.
  gate.reset();
  answer = TransitSearchResult{.passGroups = {{transitOf("ISS", 40)}}};
  orvane::testing::runTask(p.chooseDistance(300));  // a newer search answers first
  ASSERT_EQ(p.transits->size(), 1u);
  // The overtaken search will return this empty result. If the page took it, the list would shrink
  // from 1 to 0, which makes the mistake visible.
  answer = TransitSearchResult{};
  first.complete();
  EXPECT_EQ(p.transits->size(), 1u) << "the overtaken answer is dropped";

  gate.emplace();
  const platform::Completer<void> late = *gate;
  // The task cannot end before the gate opens, so it is started detached; waiting for it here
  // would block the test.
  platform::runDetached(p.chooseDistance(500));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return p.computing; }));
  // The reference p points into this page and must not be used from here on.
  page.reset();
  late.complete();  // no state to touch: nothing happens
  SUCCEED();
}

TEST_F(StationTransitsPageTest, AFailedLoadSaysWhyAndAMissingOemSeriesFallsBack) {
  tleStatus = 503;
  StationTransitsPage& p = makePage();
  p.start();
  // The helper loaded() is not used because no search is expected: a failed load leaves no
  // stations to search for.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return p.initialised && !p.loadingStations; }));
  EXPECT_FALSE(p.stationEntries);
  EXPECT_EQ(issueTexts(), std::vector<std::string>{"load failed"});
  EXPECT_TRUE(requests.empty());

  tleStatus = 200;
  // Choosing the series loads the stations again, which now succeeds because the status was set
  // back to 200.
  orvane::testing::runTask(p.chooseUseOem(true));
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(p.stationEntries);
  EXPECT_EQ(p.stationEntries->size(), 3u) << "ISS and CSS by TLE, the ISS by its series";
  EXPECT_TRUE(p.oemPartlyUnavailable);
  // The earlier load failure is gone from the log: the second load leaves only its own two issues.
  EXPECT_EQ(issueTexts(), (std::vector<std::string>{"station_transits_oem_fallback", "sun_err_offline"}));
  EXPECT_EQ(platform::Preferences::instance().getBool(kStationTransitsUseOemKey), true);
}

TEST_F(StationTransitsPageTest, ANewSelectionReloadsAndRestoredConnectivityEmptiesTheCache) {
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  // The selection is stored first and announced second. The page listens to the test's notifier,
  // so storing alone would not make it reload, and announcing first would let it read the old
  // selection.
  orvane::testing::runTask(
      SelectedSatellites::instance().setSelectedSatellites({{25544, "ISS (ZARYA)", "stations"}}));
  satellites.setValue(1);
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(p.stationEntries);
  EXPECT_EQ(p.stationEntries->size(), 1u);
  EXPECT_EQ(requests.back().stationCount, 1);
  const std::size_t before = requests.size();
  // The request stays the same, so the cache would normally answer it. One more job shows that the
  // cache was emptied.
  connectivity.setValue(1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return requests.size() == before + 1 && !p.computing; }));
}

TEST_F(StationTransitsPageTest, BesideTheMapATinyMoveKeepsThePinnedCentreAndALargerOneSearchesAnew) {
  LatLngPair mapCentre{48.0, 11.0};
  platform::ValueNotifier<int> mapMoved{0};
  // The port is shared by the whole process, so the previous hooks are kept and put back at the
  // end. The new ones refer to mapCentre and mapMoved, which must live as long as the page uses
  // them.
  const std::optional<StationTransitLayerHooks> saved = stationTransitLayerPort.exchange(StationTransitLayerHooks{
      .stationTransitsMapHosted = true,
      .transitMapCentreHook = [&mapCentre] { return mapCentre; },
      .transitMapChangeNotifier = &mapMoved});
  StationTransitsPage& p = makePage();
  p.start();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(requests.back().observerLatitude, 48.0) << "beside the map the search centres on the map";
  TransitSearchCentreState& centre = transitSearchCentreState();
  // The centre is pinned exactly at the map's present point, so the two moves below are measured
  // from there.
  centre.transitSearchCentrePinned = true;
  centre.transitSearchCentreMapPoint = mapCentre;
  const std::size_t before = requests.size();

  // Each coordinate moves by 5e-8 degree, half the threshold, and in opposite directions.
  mapCentre = {48.0 + 5e-8, 11.0 - 5e-8};
  mapMoved.setValue(1);
  orvane::testing::runLoopUntil([&] { return !p.computing; });
  EXPECT_EQ(requests.size(), before) << "less than 1e-7 degree: no search";
  EXPECT_TRUE(centre.transitSearchCentrePinned);

  // Half a degree is far over the threshold, so the pin is released and the search follows the
  // map.
  mapCentre = {48.5, 11.0};
  mapMoved.setValue(2);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return requests.size() == before + 1 && !p.computing; }));
  EXPECT_FALSE(centre.transitSearchCentrePinned);
  EXPECT_EQ(requests.back().observerLatitude, 48.5);
  // The page goes before the hooks are put back and before the local notifier it listens to ends.
  page.reset();
  stationTransitLayerPort.exchange(saved);
}

}  // namespace
}  // namespace orvane::aerospace
