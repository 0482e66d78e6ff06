// The transits page's selection: the source variants of a transit, the paths
// published for the map, the planning time following the corridor, common
// windows and the app-wide hooks.
#include <gtest/gtest.h>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transits_page.h"
#include "common/context/planning_context.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {
namespace {

// Drives the transits page by writing straight into its fields and calling its methods, then
// checks both the page and the app-wide state it publishes for the map. Selecting a transit or
// opening a common window fills the page's variants, moves the planning time, raises the selected
// flag and publishes a path set. Clearing runs the other way through a hook that remembers which
// page owns the selection. Because that state outlives a page, the fixture resets it before and
// after each test. The fixed transit time serves as the reference from which twins and tolerances
// are measured.
const base::DateTime kTransitTime = base::DateTime::utc(2024, 5, 1, 13);

// Every entry gets the same ISS elements whatever its name, so the name alone, with or without a
// "(TLE)" or "(OEM)" suffix, tells the page which source and station it is looking at.
StationEntry entryNamed(const std::string& name, double sizeKm = 0.109) {
  return {.name = name, .elements = parseTle(testing::kIssTle), .fetchedAt = kTransitTime, .sizeKm = sizeKm};
}

// Only the name, target and time are set; the remaining fields keep their defaults, so tests built
// on this must not depend on a duration, an angle or a position.
StationTransitPrediction transitOf(const std::string& name, const base::DateTime& time,
                                   TransitTarget target = TransitTarget::moon) {
  StationTransitPrediction prediction;
  prediction.name = name;
  prediction.target = target;
  prediction.time = time;
  return prediction;
}

// A square corridor of ±0.5° around a point.
TransitMapGeometry squareAround(double latitude, double longitude) {
  // The corners run around the square without repeating the first one, and the centre line goes
  // west to east at the given latitude. For (40, 20) the square spans latitudes 39.5 to 40.5 and
  // longitudes 19.5 to 20.5. Nothing wraps at the poles or at 180°, so keep the point well away
  // from both.
  TransitMapGeometry geometry;
  geometry.outline = std::vector<LatLngPair>{{latitude - 0.5, longitude - 0.5},
                                             {latitude - 0.5, longitude + 0.5},
                                             {latitude + 0.5, longitude + 0.5},
                                             {latitude + 0.5, longitude - 0.5}};
  geometry.centreLine = std::vector<LatLngPair>{{latitude, longitude - 0.5}, {latitude, longitude + 0.5}};
  return geometry;
}

// Gives each test a fresh page at the planning place (10, 20), with an empty catalogue and default
// sources, so a test has to supply the station entries and transits it needs. The place found at
// the start is put back at the end, since the planning context is shared by the whole process.
class StationTransitSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the page is built, so the page cannot pick up a selection or paths
    // left by an earlier test.
    resetStationTransitAppStateForTesting();
    previousPlace = common::PlanningContext::instance().place().value();
    common::setPlanningLocation({10, 20});
    page = std::make_unique<StationTransitsPage>(SatelliteCatalogue(), StationTransitsPageSources{});
  }
  void TearDown() override {
    // The page goes first: whatever its destruction still writes into the shared state is then
    // wiped by the reset that follows.
    page.reset();
    resetStationTransitAppStateForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    common::PlanningContext::instance().place().setValue(previousPlace);
  }
  // Lists the sources in display order. It dereferences selectedVariants without a check, so call
  // it only while something is selected.
  std::vector<std::string> variantSources() const {
    std::vector<std::string> sources;
    for (const TransitVariant& variant : *page->selectedVariants) sources.push_back(variant.source);
    return sources;
  }

  std::unique_ptr<StationTransitsPage> page;
  std::optional<common::GeoPoint> previousPlace;
};

TEST_F(StationTransitSelectionTest, AnOemTransitWithItsTleTwinGivesTwoVariantsTleFirst) {
  page->useOem = true;
  page->stationEntries = {entryNamed("ISS (TLE)"), entryNamed("ISS (OEM)")};
  const StationTransitPrediction oem = transitOf("ISS (OEM)", kTransitTime);
  // The TLE twin lies 30 s after the OEM transit, inside the 120 s limit but far enough away to
  // show below which of the two times the planning clock took.
  page->transits = {transitOf("ISS (TLE)", kTransitTime.add(base::Duration::seconds(30))), oem};
  page->selectTransit(oem, (*page->stationEntries)[1]);
  ASSERT_TRUE(page->selectedVariants);
  EXPECT_EQ(variantSources(), (std::vector<std::string>{"TLE", "OEM"}));
  // The variants are ordered by source, not by which one was picked, so picking the OEM transit
  // has to move the index to 1.
  EXPECT_EQ(page->selectedVariantIndex, 1) << "the OEM transit that was picked is shown";
  EXPECT_TRUE(page->showingTransit);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            kTransitTime.millisecondsSinceEpoch());

  EXPECT_TRUE(stationTransitSelected().value());
  EXPECT_EQ(clearStationTransitSelection().owner, page.get());
  // Holding the shared pointer keeps this path set alive for the checks, even if the page
  // publishes another one meanwhile.
  const std::shared_ptr<const TransitPathSet> paths = stationTransitPaths().value();
  ASSERT_TRUE(paths);
  ASSERT_EQ(paths->entries.size(), 2u);
  EXPECT_EQ(paths->entries[0].source, "TLE");
  // The published base name has lost its "(OEM)" suffix; the source travels in its own field.
  EXPECT_EQ(paths->entries[1].baseName, "ISS");
  EXPECT_EQ(paths->windowDistanceKm, 80);
  EXPECT_FALSE(paths->window);

  // Within 120 s the twin is the other-source prediction; further away it is not.
  EXPECT_TRUE(page->counterpartWithin120s((*page->stationEntries)[1], oem));
  // One second beyond the limit is enough to lose the twin as the other-source prediction.
  page->transits = {transitOf("ISS (TLE)", kTransitTime.add(base::Duration::seconds(121))), oem};
  EXPECT_FALSE(page->counterpartWithin120s((*page->stationEntries)[1], oem));
  EXPECT_TRUE(page->findSourceCounterpart("ISS", "OEM", TransitTarget::moon, kTransitTime))
      << "but it is still the counterpart variant";

  // Clearing goes through the app-wide hook and not through the page, as code that does not know
  // the page would do it. The owner has to be dropped as well, or the hook would go on pointing at
  // a page that no longer has a selection.
  runClearStationTransitSelection();
  EXPECT_FALSE(page->showingTransit);
  EXPECT_FALSE(page->selectedVariants);
  EXPECT_FALSE(stationTransitSelected().value());
  EXPECT_FALSE(stationTransitPaths().value());
  EXPECT_EQ(clearStationTransitSelection().owner, nullptr);
}

TEST_F(StationTransitSelectionTest, WithoutOemDataOrWithOemOffThereIsOneVariant) {
  // The name carries no source suffix and useOem is left as the page starts with it, yet the
  // single variant is still labelled TLE.
  page->stationEntries = {entryNamed("ISS")};
  const StationTransitPrediction transit = transitOf("ISS", kTransitTime);
  page->transits = {transit};
  page->selectTransit(transit, page->stationEntries->front());
  EXPECT_EQ(variantSources(), std::vector<std::string>{"TLE"});

  // OEM on without a twin among the results: the other source's entry is
  // predicted at the transit's time.
  page->clearTransitSelection();
  page->useOem = true;
  page->stationEntries = {entryNamed("ISS (TLE)"), entryNamed("ISS (OEM)")};
  const StationTransitPrediction tle = transitOf("ISS (TLE)", kTransitTime);
  // Only the TLE transit is among the results, so the second variant cannot be found there and has
  // to be predicted from the OEM entry.
  page->transits = {tle};
  page->selectTransit(tle, page->stationEntries->front());
  EXPECT_EQ(variantSources(), (std::vector<std::string>{"TLE", "OEM"}));
  EXPECT_EQ(page->selectedVariantIndex, 0);
  EXPECT_EQ((*page->selectedVariants)[1].time.millisecondsSinceEpoch(), kTransitTime.millisecondsSinceEpoch());
}

TEST_F(StationTransitSelectionTest, EnteringTheCorridorSetsThePlanningTimeOncePerEntry) {
  page->stationEntries = {entryNamed("ISS")};
  page->selectedTarget = TransitTarget::moon;
  page->showingTransit = true;
  // The variant is built by hand because the test needs a corridor of known shape around (40, 20),
  // which a real prediction would not give.
  TransitVariant variant{.source = "TLE",
                         .entry = entryNamed("ISS"),
                         .elements = parseTle(testing::kIssTle),
                         .geometry = squareAround(40, 20),
                         .time = kTransitTime,
                         .prediction = transitOf("ISS", kTransitTime)};
  page->selectedVariants = std::vector<TransitVariant>{variant};
  common::PlanningContext& planning = common::PlanningContext::instance();
  const base::DateTime elsewhere = base::DateTime::utc(2030, 1, 1);

  page->checkObserverInsidePath();
  EXPECT_FALSE(page->observerInsidePath) << "the planning place (10, 20) lies outside";
  common::setPlanningLocation({40.1, 20.1});
  // The planning time is first moved years away, so that a jump to the transit cannot be mistaken
  // for a time that was already there.
  planning.applyPlanningTime(elsewhere);
  page->checkObserverInsidePath();
  EXPECT_TRUE(page->observerInsidePath);
  const std::int64_t followed = planning.currentPlanningTime().millisecondsSinceEpoch();
  // The check allows four minutes either way: the time has to follow the transit, not equal the
  // variant's time to the millisecond.
  EXPECT_LE(std::llabs(followed - kTransitTime.millisecondsSinceEpoch()), 240'000) << "moved to the transit";

  // A time the user sets while standing inside the corridor must survive the next check; only the
  // step from outside to inside moves it.
  planning.applyPlanningTime(elsewhere);
  page->checkObserverInsidePath();
  EXPECT_EQ(planning.currentPlanningTime().millisecondsSinceEpoch(), elsewhere.millisecondsSinceEpoch())
      << "staying inside does not move it again";

  // The check has to run once outside, or observerInsidePath would stay true and the next place
  // inside would not count as an entry.
  common::setPlanningLocation({10, 20});
  page->checkObserverInsidePath();
  common::setPlanningLocation({39.9, 19.9});
  page->checkObserverInsidePath();
  EXPECT_NE(planning.currentPlanningTime().millisecondsSinceEpoch(), elsewhere.millisecondsSinceEpoch())
      << "leaving and entering again does";
}

TEST_F(StationTransitSelectionTest, AWindowWhoseMemberVanishedOpensNothing) {
  CommonTransitWindow window;
  window.target = TransitTarget::sun;
  window.baseTime = kTransitTime;
  window.centreLatitude = 10;
  window.centreLongitude = 20;
  window.predictions = {transitOf("ISS", kTransitTime, TransitTarget::sun),
                        transitOf("CSS", kTransitTime, TransitTarget::sun)};
  // The element sets run parallel to the predictions: ISS first, CSS second.
  window.elementSets = {parseTle(testing::kIssTle), parseTle(testing::kCssTle)};
  // Only one of the two members is still among the entries. The whole window is refused then,
  // rather than opened with the ISS alone.
  page->stationEntries = {entryNamed("ISS")};
  page->openCommonWindow(window);
  EXPECT_FALSE(page->showingTransit);
  EXPECT_FALSE(stationTransitSelected().value());

  page->stationEntries = {entryNamed("ISS"),
                          {.name = "CSS", .elements = parseTle(testing::kCssTle), .fetchedAt = kTransitTime,
                           .sizeKm = 0.055}};
  page->openCommonWindow(window);
  // These are assertions because the lines below dereference the variants and the published paths.
  ASSERT_TRUE(page->showingTransit);
  ASSERT_TRUE(page->selectedWindow);
  EXPECT_EQ(page->selectedVariants->size(), 2u);
  ASSERT_TRUE(stationTransitPaths().value());
  EXPECT_TRUE(stationTransitPaths().value()->window);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            kTransitTime.millisecondsSinceEpoch());
}

TEST_F(StationTransitSelectionTest, ThePinnedCentreOutlivesThePageOnlyWhileItsSelectionStays) {
  transitSearchCentreState().transitSearchCentre = LatLngPair{10, 20};
  transitSearchCentreState().transitSearchCentrePinned = true;
  page->showingTransit = true;
  // The selected flag is what says the map still shows the transit; with it raised, disposing the
  // page leaves the pinned centre alone.
  stationTransitSelected().setValue(true);
  page->dispose();
  EXPECT_TRUE(transitSearchCentreState().transitSearchCentrePinned) << "still shown on the map";

  auto other = std::make_unique<StationTransitsPage>(SatelliteCatalogue(), StationTransitsPageSources{});
  other->showingTransit = true;
  // With the flag down, the request to keep the transit is the only thing left that can save the
  // pin.
  stationTransitSelected().setValue(false);
  transitSearchCentreState().keepStationTransitOnClose = true;
  other->dispose();
  EXPECT_TRUE(transitSearchCentreState().transitSearchCentrePinned) << "the side panel asked to keep it";
  EXPECT_FALSE(transitSearchCentreState().keepStationTransitOnClose) << "read once";

  // Now the flag is still down and the request has been used up, so disposing a page that shows a
  // transit releases the pin.
  auto last = std::make_unique<StationTransitsPage>(SatelliteCatalogue(), StationTransitsPageSources{});
  last->showingTransit = true;
  last->dispose();
  EXPECT_FALSE(transitSearchCentreState().transitSearchCentrePinned);
  EXPECT_FALSE(transitSearchCentreState().transitSearchCentreMapPoint);
}

TEST_F(StationTransitSelectionTest, TheMapsSelectionIsTakenOverFromItsPaths) {
  // The path set is published by hand, as if an earlier page had left it, and this page has been
  // given no station entries. All it restores must therefore come from the set.
  auto set = std::make_shared<TransitPathSet>();
  set->windowDistanceKm = 80;
  set->entries.push_back({.source = "OEM",
                          .elements = parseTle(testing::kIssTle),
                          .baseName = "ISS",
                          .sizeKm = 0.109,
                          .prediction = transitOf("ISS (OEM)", kTransitTime),
                          .geometry = squareAround(40, 20)});
  stationTransitPaths().setValue(set);
  stationTransitSelected().setValue(true);
  page->restoreMapSelection();
  EXPECT_TRUE(page->showingTransit);
  EXPECT_EQ(clearStationTransitSelection().owner, page.get());
  ASSERT_TRUE(page->selectedVariants);
  // The entry gets its full name back, suffix included, although the set's base name is just
  // "ISS".
  EXPECT_EQ(page->selectedVariants->front().entry.name, "ISS (OEM)");
  EXPECT_EQ(page->selectedTarget, TransitTarget::moon);
}

TEST_F(StationTransitSelectionTest, AWindowMembersPreviewShowsItsVariantInTheLayersPreview) {
  std::vector<int> previewed;
  // The exchange installs the test's hooks and hands back the former ones, which are put back at
  // the end because the new hook refers to a local vector.
  const std::optional<StationTransitLayerHooks> saved = stationTransitLayerPort.exchange(StationTransitLayerHooks{
      .stationTransitsMapHosted = true,
      .transitPreviewHook = [&previewed](const QWidget*, TransitPathSet set, int index) -> QCoro::Task<> {
        EXPECT_EQ(set.entries.size(), 2u);
        // A QCoro task starts running when it is called and this one never suspends, so the index
        // is recorded without a turn of the event loop.
        previewed.push_back(index);
        co_return;
      }});
  CommonTransitWindow window;
  window.target = TransitTarget::sun;
  window.baseTime = kTransitTime;
  window.centreLatitude = 10;
  window.centreLongitude = 20;
  window.predictions = {transitOf("ISS", kTransitTime, TransitTarget::sun),
                        transitOf("CSS", kTransitTime, TransitTarget::sun)};
  window.elementSets = {parseTle(testing::kIssTle), parseTle(testing::kCssTle)};
  page->stationEntries = {entryNamed("ISS"),
                          {.name = "CSS", .elements = parseTle(testing::kCssTle), .fetchedAt = kTransitTime,
                           .sizeKm = 0.055}};
  page->openCommonWindow(window);
  ASSERT_TRUE(page->showingTransit);
  page->selectWindowMember(1);
  EXPECT_EQ(page->selectedVariantIndex, 1) << "the CSS member's variant";
  // One recorded index also shows that opening the window did not ask for a preview by itself;
  // only choosing a member did.
  EXPECT_EQ(previewed, std::vector<int>{1});
  page->selectWindowMember(5);
  EXPECT_EQ(previewed.size(), 1u) << "no such member: nothing happens";
  stationTransitLayerPort.exchange(saved);
}

}  // namespace
}  // namespace orvane::aerospace
