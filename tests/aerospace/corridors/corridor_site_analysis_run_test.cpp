/*
 * Drives runCorridorSiteAnalysis through a finder page whose sources are a FakeWorld. A run
 * searches once without candidates, looks up a ground elevation for each candidate found, then
 * searches again with those sites at the heights obtained. The tests read the outcome from the
 * page state, from the requests the world recorded and from the shared result cache. Gates and
 * held lookups stop a run at a chosen point, so that a test can cancel it, close the page or
 * change the world there.
 */
#include "aerospace/corridors/corridor_site_analysis_run.h"

#include <QThreadPool>
#include <future>

#include <gtest/gtest.h>

#include "aerospace/corridors/site_finder_fake_world.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using testing::runLoopUntil;
using testing::runTask;
using namespace finder_test;

class CorridorSiteAnalysisRunTest : public ::testing::Test {
 protected:
  void SetUp() override { corridorSiteAnalysisCache().clear(); }
  // The order matters: a search still waiting at the gate would make waitForDone block for ever,
  // so lookups and gate are released first. The page is dereferenced here, so every test has to
  // leave one open or disposed in the fixture. Tests that close the page themselves reach dispose
  // a second time here.
  void TearDown() override {
    world.heldLookups.isCompleted() ? void() : world.heldLookups.complete();
    releaseSearches();
    QThreadPool::globalInstance()->waitForDone();
    page->disposeSiteFinderPage();
    corridorSiteAnalysisCache().clear();
  }

  // Replaces the fixture's page, so a test that opens several in turn disposes each one before the
  // next.
  std::shared_ptr<TransitSiteFinderPageState> openPage() {
    page = std::make_shared<TransitSiteFinderPageState>(world.sources(), base::CalendarDate{2026, 6, 21});
    page->onRebuild = [this] { ++rebuilds; };
    page->initSiteFinderPage();
    return page;
  }
  // Call it before the run starts, since a search looks at searchGate when it executes, and at
  // most once per test, because a promise hands out its future only once.
  void holdSearches() { world.searchGate = gate.get_future().share(); }
  // A second set_value would throw, so the flag lets TearDown call this after a test has already
  // opened the gate. Without a gate it does nothing.
  void releaseSearches() {
    if (world.searchGate.valid() && !released) {
      released = true;
      gate.set_value();
    }
  }

  // Declared before page and therefore destroyed after it: the page's sources hold a pointer to
  // this world.
  FakeWorld world;
  std::shared_ptr<TransitSiteFinderPageState> page;
  int rebuilds = 0;
  std::promise<void> gate;
  bool released = false;
};

// The five candidates cover a height, no height, an exception, NaN and an answer after 150 ms,
// past the 30 ms limit. Only 47.01 gets a new height, 1000 + 47.01 = 1047.01; the other four keep
// 420 and are marked approximate.
TEST_F(CorridorSiteAnalysisRunTest, TheSecondSearchTakesTheLookedUpElevationsAndKeepsTheCentreHeightWhereThereIsNone) {
  world.firstPass.segmentCount = 40;
  for (double lat : {47.01, 47.02, 47.03, 47.04, 47.05}) world.firstPass.candidates.push_back(candidateAt(lat, 8.0));
  world.ground = {{47.02, Ground::missing}, {47.03, Ground::throws}, {47.04, Ground::notFinite}, {47.05, Ground::slow}};
  openPage();
  runTask(runCorridorSiteAnalysis(page));

  ASSERT_EQ(world.requestCount(), 2u);
  EXPECT_FALSE(world.requests[0].candidates.has_value());
  EXPECT_EQ(world.requests[0].centre, (GroundSite{kCentreLat, kCentreLon, kCentreHeight}));
  EXPECT_EQ(world.requests[0].radiusKm, 10.0);
  EXPECT_EQ(world.requests[0].goal, TransitSiteGoal::moreTransits);
  const std::vector<GroundSite> expected{{47.01, 8.0, 1047.01},
                                         {47.02, 8.0, kCentreHeight},
                                         {47.03, 8.0, kCentreHeight},
                                         {47.04, 8.0, kCentreHeight},
                                         {47.05, 8.0, kCentreHeight}};
  EXPECT_EQ(world.requests[1].candidates, expected);
  const std::set<std::pair<double, double>> approximate{{47.02, 8.0}, {47.03, 8.0}, {47.04, 8.0}, {47.05, 8.0}};
  EXPECT_EQ(page->approximateElevationSites, approximate);
  ASSERT_TRUE(page->result.has_value());
  // The fake gives its second pass 99 segments and the first had 40, so 99 shows that the second
  // result is the one on the page.
  EXPECT_EQ(page->result->segmentCount, 99);
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(page->checkingElevations);
  EXPECT_FALSE(page->failed);
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 1u);
  // Let the slow lookup that the limit gave up on end before the test does.
  ASSERT_TRUE(runLoopUntil([&] { return world.lookupsEnded == 5; }));
}

// Both lookups take 150 ms against a limit of 30 ms. Giving up on them is no failure: the second
// search runs with the sites still at the centre height.
TEST_F(CorridorSiteAnalysisRunTest, AllLookupsTimingOutStillRunsTheSecondSearchWithTheFirstPassSites) {
  for (double lat : {47.01, 47.02}) {
    world.firstPass.candidates.push_back(candidateAt(lat, 8.0));
    world.ground[lat] = Ground::slow;
  }
  openPage();
  runTask(runCorridorSiteAnalysis(page));
  ASSERT_EQ(world.requestCount(), 2u);
  EXPECT_EQ(world.requests[1].candidates,
            (std::vector<GroundSite>{{47.01, 8.0, kCentreHeight}, {47.02, 8.0, kCentreHeight}}));
  // The lookup needs the same site object, not just an equal one, together with the same position,
  // height, radius, day and goal.
  const auto* cached = corridorSiteAnalysisCache().find(
      {world.site, kCentreLat, kCentreLon, kCentreHeight, 10.0, corridorSiteLocalMidnightMs({2026, 6, 21}),
       TransitSiteGoal::moreTransits});
  ASSERT_NE(cached, nullptr);
  // The approximate sites are stored beside the result, so that a later cache hit can mark them
  // again without new lookups.
  EXPECT_EQ(cached->withoutElevation, (std::set<std::pair<double, double>>{{47.01, 8.0}, {47.02, 8.0}}));
  // The delayed lookups can outlive the run and still increment the world's counter, so they have
  // to end before the fixture does.
  ASSERT_TRUE(runLoopUntil([&] { return world.lookupsEnded == 2; }));
}

// Without candidates there is nothing to look up or search again, so the first pass is the final
// result and is cached as such.
TEST_F(CorridorSiteAnalysisRunTest, AFirstResultWithoutCandidatesIsShownAndCachedWithoutASecondSearch) {
  world.firstPass.segmentCount = 12;
  openPage();
  runTask(runCorridorSiteAnalysis(page));
  EXPECT_EQ(world.requestCount(), 1u);
  ASSERT_TRUE(page->result.has_value());
  EXPECT_EQ(page->result->segmentCount, 12);
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 1u);
}

TEST_F(CorridorSiteAnalysisRunTest, ARunOfACachedKeyShowsTheCachedResultWithoutSearching) {
  world.firstPass.candidates.push_back(candidateAt(47.01, 8.0));
  world.ground[47.01] = Ground::missing;
  openPage();
  runTask(runCorridorSiteAnalysis(page));
  ASSERT_EQ(world.requestCount(), 2u);
  const auto shown = page->result;

  page->resetTransitSiteResults();
  EXPECT_FALSE(page->result.has_value());
  EXPECT_TRUE(page->approximateElevationSites.size() == 1u);  // the reset keeps the set until the next run
  // Cleared by hand so that the site expected after the next run can only come from the cache
  // entry.
  page->approximateElevationSites.clear();
  runTask(runCorridorSiteAnalysis(page));
  EXPECT_EQ(world.requestCount(), 2u);
  EXPECT_EQ(page->result, shown);
  EXPECT_EQ(page->approximateElevationSites, (std::set<std::pair<double, double>>{{47.01, 8.0}}));
  EXPECT_FALSE(page->busy);
}

// The changes accumulate: each call alters one part of the key and keeps the earlier changes, so
// every run differs from the one before in a single part. The first four fill the cache.
TEST_F(CorridorSiteAnalysisRunTest, EveryPartOfTheKeyTellsRunsApartAndAFifthRunEvictsTheOldest) {
  openPage();
  const auto runWith = [&](auto change) {
    page->resetTransitSiteResults();
    change();
    runTask(runCorridorSiteAnalysis(page));
  };
  runWith([] {});
  runWith([&] { page->goal = TransitSiteGoal::headOn; });
  runWith([&] { page->radiusKm = 25.0; });
  runWith([&] { page->date = {2026, 6, 22}; });
  EXPECT_EQ(world.requestCount(), 4u);
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 4u);
  // The site counts by identity, so an equal but new object causes a fifth search. The size stays
  // at four because the oldest entry makes room.
  runWith([&] { world.site = std::make_shared<CorridorSiteResult>(); });  // same contents, another object
  EXPECT_EQ(world.requestCount(), 5u);
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 4u);
  // The newest four are still cached; the first run was evicted.
  runWith([] {});
  EXPECT_EQ(world.requestCount(), 5u);
  runWith([&] {
    page->goal = TransitSiteGoal::moreTransits;
    page->radiusKm = 10.0;
    page->date = {2026, 6, 21};
    world.site = std::make_shared<CorridorSiteResult>();
  });
  EXPECT_EQ(world.requestCount(), 6u);
}

// A failure leaves no cache entry, so running the same key again really searches. That retry finds
// no candidates and adds one request, which makes two in all, and it clears the failed flag.
TEST_F(CorridorSiteAnalysisRunTest, ASearchThatFailsShowsTheFailureAndIsNotCached) {
  world.searchFails = true;
  openPage();
  runTask(runCorridorSiteAnalysis(page));
  EXPECT_TRUE(page->failed);
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(page->result.has_value());
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 0u);

  world.searchFails = false;
  runTask(runCorridorSiteAnalysis(page));
  EXPECT_EQ(world.requestCount(), 2u);
  EXPECT_FALSE(page->failed);
  EXPECT_TRUE(page->result.has_value());
}

TEST_F(CorridorSiteAnalysisRunTest, MovingTheCameraPinDuringTheLookupsEndsTheRunSilently) {
  world.firstPass.candidates.push_back(candidateAt(47.01, 8.0));
  // The held lookup leaves the run between its two searches, for at most the 30 ms limit, so that
  // the pin can move at that point.
  world.ground[47.01] = Ground::held;
  openPage();
  auto run = runCorridorSiteAnalysis(page);
  ASSERT_TRUE(runLoopUntil([&] { return page->checkingElevations; }));

  world.pin = common::GeoPoint{47.3, 8.2};
  // Changing the pin alone tells the page nothing; this notifies its listener. The flags must drop
  // at once, before the run itself has resumed.
  world.pinMoves.setValue(1);
  EXPECT_FALSE(page->busy);
  EXPECT_FALSE(page->checkingElevations);
  // Lets the outdated run reach its end, where it must touch neither the page nor the cache and
  // start no second search.
  world.heldLookups.complete();
  runTask(std::move(run));

  EXPECT_EQ(world.requestCount(), 1u);
  EXPECT_FALSE(page->result.has_value());
  EXPECT_FALSE(page->failed);
  EXPECT_TRUE(page->approximateElevationSites.empty());
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 0u);
}

TEST_F(CorridorSiteAnalysisRunTest, ACancelledSearchIsDroppedAndTheNextRunShowsOnlyItsOwnResult) {
  world.firstPass.segmentCount = 5;
  holdSearches();
  openPage();
  auto first = runCorridorSiteAnalysis(page);
  // The fake records a request before it waits at the gate, so a count of 1 means that the search
  // has begun on its worker.
  ASSERT_TRUE(runLoopUntil([&] { return world.requestCount() == 1u; }));
  EXPECT_TRUE(page->busy);
  page->cancelTransitSiteSearch();
  EXPECT_FALSE(page->busy);
  runTask(std::move(first));  // a cancelled handle answers none at once
  EXPECT_FALSE(page->result.has_value());

  world.firstPass.segmentCount = 6;
  auto second = runCorridorSiteAnalysis(page);
  releaseSearches();
  runTask(std::move(second));
  // Lets the cancelled search leave the pool and then processes queued events, so that its late
  // reply has had the chance to arrive before the page is checked.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  ASSERT_TRUE(page->result.has_value());
  EXPECT_EQ(page->result->segmentCount, 6);
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 1u);
}

TEST_F(CorridorSiteAnalysisRunTest, ClosingThePageDuringTheSecondSearchDropsItsResult) {
  world.firstPass.candidates = {candidateAt(47.01, 8.0)};
  // The first search passes and only the one that carries candidates waits, which places the close
  // in the middle of the second pass.
  world.gateOnlySecondPass = true;
  holdSearches();
  openPage();
  auto run = runCorridorSiteAnalysis(page);
  ASSERT_TRUE(runLoopUntil([&] { return world.requestCount() == 2u; }));
  ASSERT_TRUE(page->workerHandle && page->workerHandle->hasWorker());
  const auto second = page->workerHandle;
  page->disposeSiteFinderPage();
  EXPECT_TRUE(second->closed());  // the page's close cancels the current worker
  // The run has to finish while the gate is still shut, so closing the page must answer it without
  // waiting for the search.
  runTask(std::move(run));
  releaseSearches();
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->result.has_value());
  EXPECT_EQ(corridorSiteAnalysisCache().size(), 0u);
}

TEST_F(CorridorSiteAnalysisRunTest, ANewSiteResultOrTheEndOfStaffRightsDropsARunningSearch) {
  struct Case {
    const char* name;
    std::function<void(FakeWorld&)> change;
  };
  const Case cases[] = {
      {"a new site result",
       [](FakeWorld& w) {
         w.site = std::make_shared<CorridorSiteResult>();
         w.controller.setValue(1);
       }},
      {"a new ground elevation at the observer",
       [](FakeWorld& w) {
         w.observer = common::GeoPoint{kCentreLat, kCentreLon + 0.01};
         w.controller.setValue(2);
       }},
      {"staff rights ended",
       [](FakeWorld& w) {
         w.staff = false;
         w.account.setValue(1);
       }},
  };
  // The rows share one world, so each restores the staff rights, empties the cache and takes a new
  // completer, the previous one being already completed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    corridorSiteAnalysisCache().clear();
    world.staff = true;
    world.firstPass.candidates = {candidateAt(47.01, 8.0)};
    world.ground[47.01] = Ground::held;
    world.heldLookups = {};
    openPage();
    auto run = runCorridorSiteAnalysis(page);
    ASSERT_TRUE(runLoopUntil([&] { return page->checkingElevations; }));
    c.change(world);
    EXPECT_FALSE(page->busy);
    world.heldLookups.complete();
    runTask(std::move(run));
    EXPECT_FALSE(page->result.has_value());
    EXPECT_EQ(corridorSiteAnalysisCache().size(), 0u);
    page->disposeSiteFinderPage();
  }
}

TEST_F(CorridorSiteAnalysisRunTest, NothingRunsWithoutStaffRightsAnObserverOrACompleteSite) {
  struct Case {
    const char* name;
    std::function<void(FakeWorld&)> change;
  };
  const Case cases[] = {
      {"not staff", [](FakeWorld& w) { w.staff = false; }},
      {"no site result", [](FakeWorld& w) { w.site = nullptr; }},
      {"no observer and no pin", [](FakeWorld& w) { w.observer.reset(); }},
      {"a truncated site result",
       [](FakeWorld& w) {
         auto truncated = std::make_shared<CorridorSiteResult>();
         truncated->truncated = true;
         w.site = truncated;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWorld fresh;
    c.change(fresh);
    page = std::make_shared<TransitSiteFinderPageState>(fresh.sources(), base::CalendarDate{2026, 6, 21});
    page->initSiteFinderPage();
    runTask(runCorridorSiteAnalysis(page));
    EXPECT_EQ(fresh.requestCount(), 0u);
    EXPECT_FALSE(page->busy);
    // Still 0, so the run was turned down before it began a new generation.
    EXPECT_EQ(page->generation, 0);
    // The sources point into fresh, which ends with this iteration, so the page is closed first.
    page->disposeSiteFinderPage();
  }
  // Gives TearDown a page on the fixture's own world in place of one whose world is gone.
  openPage();
}

TEST(CorridorSiteAnalysisCache, HoldsFourRunsAndDropsTheOldestFirst) {
  CorridorSiteAnalysisCache cache;
  const auto site = std::make_shared<CorridorSiteResult>();
  // Only the radius varies: five distinct keys meet four places, so radius 1 drops out and 2 to 5
  // remain.
  const auto keyOf = [&](double radius) { return CorridorSiteAnalysisKey{site, 1, 2, 3, radius, 0, {}}; };
  for (int i = 1; i <= 5; ++i) cache.store(keyOf(i), {});
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(cache.find(keyOf(1)), nullptr);
  for (int i = 2; i <= 5; ++i) EXPECT_NE(cache.find(keyOf(i)), nullptr) << i;
}

}  // namespace
}  // namespace orvane::aerospace
