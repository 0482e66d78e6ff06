/*
 * Drives the sky search service against an engine that answers only when a test tells it to, and
 * checks its years, stored settings, filters, stepping and reruns. The service reaches the outside
 * through the callbacks of one environment struct, which read the fixture's fields at the moment
 * of the call, so a test can change the place or the zone in the middle of a search. A test starts
 * a search, gives the event loop a turn, then finishes engine calls by index; the index counts
 * calls over the whole test, not per run.
 */
#include "home/sky_search/sky_search_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "home/sky_search/controlled_sky_search_engine.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using base::Duration;
using base::ZonedDateTime;
using F = SkyTimeFilter;
using P = SkyMoonPhaseFilter;

using testing::resultAt;
using testing::utc;

const common::SkyFraming kFraming{180, 20, true, 10, 5, true};

class SkySearchServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("sky_search_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    // A file left by an earlier run would be loaded as stored years and filters, while the tests
    // count on starting with none.
    std::filesystem::remove(file_);
    prefs_ = std::make_unique<platform::Preferences>(file_);
  }

  // Years still running end with nothing, so that their searches end too.
  void TearDown() override {
    engine_.finishAll();
  }

  // The callbacks capture the fixture, not copies of its fields, so later writes to place_ or
  // zoneRevision_ reach a service that already exists. The preferences differ: this raw pointer
  // stays tied to the object prefs_ owns right now.
  SkySearchEnvironment environment() {
    SkySearchEnvironment env;
    env.searchRegion = [this](SkyRegionSearchRequest r) { return engine_.search(std::move(r)); };
    env.planningPlace = [this] { return place_; };
    env.zoneRevision = [this] { return zoneRevision_; };
    env.yearStart = [](int year) { return utc(year, 1, 1); };
    env.now = [this] { return now_; };
    env.setPlanningTime = [this](const base::DateTime& t) { planningTimes_.push_back(t); };
    env.sunMoonStateAt = [this](const ZonedDateTime& t, double, double) {
      const auto found = states_.find(t.microsecondsSinceEpoch());
      return found != states_.end() ? found->second : SunMoonDaySummary{};
    };
    env.preferences = prefs_.get();
    return env;
  }

  // The flush comes first because the new Preferences knows only what the file holds. The
  // assignment then destroys the old object, so a service made earlier must not store anything
  // after this call.
  std::unique_ptr<SkySearchService> restart() {
    prefs_->flush();
    prefs_ = std::make_unique<platform::Preferences>(file_);
    return std::make_unique<SkySearchService>(environment());
  }

  std::filesystem::path file_;
  std::unique_ptr<platform::Preferences> prefs_;
  testing::ControlledEngine engine_;
  common::GeoPoint place_{47.37, 8.54};
  std::int64_t zoneRevision_ = 3;
  ZonedDateTime now_ = utc(2026, 6, 1);
  std::vector<base::DateTime> planningTimes_;
  std::map<std::int64_t, SunMoonDaySummary> states_;
};

TEST_F(SkySearchServiceTest, YearsAreSortedHeldWithinTenYearsAndStored) {
  struct Case {
    int a, b, start, end;
  };
  // A reversed pair is sorted: 2030 and 2020 give 2020 to 2030. A span that is too long keeps its
  // start and cuts its end: 2020 and 2035 give 2020 + 10 = 2030.
  for (const Case& c : std::vector<Case>{{2030, 2020, 2020, 2030}, {2020, 2035, 2020, 2030}, {2026, 2026, 2026, 2026}}) {
    SkySearchService service(environment());
    service.setSkySearchYears(c.a, c.b);
    EXPECT_EQ(service.startYear(), c.start);
    EXPECT_EQ(service.endYear(), c.end);
    const auto again = restart();
    EXPECT_EQ(again->startYear(), c.start) << "stored";
    EXPECT_EQ(again->endYear(), c.end);
  }
  EXPECT_EQ(SkySearchService(environment()).yearRangeLabel(), "2026") << "the last pair stored";

  struct Stored {
    std::int64_t start, end;
    std::optional<int> takenStart, takenEnd;
  };
  // These values go straight into the preferences, past the setter. A stored pair in the wrong
  // order is refused as a whole and leaves both years unset, where the setter would sort it; one
  // that is only too long is cut, 2024 + 10 = 2034.
  for (const Stored& s : std::vector<Stored>{{2026, 2024, std::nullopt, std::nullopt}, {2024, 2040, 2024, 2034}}) {
    prefs_->setInt(SkySearchService::kStartYearKey, s.start);
    prefs_->setInt(SkySearchService::kEndYearKey, s.end);
    const auto service = restart();
    EXPECT_EQ(service->startYear(), s.takenStart) << s.start << "/" << s.end;
    EXPECT_EQ(service->endYear(), s.takenEnd) << s.start << "/" << s.end;
  }
}

TEST_F(SkySearchServiceTest, FiltersSurviveARestartInDeclarationOrder) {
  {
    // The scope ends this service before restart() replaces the preferences it was given.
    SkySearchService service(environment());
    service.toggleTimeFilter(F::afterMidnight);
    service.toggleTimeFilter(F::golden);
    service.toggleTimeFilter(F::blue);
    service.toggleTimeFilter(F::blue);  // off again
    service.togglePhaseFilter(P::superMoon);
    service.togglePhaseFilter(P::full);
    EXPECT_EQ(service.timeFilters(), (std::vector<F>{F::afterMidnight, F::golden}));
  }
  auto service = restart();
  EXPECT_EQ(service->timeFilters(), (std::vector<F>{F::golden, F::afterMidnight}));
  EXPECT_EQ(service->phaseFilters(), (std::vector<P>{P::full, P::superMoon}));
  EXPECT_FALSE(service->anyFilterActive()) << "filters act on Moon searches only";

  prefs_->setStringList(SkySearchService::kTimeFiltersKey, {"bogus", "night"});
  service = restart();
  EXPECT_EQ(service->timeFilters(), (std::vector<F>{F::night}));
  service->clearAllFilters();
  service = restart();
  EXPECT_TRUE(service->timeFilters().empty());
  EXPECT_TRUE(service->phaseFilters().empty());
}

// One engine call covers one calendar year, and the next call goes out while the previous one is
// being finished. That is why the expectations after finish() need no further turn of the event
// loop.
TEST_F(SkySearchServiceTest, RunsYearByYearAndPublishesEachYear) {
  SkySearchService service(environment());
  service.setSkySearchYears(2024, 2026);
  service.startSkySearch("de", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  ASSERT_EQ(engine_.calls.size(), 1u);
  const SkyRegionSearchRequest& first = engine_.calls[0]->request;
  EXPECT_EQ(first.start, utc(2024, 1, 1));
  // 2024 is a leap year; a fixed span of 365 days would leave out its 31 December.
  EXPECT_EQ(first.span, Duration::days(366));
  EXPECT_EQ(first.locale, "de");
  EXPECT_EQ(first.latitude, 47.37);
  EXPECT_FALSE(service.results().has_value()) << "the first year is still running";
  EXPECT_TRUE(service.moreYearsPending());
  EXPECT_EQ(service.resultYearsLabel(), "2024\u20132026");

  engine_.finish(0, {resultAt(utc(2024, 3, 1, 20))});
  ASSERT_TRUE(service.results().has_value());
  EXPECT_EQ(service.results()->size(), 1u);
  EXPECT_EQ(service.summaries()->size(), 1u);
  EXPECT_NEAR(service.progress(), 1.0 / 3, 1e-12);
  EXPECT_TRUE(service.moreYearsPending());
  ASSERT_EQ(engine_.calls.size(), 2u);
  EXPECT_EQ(engine_.calls[1]->request.start, utc(2025, 1, 1));
  EXPECT_EQ(engine_.calls[1]->request.span, Duration::days(365));

  engine_.finish(1, {});
  engine_.finish(2, {resultAt(utc(2026, 5, 1, 21)), resultAt(utc(2026, 8, 1, 22))});
  EXPECT_EQ(service.results()->size(), 3u);
  EXPECT_FALSE(service.moreYearsPending());
  EXPECT_EQ(service.progress(), 1.0);
  EXPECT_EQ(engine_.calls.size(), 3u);
}

TEST_F(SkySearchServiceTest, ANewSearchOrAClearDropsTheRunningOne) {
  SkySearchService service(environment());
  // No years are chosen, so a run is a single call for 2026 and the call index names the run: 0
  // the first framing, 1 the moved one, 2 the one that is cleared.
  service.startSkySearch("en", SkySearchTarget::sun, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  common::SkyFraming moved = kFraming;
  moved.centreAzimuth = 90;
  service.updateSkyFraming(moved);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  ASSERT_EQ(engine_.calls.size(), 2u);
  EXPECT_EQ(engine_.calls[1]->request.framing.centreAzimuth, 90);

  // The engine can still answer a call whose run has been replaced, so the service itself must
  // recognise the stale answer. Published, it would show results for a framing no longer in use.
  engine_.finish(0, {resultAt(utc(2026, 1, 1, 12), "Sun")});
  EXPECT_FALSE(service.results().has_value()) << "the older run's year is dropped";
  engine_.finish(1, {resultAt(utc(2026, 2, 1, 12), "Sun"), resultAt(utc(2026, 3, 1, 12), "Sun")});
  ASSERT_TRUE(service.results().has_value());
  EXPECT_EQ(service.results()->size(), 2u);

  service.startSkySearch("en", SkySearchTarget::sun, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  service.clearSkySearch();
  engine_.finish(2, {resultAt(utc(2026, 2, 1, 12), "Sun")});
  EXPECT_FALSE(service.target().has_value());
  EXPECT_FALSE(service.results().has_value()) << "a year finishing after the clear changes nothing";
  EXPECT_EQ(service.resultYearsLabel(), "");
}

TEST_F(SkySearchServiceTest, AnEngineErrorKeepsFinishedYearsAndAMovedPlaceRestarts) {
  SkySearchService service(environment());
  service.setSkySearchYears(2025, 2026);
  service.startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  engine_.finish(0, {resultAt(utc(2025, 4, 1, 20))});
  // Call 1 is the year 2026, made when 2025 finished. The exception's text becomes the error text,
  // and the run ends without giving up the results of 2025.
  engine_.calls.at(1)->done.completeError(std::make_exception_ptr(std::runtime_error("ephemeris out of range")));
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  EXPECT_EQ(service.errorText(), "ephemeris out of range");
  EXPECT_EQ(service.results()->size(), 1u);
  EXPECT_FALSE(service.moreYearsPending());

  service.rerunSkySearch();
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  EXPECT_FALSE(service.errorText().has_value());
  // The place changes while call 2 is open, and no method tells the service so. It finds out when
  // the year finishes, drops that year and starts over from 2025, so that one list does not mix
  // results of two places.
  place_ = {48.0, 8.54};
  engine_.finish(2, {resultAt(utc(2025, 4, 1, 20))});
  EXPECT_FALSE(service.results().has_value()) << "the year of the old place is not published";
  ASSERT_EQ(engine_.calls.size(), 4u);
  EXPECT_EQ(engine_.calls[3]->request.latitude, 48.0);
  EXPECT_EQ(engine_.calls[3]->request.start, utc(2025, 1, 1)) << "the same years again";
}

TEST_F(SkySearchServiceTest, FiltersHideMoonResultsAndStepping) {
  SkySearchService service(environment());
  service.startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  const std::vector<ZonedDateTime> bests{utc(2026, 2, 1, 3), utc(2026, 5, 1, 13), utc(2026, 7, 1, 22),
                                         utc(2026, 9, 1, 23)};
  // The four moments differ in what the filters look at: 0 is a near full Moon at night, 1 a half
  // Moon by day, 2 a full Moon with a low Sun, 3 a new Moon at night. They are set before the year
  // finishes, because the summaries are there as soon as it is published.
  states_[bests[0].microsecondsSinceEpoch()] = SunMoonDaySummary{.moonPhaseAngle = 0, .moonDistanceKm = 360'000, .sunAltitude = -30};
  states_[bests[1].microsecondsSinceEpoch()] = SunMoonDaySummary{.moonPhaseAngle = 90, .moonDistanceKm = 380'000, .sunAltitude = 40};
  states_[bests[2].microsecondsSinceEpoch()] = SunMoonDaySummary{.moonPhaseAngle = 0, .moonDistanceKm = 380'000, .sunAltitude = 2};
  states_[bests[3].microsecondsSinceEpoch()] = SunMoonDaySummary{.moonPhaseAngle = 180, .moonDistanceKm = 380'000, .sunAltitude = -25};
  engine_.finish(0, {resultAt(bests[0]), resultAt(bests[1]), resultAt(bests[2]), resultAt(bests[3])});

  EXPECT_EQ(service.visibleSkySearchResults(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(service.nextUpcomingPosition(), 2) << "the first result not yet over on 1 June";
  // With nothing reviewed yet, a step forward goes to the first upcoming result and a step back to
  // the last one already over, the one in May.
  EXPECT_EQ(service.skySearchStepPosition(1), 2);
  EXPECT_EQ(service.skySearchStepPosition(-1), 1);
  EXPECT_FALSE(service.skySearchStepPosition(0).has_value());

  service.toggleTimeFilter(F::night);
  EXPECT_EQ(service.visibleSkySearchResults(), (std::vector<int>{0, 3}));
  // A result must pass both sets: night leaves 0 and 3, and of these only 0 is a full Moon.
  service.togglePhaseFilter(P::superMoon);
  EXPECT_EQ(service.visibleSkySearchResults(), (std::vector<int>{0}));
  EXPECT_EQ(engine_.calls.size(), 1u) << "the engine searched every phase: no new run";
  service.clearAllFilters();
  service.toggleTimeFilter(F::golden);
  EXPECT_EQ(service.visibleSkySearchResults(), (std::vector<int>{2}));

  // The 2 is an index into the unfiltered results, while reviewedPosition() counts among the
  // visible ones. Golden leaves this result alone, so its position is 0 and it has no neighbour on
  // either side.
  service.reviewSkySearchResult((*service.results())[2], 2);
  ASSERT_EQ(planningTimes_.size(), 1u);
  EXPECT_EQ(planningTimes_[0].microsecondsSinceEpoch(), bests[2].microsecondsSinceEpoch());
  EXPECT_EQ(service.reviewedPosition(), 0);
  EXPECT_FALSE(service.canStepSkySearch(-1)) << "nothing before the first visible result";
  EXPECT_FALSE(service.canStepSkySearch(1));

  service.clearTimeFilters();
  zoneRevision_ = 4;
  service.reviewSkySearchResult((*service.results())[3], 3);
  EXPECT_EQ(planningTimes_.size(), 1u) << "a new zone starts a new run instead";
  EXPECT_EQ(engine_.calls.size(), 2u);
}

TEST_F(SkySearchServiceTest, APhaseFilterNarrowsTheEngineAndWideningRunsAgain) {
  SkySearchService service(environment());
  // A super moon is a kind of full moon, so both filters together ask the engine for the full
  // phase alone; the rest is left to the filter on the results.
  service.togglePhaseFilter(P::full);
  service.togglePhaseFilter(P::superMoon);
  service.startSkySearch("en", SkySearchTarget::moon, kFraming);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  ASSERT_EQ(engine_.calls.size(), 1u);
  EXPECT_EQ(engine_.calls[0]->request.moonPhases, (std::set<common::MoonPhase>{common::MoonPhase::Full}));
  EXPECT_EQ(service.searchPhases(), (std::set<P>{P::full}));

  service.togglePhaseFilter(P::superMoon);  // narrower or equal: no run
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  EXPECT_EQ(engine_.calls.size(), 1u);
  // New moons were not searched, so the results at hand cannot answer this filter and a wider run
  // is needed. Clearing the filters below widens once more, from two phases to no limit.
  service.togglePhaseFilter(P::newMoon);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  ASSERT_EQ(engine_.calls.size(), 2u);
  EXPECT_EQ(engine_.calls[1]->request.moonPhases,
            (std::set<common::MoonPhase>{common::MoonPhase::New, common::MoonPhase::Full}));
  service.clearPhaseFilters();
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  ASSERT_EQ(engine_.calls.size(), 3u);
  EXPECT_FALSE(engine_.calls[2]->request.moonPhases.has_value());

  service.clearSkySearch();
  service.startSkySearch("en", SkySearchTarget::sun, kFraming);
  service.toggleTimeFilter(F::night);
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  engine_.finish(3, {resultAt(utc(2026, 1, 2, 12), "Sun")});
  EXPECT_EQ(service.visibleSkySearchResults().size(), 1u) << "a Sun result is never hidden";
}

TEST_F(SkySearchServiceTest, TheAlignmentPageKeepsItsOwnYears) {
  SkySearchService service(environment());
  service.setSkySearchYears(2020, 2022);
  // The origin decides which pair of years the service works with. This run starts in the current
  // year in spite of the 2020 to 2022 chosen before, and setSkySearchYears() then changes the
  // alignment pair while this search is the current one.
  service.startSkySearch("en", SkySearchTarget::sun, kFraming, {.origin = SkySearchOrigin::alignPage});
  orvane::testing::runLoopFor(std::chrono::milliseconds(5));
  EXPECT_EQ(engine_.calls.at(0)->request.start, utc(2026, 1, 1)) << "the current year";
  service.setSkySearchYears(2030, 2031);
  EXPECT_EQ(service.alignStartYear(), 2030);
  EXPECT_EQ(service.startYear(), 2020) << "the viewfinder's years stay";
  const auto again = restart();
  EXPECT_EQ(again->startYear(), 2020);
  EXPECT_EQ(again->endYear(), 2022);
}

}  // namespace
}  // namespace orvane::home
