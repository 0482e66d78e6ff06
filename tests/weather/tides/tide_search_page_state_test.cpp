/*
 * Drives a TideSearchPageState against fake services and checks what it leaves in itself and in
 * the global tide search session. On init the page picks a station from the providers' lists or
 * falls back to the model, loads that source's heights, applies them and runs a search whose hits
 * land in the session. Later events, such as a moved place, a restored network or a selection, go
 * in through the fakes' notifiers or the session. Answers arrive asynchronously, so the tests turn
 * the event loop until the page is idle, or hold the model back to look at the moment between.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>

#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "weather/tides/tide_search_page_state.h"
#include "weather/tides/tide_search_session_updates.h"
#include "weather/tides/tide_search_test_sources.h"

namespace orvane::weather {
namespace {

using namespace orvane::weather::tidetest;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The session is one object for the whole process, so it is reset on both sides of a test;
// otherwise criteria, hits or a chosen station would carry over.
class TideSearchPageStateTest : public ::testing::Test {
 protected:
  void SetUp() override { tideSearchSession().resetForTesting(); }
  void TearDown() override { tideSearchSession().resetForTesting(); }

  // Returns a page whose first load and search are both over. Holding the model before this call
  // would keep a page without a station loading until the wait gives up. The page's sources point
  // into the fake, which as a fixture member outlives the pages that tests keep locally.
  std::unique_ptr<TideSearchPageState> startPage(bool panel = false) {
    auto page = std::make_unique<TideSearchPageState>(panel, 1.0, fake.sources());
    page->text = keyText;
    page->init();
    EXPECT_TRUE(runLoopUntil([&] { return !page->loading() && !page->searching(); }));
    return page;
  }

  FakeSources fake;
};

TEST_F(TideSearchPageStateTest, ASavedStationIsUsedUpTo400KmAwayElseTheNearestOne) {
  // The saved station lies ~300 km or ~401 km north of the place; a nearer one lies 40 km away.
  const struct {
    const char* what;
    double savedLatitude;
    const char* taken;
  } cases[] = {{"300 km", 47.6 + 300 / 111.195, "saved"}, {"401 km", 47.6 + 401 / 111.195, "near"}};
  for (const auto& c : cases) {
    // The case before left its station and hits in the session.
    tideSearchSession().resetForTesting();
    // With the place at latitude 47.6, the saved station sits at 50.30 or 51.21, so it is never
    // the nearest: only its being saved can win it the first case.
    fake.lists.insert_or_assign(TideProvider::noaa, answerOf(std::vector<TideStation>{stationAt("near", TideProvider::noaa, 47.96, -122.3)}));
    fake.lists.insert_or_assign(TideProvider::dfo, answerOf(std::vector<TideStation>{stationAt("saved", TideProvider::dfo, c.savedLatitude, -122.3)}));
    fake.saved = std::make_pair(std::string("saved"), TideProvider::dfo);
    auto page = startPage();
    ASSERT_TRUE(page->station()) << c.what;
    EXPECT_EQ(page->station()->id, c.taken) << c.what;
    EXPECT_TRUE(page->hasStation());
  }
}

TEST_F(TideSearchPageStateTest, TheNearestStationOfTheAnsweringServicesWinsAndFailuresAreReportedOnce) {
  // Only the latitudes differ from the place: 49.0 is 1.4 degrees off, about 156 km, and 48.0 is
  // 0.4 degrees, about 44 km, so "k" must win. Providers without an entry answer with an empty
  // list, which is no failure.
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(std::vector<TideStation>{stationAt("far", TideProvider::noaa, 49.0, -122.3)}));
  fake.lists.insert_or_assign(TideProvider::hko, failureOf(FetchOutcome::timeout));
  fake.lists.insert_or_assign(TideProvider::linz, failureOf(FetchOutcome::server));
  fake.lists.insert_or_assign(TideProvider::kartverket, answerOf(std::vector<TideStation>{stationAt("k", TideProvider::kartverket, 48.0, -122.3)}));
  auto page = startPage();
  ASSERT_TRUE(page->station());
  EXPECT_EQ(page->station()->id, "k");
  EXPECT_TRUE(page->stationLists().contains(TideProvider::noaa));
  EXPECT_TRUE(page->stationLists().contains(TideProvider::kartverket));
  EXPECT_FALSE(page->stationLists().contains(TideProvider::hko)) << "failed services give no list";
  EXPECT_FALSE(page->stationLists().contains(TideProvider::linz));
  const auto entries = page->issues().issueLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, common::CardSeverity::warning);
  // Both failures share one entry, which names the two providers but just one reason: the server
  // error of linz, not the timeout of hko.
  EXPECT_EQ(entries[0].message, "noaa_tide_country_load_failed countries=hko, linz reason=sun_err_server");
  // The station's series for the window and a day, then the search.
  ASSERT_EQ(fake.stationFetches.size(), 1u);
  EXPECT_EQ(fake.stationFetches[0], std::make_pair(std::string("k"), 91));
  EXPECT_EQ(tideSearchSession().hits.size(), 1u);
  EXPECT_TRUE(tideSearchSession().searched);
  EXPECT_EQ(tideSearchSession().stationId, "k");
  EXPECT_EQ(tideSearchSession().stationProvider, TideProvider::kartverket);
}

TEST_F(TideSearchPageStateTest, WithoutAStationTheModelIsLoaded) {
  auto page = startPage();
  EXPECT_FALSE(page->hasStation());
  EXPECT_EQ(page->effectiveTideSource(), TideSource::global);
  EXPECT_EQ(fake.modelFetches, 1);
  EXPECT_TRUE(fake.stationFetches.empty());
  // This is the latitude of the model's answer, 47.5, not that of the place asked for, 47.6.
  EXPECT_DOUBLE_EQ(page->dataLatitude(), 47.5);
  ASSERT_EQ(fake.queries.size(), 1u);
  EXPECT_FALSE(fake.queries[0].end) << "the model's series bounds the search";
  EXPECT_FALSE(tideSearchSession().stationId);
}

TEST_F(TideSearchPageStateTest, TheSearchAsksForTheSessionsCriteria) {
  fake.lists.insert_or_assign(TideProvider::noaa, answerOf(std::vector<TideStation>{stationAt("s", TideProvider::noaa, 47.61, -122.3)}));
  // Set before the page starts, since the first load already fetches the station's series for this
  // window.
  tideSearchSession().noaaDays = 365;
  // One threshold serves both sides: a high-water search takes 1.5 as its minimum, a low-water
  // search as its maximum, and the other two modes pass neither.
  tideSearchSession().threshold = 1.5;
  const struct {
    TideTargetMode mode;
    std::optional<double> highMin, lowMax;
  } cases[] = {{TideTargetMode::high, 1.5, std::nullopt},
               {TideTargetMode::low, std::nullopt, 1.5},
               {TideTargetMode::custom, std::nullopt, std::nullopt},
               {TideTargetMode::any, std::nullopt, std::nullopt}};
  auto page = startPage();
  for (const auto& c : cases) {
    tideSearchSession().mode = c.mode;
    // startPage has already run a search, so its query, like that of the case before, must go for
    // the count of one to mean this call.
    fake.queries.clear();
    runTask(page->runTideSearch());
    ASSERT_EQ(fake.queries.size(), 1u);
    const TideSearchInput& q = fake.queries[0];
    EXPECT_EQ(q.highMin, c.highMin);
    EXPECT_EQ(q.lowMax, c.lowMax);
    EXPECT_EQ(q.mode, c.mode);
    EXPECT_EQ(q.start, at(1, 0));
    ASSERT_TRUE(q.end);
    EXPECT_EQ(*q.end, at(1, 0).add(base::Duration::days(365))) << "stations: up to local midnight 365 days on";
  }
  // The fetch reaches one day past the search: 365 days searched, 366 fetched.
  EXPECT_EQ(fake.stationFetches.front().second, 366);
}

TEST_F(TideSearchPageStateTest, AppliedDataSetsTheSliderRangeAndMovesAnOutsideTarget) {
  auto page = startPage();
  // Set after the page has started, because the first load applies data of its own, with extremes
  // from 0.1 to 2.0, and would already move a target this high.
  tideSearchSession().targetHeight = 2.5;
  TideSearchData data = tideAt(10, 20);
  data.extremes = {{at(1, 3), 1.87, true}, {at(1, 9), 0.23, false}, {at(1, 15), std::nan(""), true}};
  EXPECT_TRUE(page->applyTideSearchData(answerOf(data)));
  // The range comes from the extremes, rounded outwards to tenths: 0.23 gives 0.2 and 1.87 gives
  // 1.9. The NaN height is passed over, and the hourly series, which runs from about 0.02 to 2.00,
  // has no say.
  EXPECT_DOUBLE_EQ(page->minHeight(), 0.2);
  EXPECT_DOUBLE_EQ(page->maxHeight(), 1.9);
  // 2.5 lies above 1.9, so the target goes to the middle: (0.2 + 1.9) / 2 = 1.05.
  EXPECT_DOUBLE_EQ(tideSearchSession().targetHeight, 1.05);
  EXPECT_DOUBLE_EQ(page->dataLatitude(), 10);
  // The year's range widens it.
  EXPECT_TRUE(page->applyTideSearchData(answerOf(data), std::make_pair(-0.41, 2.01)));
  // Rounding is outwards below zero too: -0.41 goes down to -0.5, where cutting off digits would
  // give -0.4.
  EXPECT_DOUBLE_EQ(page->minHeight(), -0.5);
  EXPECT_DOUBLE_EQ(page->maxHeight(), 2.1);
  // A target inside the range stays.
  tideSearchSession().targetHeight = 0.7;
  EXPECT_TRUE(page->applyTideSearchData(answerOf(data)));
  EXPECT_DOUBLE_EQ(tideSearchSession().targetHeight, 0.7);
}

TEST_F(TideSearchPageStateTest, FailedOrThinAnswersLeaveTheDataAndStaleOnesAreFlagged) {
  auto page = startPage();
  const std::size_t held = page->series().size();
  TideSearchData one;
  one.series = {{at(1, 0), 1.0}};
  // One point without extremes is too thin to apply, yet it is no failure: the old series stays
  // and loadFailed remains false.
  EXPECT_FALSE(page->applyTideSearchData(answerOf(one)));
  EXPECT_EQ(page->series().size(), held);
  EXPECT_FALSE(page->loadFailed());

  EXPECT_FALSE(page->applyTideSearchData(failureOf(FetchOutcome::unreachable)));
  EXPECT_TRUE(page->loadFailed());
  EXPECT_EQ(page->series().size(), held);
  EXPECT_EQ(page->issues().issueLogEntries().back().message, "sun_err_unreachable");
  EXPECT_EQ(page->issues().issueLogWorstLevel(), common::CardSeverity::error);

  const base::DateTime fetched = at(1, 1);
  // A cached answer is applied like a fresh one and ends the failed state, but its fetch time is
  // shown in cachedAt and the offline message is logged. The same data without fromCache takes the
  // mark away again.
  EXPECT_TRUE(page->applyTideSearchData(
      common::Fetched<TideSearchData>{.value = tideAt(1, 2), .fetchedAt = fetched, .fromCache = true}));
  ASSERT_TRUE(page->cachedAt());
  EXPECT_EQ(*page->cachedAt(), fetched);
  EXPECT_EQ(page->issues().issueLogEntries().back().message, "sun_err_offline");
  EXPECT_FALSE(page->loadFailed());
  EXPECT_TRUE(page->applyTideSearchData(common::Fetched<TideSearchData>{.value = tideAt(1, 2), .fetchedAt = fetched}));
  EXPECT_FALSE(page->cachedAt());
}

TEST_F(TideSearchPageStateTest, AMoveOf5KmClearsTheResultsBeforeReloading) {
  auto page = startPage();
  ASSERT_TRUE(tideSearchSession().searched);
  // The distance is turned into degrees and measured back, so exactly 5 could land on either side
  // of the limit; 5.000001 is past it.
  const struct {
    double km;
    bool cleared;
  } cases[] = {{4.9, false}, {5.000001, true}};
  for (const auto& c : cases) {
    // Each case needs results that a move could clear, so it begins with a finished search.
    runTask(page->runTideSearch());
    const int fetchesBefore = fake.modelFetches;
    // North along the meridian: 1 degree is 12742 × π / 360 km.
    fake.place = {tideSearchSession().lat + c.km / (12742 * M_PI / 360), tideSearchSession().lng};
    // The gate must stand before the notifier fires: the handler starts the model fetch within
    // setValue, as the count below shows.
    fake.holdModel();
    fake.placeMoves.setValue(fake.placeMoves.value() + 1);
    // The reload waits for its data: what is seen now is the handler's doing.
    EXPECT_EQ(!tideSearchSession().searched, c.cleared) << c.km;
    EXPECT_TRUE(page->loading()) << c.km;
    EXPECT_EQ(fake.modelFetches, fetchesBefore + 1) << c.km;
    // Taken before the release, so that the wait ends on the search that follows the reload and
    // not on an earlier one.
    const std::size_t queriesBefore = fake.queries.size();
    fake.release();
    ASSERT_TRUE(runLoopUntil([&] { return fake.queries.size() > queriesBefore && !page->searching(); })) << c.km;
    EXPECT_TRUE(tideSearchSession().searched) << c.km;
  }
}

TEST_F(TideSearchPageStateTest, TheNetworkComingBackReloadsOnlyAPageWithoutData) {
  TideSearchData watersAlone = tideAt(47.5, -122.5);
  watersAlone.series.clear();
  TideSearchData onePoint = tideAt(47.5, -122.5);
  onePoint.series.resize(1);
  onePoint.extremes.clear();
  // Extremes alone count as data, while a single point without them does not, so only the last two
  // cases fetch again.
  const struct {
    const char* name;
    TideSearchData answer;
    bool reloads;
  } cases[] = {
      {"series and waters", tideAt(47.5, -122.5), false},
      {"waters alone", watersAlone, false},
      {"one point and no waters", onePoint, true},
      {"nothing", TideSearchData{}, true},
  };
  for (const auto& c : cases) {
    fake.modelAnswer = answerOf(c.answer);
    auto page = startPage();
    const int before = fake.modelFetches;
    fake.network.setValue(fake.network.value() + 1);
    // The event loop has not turned since setValue: the reload starts its fetch inside the
    // notification.
    EXPECT_EQ(fake.modelFetches, before + (c.reloads ? 1 : 0)) << c.name;
    ASSERT_TRUE(runLoopUntil([&] { return !page->loading() && !page->searching(); })) << c.name;
    // A closed page follows the network no more.
    page->dispose();
    fake.network.setValue(fake.network.value() + 1);
    // The expected count has not moved: in the cases that reload, a page still listening would
    // have added a second fetch.
    EXPECT_EQ(fake.modelFetches, before + (c.reloads ? 1 : 0)) << c.name;
    tideSearchSession().resetForTesting();
  }
}

TEST_F(TideSearchPageStateTest, OnlyASelectionMadeOutsideTheListIsRevealed) {
  fake.hits = {{.time = at(2, 6)}, {.time = at(3, 6)}, {.time = at(4, 6)}};
  auto page = startPage();
  page->selectFromList(1);
  // Pending notices run first, so that an index revealed late would be caught by the check below.
  platform::drainMicrotasks();
  EXPECT_EQ(tideSearchSession().selectedIndex, 1);
  EXPECT_FALSE(page->revealIndex());
  tideSearchSession().selectHit(2);
  ASSERT_TRUE(runLoopUntil([&] { return page->revealIndex().has_value(); }));
  EXPECT_EQ(page->revealIndex(), 2);
}

TEST_F(TideSearchPageStateTest, ANewSearchKeepsTheSelectionOnAHitOfTheSameTime) {
  fake.hits = {{.time = at(2, 6)}, {.time = at(3, 6)}};
  auto page = startPage();
  tideSearchSession().selectHit(1);
  // The selected hit is that of 3 June, 06:00, at index 1. The new list has it at index 2, and the
  // selection follows the time, not the index.
  setTideSearchResults({{.time = at(1, 6)}, {.time = at(2, 6)}, {.time = at(3, 6)}});
  EXPECT_EQ(tideSearchSession().selectedIndex, 2);
  setTideSearchResults({{.time = at(5, 6)}});
  // No hit has that time now, so the selection goes, though the search still counts as done.
  EXPECT_EQ(tideSearchSession().selectedIndex, std::nullopt);
  EXPECT_TRUE(tideSearchSession().searched);
}

TEST_F(TideSearchPageStateTest, ADisposedPageWritesNothingIntoTheSession) {
  fake.holdModel();
  // Built by hand, as startPage would wait for a load that the held model keeps from ending.
  auto page = std::make_unique<TideSearchPageState>(false, 1.0, fake.sources());
  page->init();
  ASSERT_EQ(fake.modelFetches, 1);
  page->dispose();
  fake.release();
  ASSERT_TRUE(runLoopUntil([&] { return fake.modelGate == nullptr; }));
  // These turns let the released fetch resume and hand over its answer; without them the checks
  // could pass simply because nothing had arrived yet.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_FALSE(tideSearchSession().searched);
  EXPECT_TRUE(fake.queries.empty());
  EXPECT_EQ(page->series().size(), 0u) << "the answer is not applied";
}

}  // namespace
}  // namespace orvane::weather
