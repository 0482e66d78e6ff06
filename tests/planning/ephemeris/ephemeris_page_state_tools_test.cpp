/*
 * Drives the ephemeris page state directly, without its widget, and checks what it sends to the
 * panel callbacks, the shared slots and the preferences. The fixture resets the shared slots
 * around a test and builds the model on a recording panel. A test then acts through the model or
 * by setting a shared notifier, and reads the effects on both sides. Slots, preferences and the
 * frame scheduler are shared by the whole process, so state kept outside the fixture's reset is
 * put back by the test that changed it. Work put off to the next frame is run by pumping the
 * scheduler by hand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include "map/state/rocket_launch_view.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/ephemeris/ephemeris_map_overlay.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/core/value_notifier.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

// A panel that records what the page asks of it.
struct RecordingPanel {
  // The height the panel reports. Tests write it directly to stage a position, and setLevel
  // overwrites it.
  double level = 2;
  common::ScaleStepProfile profile{};
  // Profiles in the order they were set, each with its snap flag, so back() gives the latest pair.
  std::vector<std::pair<common::ScaleStepProfile, bool>> profiles;
  std::vector<double> levels;
  int rests = 0;
  int compacts = 0;
  std::vector<bool> results;
  std::map<std::string, double> restLevels;

  // The callbacks capture this recorder's address, so it must stay in place and outlive any model
  // built on the host. As a fixture member it does, because the models are locals of the test
  // bodies.
  EphemerisPanelHost host() {
    EphemerisPanelHost h;
    h.level = [this] { return level; };
    h.restorePanelRest = [this] { ++rests; };
    h.expandPanelCompact = [this] { ++compacts; };
    // Writing the level back makes the next level() call return what the page asked for. Nothing
    // is reported to the model, so a test that moves the panel also calls setPanelLevel.
    h.setLevel = [this](double l) {
      levels.push_back(l);
      level = l;
    };
    h.setResultsShown = [this](bool shown) { results.push_back(shown); };
    h.profile = [this] { return profile; };
    h.setProfile = [this](const common::ScaleStepProfile& p, bool snap) {
      profile = p;
      profiles.emplace_back(p, snap);
    };
    h.storeRestLevel = [this](const std::string& key, double l) { restLevels[key] = l; };
    return h;
  }
};

class EphemerisPageStateToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A starting model reads the slots and the stored tab, so leftovers from an earlier test would
    // change its first tool or tab.
    EphemerisSlots::instance().resetForTesting();
    platform::Preferences::instance().remove(EphemerisPageState::kTabIndexKey);
    // Taking the request drops one left pending, which could otherwise reach the next model.
    HomePanelRequests::instance().take();
  }
  void TearDown() override { EphemerisSlots::instance().resetForTesting(); }

  // The fixture's own address serves as the host key, so every model made here counts as the same
  // host and hostRoutes can be looked up with this. The caller owns the model, and destroying it
  // stands for leaving the page.
  std::unique_ptr<EphemerisPageState> start() {
    auto model = std::make_unique<EphemerisPageState>(panel.host());
    model->afterFirstFrame(this);
    return model;
  }

  RecordingPanel panel;
  int prefetches = 0;
  // The fill lasts as long as the fixture, and a test may add a second one for its own scope. The
  // hook also checks the span of 400 days on each call, so a wrong span fails whichever test
  // caused it.
  testing::ScopedPortFill<EphemerisPageHooks> hooks{ephemerisPageHooksPort, [this](EphemerisPageHooks& h) {
    h.prefetchEclipseFiles = [this](int days) {
      EXPECT_EQ(days, 400);
      ++prefetches;
    };
  }};
};

TEST_F(EphemerisPageStateToolsTest, TabChangesPublishStoreAndPrefetchOncePerPage) {
  auto model = start();
  std::vector<std::pair<int, bool>> moves;
  model->movePager = [&](int page, bool animated) { moves.emplace_back(page, animated); };
  int rebuilds = 0;
  auto h = model->revision().addListener([&] { ++rebuilds; });

  model->selectTab(0);  // the current tab: no rebuild, but the pager still jumps
  EXPECT_EQ(rebuilds, 0);
  ASSERT_EQ(moves.size(), 1u);
  // Tab 3 differs from the current tab 0, so the model's notifier and the shared slot both change,
  // and the pager is moved with animated set to false.
  model->selectTab(3);
  EXPECT_EQ(model->currentTab().value(), 3);
  EXPECT_EQ(EphemerisSlots::instance().tabIndex.value(), 3);
  EXPECT_EQ(moves.back(), std::make_pair(3, false));

  // Page 0 is reported twice with page 2 in between, yet the count ends at 1: coming back to a
  // page does not fetch its files again. The last page reported, 0, is the one left in the
  // preferences.
  model->onPageChanged(0);
  model->onPageChanged(2);
  model->onPageChanged(0);
  EXPECT_EQ(prefetches, 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(EphemerisPageState::kTabIndexKey), 0);

  // The old model goes before the new one starts, so two never share the host key. The record of
  // fetched pages goes with it: page 0 fetches again and the count becomes 2, although 0 was
  // already the stored tab.
  model.reset();
  auto next = start();
  next->onPageChanged(0);
  EXPECT_EQ(prefetches, 2);
}

TEST_F(EphemerisPageStateToolsTest, StoredTabIndexIsRestoredWhenInRange) {
  // Indexes 0 to 4 are valid. A stored value outside them falls back to tab 0 instead of the
  // nearest tab, so 5 gives 0 and not 4. This differs from section requests, which are clamped.
  const struct {
    std::int64_t stored;
    int tab;
  } cases[] = {{3, 3}, {4, 4}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    platform::Preferences::instance().setInt(EphemerisPageState::kTabIndexKey, c.stored);
    auto model = start();
    EXPECT_EQ(model->currentTab().value(), c.tab) << c.stored;
  }
}

TEST_F(EphemerisPageStateToolsTest, SectionRequestsRevealTabsAndHighlight) {
  auto model = start();
  // A tool is open first so that the test can tell a request that closes it from one that is
  // ignored.
  model->openEmbeddedTool(EmbedKind::shootTonight);
  ASSERT_EQ(model->currentTool(), EmbedKind::shootTonight);

  // Exposure keys are not for the page: nothing changes, not even the tool.
  model->revealSection({.featurePath = "ephemeris.exposure.iso", .tabIndex = 2});
  EXPECT_EQ(model->currentTool(), EmbedKind::shootTonight);
  EXPECT_EQ(model->currentTab().value(), 0);

  // A tab out of range is clamped; the tool closes.
  HomePanelRequests::instance().publish({.featurePath = "", .tabIndex = 7});
  EXPECT_EQ(model->currentTab().value(), 4);
  EXPECT_FALSE(model->currentTool());
  // The model has taken the request, so none is pending. The empty path still switched the tab but
  // left nothing highlighted.
  EXPECT_FALSE(HomePanelRequests::instance().pending());
  EXPECT_FALSE(model->highlightedSection().value());

  model->revealSection({.featurePath = "ephemeris.astro.meteors", .tabIndex = 0});
  EXPECT_EQ(model->highlightedSection().value(), "ephemeris.astro.meteors");
}

TEST_F(EphemerisPageStateToolsTest, HighlightLastsAfterTheLatestRequest) {
  auto model = start();
  model->revealSection({.featurePath = "ephemeris.astro.comets", .tabIndex = 0});
  // The second request arrives one second into the first highlight. If it did not restart the
  // countdown, the highlight would end about 1000 ms too soon, and the elapsed time below would
  // fall short of kHighlightMs by that much.
  QTest::qWait(1000);
  model->revealSection({.featurePath = "ephemeris.astro.comets", .tabIndex = 0});
  QElapsedTimer sinceLatest;
  sinceLatest.start();
  EXPECT_EQ(model->highlightedSection().value(), "ephemeris.astro.comets");
  // The 30 seconds are an upper limit. The wait returns as soon as the highlight clears, and the
  // test stops here if it does not.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !model->highlightedSection().value(); }, 30000));
  // Measured, not slept: a loaded machine may run the loop late, never early
  // (but for a coarse timer's 5 %).
  EXPECT_GE(sinceLatest.elapsed(), EphemerisPageState::kHighlightMs * 95 / 100) << "counted from the latest request";
}

TEST_F(EphemerisPageStateToolsTest, HeaderFollowsTheToolAndProfilesFollowWhatIsShown) {
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  EXPECT_FALSE(shared.headerShown.value());
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::tabs));

  // With restoreRest off, opening the tool asks the panel for its compact height, which the
  // recorder counts once.
  model->openEmbeddedTool(EmbedKind::tideSearch, {.restoreRest = false});
  EXPECT_TRUE(shared.headerShown.value());
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_tide_search"));
  EXPECT_EQ(shared.activeEmbedKind.value(), EmbedKind::tideSearch);
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::tallTool));
  EXPECT_TRUE(panel.profiles.back().second);
  EXPECT_EQ(panel.compacts, 1);

  // The second tool replaces the first without a close in between. The eclipse tool also raises a
  // flag among the overlay inputs, which the close below has to lower again.
  model->openEmbeddedTool(EmbedKind::eclipse);
  EXPECT_TRUE(planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen.value());
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::otherTool));

  // Closing through the shared slot takes the route of the header and not of the model. One call
  // has to clear the tool, the header with its title, the eclipse flag and the published kind
  // together.
  shared.runHeaderClose();
  EXPECT_FALSE(model->currentTool());
  EXPECT_FALSE(shared.headerShown.value());
  EXPECT_FALSE(shared.headerTitle.value());
  EXPECT_FALSE(planning::EclipseOverlayInputs::instance().ephemerisEclipseSectionOpen.value());
  EXPECT_FALSE(shared.activeEmbedKind.value());
}

TEST_F(EphemerisPageStateToolsTest, AlignmentResultsProfileDependsOnHits) {
  auto model = start();
  // Until a hit count is set, the profile has no stop at 1. With two hits, stop 1 joins the others
  // and becomes the default step.
  model->openEmbeddedTool(EmbedKind::alignmentResults);
  EXPECT_EQ(panel.profile.stops, (std::vector<double>{0, 2, 3, 4}));
  model->setAlignmentHitCount(2);
  EXPECT_EQ(panel.profile.stops, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(panel.profile.defaultStep, 1.0);
}

TEST_F(EphemerisPageStateToolsTest, ShootArgumentsAreKeptOnlyForShootTools) {
  auto model = start();
  const QDateTime start(QDate(2026, 12, 20), QTime(16, 0), Qt::UTC);
  // Both tools get the same full set of options, so any difference in the arguments comes from the
  // kind of tool.
  const EmbedOptions options{.weatherStart = start,
                             .shootStart = start,
                             .shootEnd = start.addSecs(3 * 86400),
                             .shootValue = 5,
                             .secondPreset = "sunset",
                             .dayCount = 4};
  model->openEmbeddedTool(EmbedKind::multiDay, options);
  // The duration is the end minus the start: 3 * 86400 seconds, or 259,200,000 ms.
  EXPECT_EQ(model->toolArguments().shootDurationMs, 3 * 86'400'000LL);
  EXPECT_EQ(model->toolArguments().startDay, QDate(2026, 12, 20));
  EXPECT_EQ(model->toolArguments().dayCount, 4);
  EXPECT_FALSE(model->toolArguments().weatherStart);
  model->openEmbeddedTool(EmbedKind::weatherForecast, options);
  // The forecast keeps the weather start that the multi-day tool dropped. Its section becomes all
  // because the options name none, and the duration from the previous tool does not carry over.
  EXPECT_EQ(model->toolArguments().weatherStart, start);
  EXPECT_EQ(model->toolArguments().weatherSection, WeatherForecastInitialCategory::all);
  EXPECT_FALSE(model->toolArguments().shootDurationMs);
}

TEST_F(EphemerisPageStateToolsTest, TogglePanelLevelGoesLowOrHighAndRemembersTheRestKey) {
  auto model = start();
  model->showSkySearchResults(true);
  EXPECT_EQ(panel.results, std::vector<bool>{true});
  // The level is set on both sides, since the recorder does not tell the model about a move.
  panel.level = 3;
  model->setPanelLevel(3);
  // From level 3 the toggle goes down to 0. The new level is stored under the key of the sky
  // search results because that pane is showing.
  model->togglePanelLevel();
  EXPECT_EQ(panel.levels.back(), 0);
  EXPECT_EQ(panel.restLevels["PREF_SKY_SEARCH_RESULTS_REST"], 0);
  // A level of 0.0005 still counts as the bottom, so the toggle goes up to 4. A comparison with
  // exactly 0 would miss such a small remainder.
  model->setPanelLevel(0.0005);
  model->togglePanelLevel();
  EXPECT_EQ(panel.levels.back(), 4);
  EphemerisSlots::instance().runHeaderClose();
  EXPECT_FALSE(model->showsSkySearchResults());
  EXPECT_EQ(panel.results.back(), false);
}

TEST_F(EphemerisPageStateToolsTest, TrackPanoramaAndCardRequestsOpenTheirTools) {
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  // Setting the slot is enough to open the tool, and emptying it closes the tool again. The model
  // is not called directly.
  shared.trackEmbedId.setValue("track-7");
  EXPECT_EQ(model->currentTool(), EmbedKind::track);
  shared.trackEmbedId.setValue(std::nullopt);
  EXPECT_FALSE(model->currentTool());

  // The pointer is set but the function inside it is empty. The model opens the tool on the
  // pointer alone, and calling the function would throw.
  shared.panoramaPanelBuilder.setValue(std::make_shared<const std::function<QWidget*(QWidget*)>>());
  EXPECT_EQ(model->currentTool(), EmbedKind::panorama);
  shared.panoramaPanelBuilder.setValue(nullptr);
  EXPECT_FALSE(model->currentTool());

  shared.embedCardRequest.setValue(EphemerisEmbedCard::tideModel);
  EXPECT_EQ(model->currentTool(), EmbedKind::tideModel);
  // A card request is used up once handled, which leaves the slot empty for the next one.
  EXPECT_FALSE(shared.embedCardRequest.value());

  // A rocket request without a launch shown on the map does nothing; with
  // one it opens the launches on their tab.
  shared.embedCardRequest.setValue(EphemerisEmbedCard::rocketLaunch);
  EXPECT_EQ(model->currentTool(), EmbedKind::tideModel);
  EXPECT_EQ(model->currentTab().value(), 0);
  map::rocketLaunchShown().setValue(true);
  shared.embedCardRequest.setValue(EphemerisEmbedCard::rocketLaunch);
  EXPECT_EQ(model->currentTool(), EmbedKind::rocketLaunches);
  EXPECT_EQ(model->currentTab().value(), 3);
  // The fixture does not reset this flag, so the test lowers it again for those that follow.
  map::rocketLaunchShown().setValue(false);
}

TEST_F(EphemerisPageStateToolsTest, ClosingThePanoramaToolLeavesTheSimulationAfterTheNextFrame) {
  EphemerisSlots& shared = EphemerisSlots::instance();
  auto model = start();
  // What earlier closes left for the next frame runs first.
  platform::FrameScheduler::instance().pumpFrame();
  int leaves = 0;
  shared.leavePanorama = [&] { ++leaves; };
  shared.panoramaPanelBuilder.setValue(std::make_shared<const std::function<QWidget*(QWidget*)>>());
  ASSERT_EQ(model->currentTool(), EmbedKind::panorama);
  shared.runHeaderClose();
  EXPECT_FALSE(model->currentTool());
  // The close itself must not call leavePanorama. The call waits for the frame pumped next, which
  // brings the count to 1.
  EXPECT_EQ(leaves, 0);
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(leaves, 1);
  // Another tool's close leaves nothing.
  model->openTool(EmbedKind::eclipse);
  shared.runHeaderClose();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_EQ(leaves, 1);
  // The callback holds a reference to the local counter, so it has to be removed before the test
  // returns.
  shared.leavePanorama = nullptr;
  shared.panoramaPanelBuilder.setValue(nullptr);
}

TEST_F(EphemerisPageStateToolsTest, ListToolsOpenTheirCardWhenOneCanBeShown) {
  std::vector<EmbedKind> cards;
  // This hook answers true for any tool, meaning that a card was shown. For the eclipse tool the
  // page then opens nothing of its own.
  testing::ScopedPortFill<EphemerisPageHooks> withCards{ephemerisPageHooksPort, [&](EphemerisPageHooks& h) {
    h.showToolCard = [&](EmbedKind tool, bool) {
      cards.push_back(tool);
      return true;
    };
  }};
  auto model = start();
  model->openTool(EmbedKind::eclipse);
  EXPECT_EQ(cards, std::vector<EmbedKind>{EmbedKind::eclipse});
  EXPECT_FALSE(model->currentTool());
  // The cloud profile opens inside the page even though the hook would accept it, so a willing
  // hook alone does not send a tool to a card.
  model->openTool(EmbedKind::cloudProfile);
  EXPECT_EQ(model->currentTool(), EmbedKind::cloudProfile);
}

TEST_F(EphemerisPageStateToolsTest, MapOverlaysCloseOnlyTheirOwnTools) {
  auto model = start();
  model->openEmbeddedTool(EmbedKind::rocketLaunches);
  // The satellite overlay goes with the station transits and the rocket overlay with the launches.
  // An overlay that does not match the open tool leaves it alone.
  closeToolForMapOverlay(EphemerisMapOverlay::satellites);
  EXPECT_EQ(model->currentTool(), EmbedKind::rocketLaunches);
  closeToolForMapOverlay(EphemerisMapOverlay::rockets);
  EXPECT_FALSE(model->currentTool());
  EXPECT_FALSE(EphemerisSlots::instance().activeEmbedKind.value());
  model->openEmbeddedTool(EmbedKind::stationTransits);
  closeToolForMapOverlay(EphemerisMapOverlay::satellites);
  EXPECT_FALSE(model->currentTool());
}

TEST_F(EphemerisPageStateToolsTest, ANewPageRestoresTheToolLeftOpenExceptPanorama) {
  {
    // The inner scope destroys this page while its tool is open. Its route, header and alive flag
    // must go, but the tool to reopen has to survive in shared state for the next page.
    auto model = start();
    model->openEmbeddedTool(EmbedKind::cloudProfile);
    EXPECT_EQ(EphemerisSlots::instance().hostRoutes[this], 1);
  }
  EXPECT_FALSE(EphemerisSlots::instance().hostRoutes.contains(this));
  EXPECT_FALSE(EphemerisSlots::instance().pageAlive);
  EXPECT_FALSE(EphemerisSlots::instance().headerShown.value());
  auto next = start();
  EXPECT_EQ(next->currentTool(), EmbedKind::cloudProfile);
  EXPECT_TRUE(EphemerisSlots::instance().headerShown.value());
  EXPECT_TRUE(EphemerisSlots::instance().pageAlive);
  EXPECT_TRUE(EphemerisSlots::instance().reopenEphemerisTool);
}

// The application's sky search as the page sees it: a run number that moves
// with each new or cleared search, and whether it holds a search and results.
struct SkySearchStandIn {
  platform::ValueNotifier<int> run{0};
  // These two flags notify nobody. They must be set before run changes, because that change is
  // what makes the model look at them.
  bool active = false;
  bool results = false;

  void fill(EphemerisPageHooks& h) {
    h.skySearchHoldsResults = [this] { return results; };
    h.skySearchActive = [this] { return active; };
    h.skySearchRun = [this] { return run.value(); };
    h.skySearchChanges = &run;
  }
};

TEST_F(EphemerisPageStateToolsTest, SkySearchResultsShowAtStartAndWhenANewSearchStarts) {
  SkySearchStandIn search;
  // Both flags are raised before start(), since the model decides at its start whether to open on
  // the results.
  search.results = search.active = true;
  testing::ScopedPortFill<EphemerisPageHooks> withSearch{ephemerisPageHooksPort,
                                                         [&](EphemerisPageHooks& h) { search.fill(h); }};

  auto model = start();
  EXPECT_TRUE(model->showsSkySearchResults()) << "the page opens on the results the search holds";
  EphemerisSlots::instance().runHeaderClose();
  EXPECT_FALSE(model->showsSkySearchResults());
  // The run number is already 0, so this stands for the same search going on.
  search.run.setValue(0);
  EXPECT_FALSE(model->showsSkySearchResults()) << "a closed pane stays closed while the same search runs on";

  search.run.setValue(1);
  EXPECT_TRUE(model->showsSkySearchResults()) << "a new search shows its progress and results";
  EphemerisSlots::instance().runHeaderClose();
  // The flags drop before the run number moves to 2, so the model finds no search when it reacts.
  search.active = search.results = false;
  search.run.setValue(2);
  EXPECT_FALSE(model->showsSkySearchResults()) << "a cleared search opens nothing";
}

}  // namespace
}  // namespace orvane::planning
