/*
 * Drives the alignment tab and its find and parameters panels against state shared by the whole
 * process: a test sets pins and state fields, acts through a tile, a button or a method, then
 * reads back tiles, hints, published hits and counters. Searches get their elevation from a port
 * that a test fills for its own scope, and their end is awaited by running the event loop until a
 * hook has fired or the tab is idle. A generation number in the shared state marks a search as
 * outdated once its inputs change. State and pins survive from test to test, so both are reset
 * around each one.
 */
#include "planning/alignment/ui/alignment_tab.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/alignment_parameters_panel.h"
#include "planning/alignment/ui/alignment_preview_painter.h"
#include "planning/alignment/ui/surface_height_row.h"
#include "common/widgets/controls/number_field.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kPin{46.0, 8.0};

// A plain at 0 m around the scene pin.
ElevationValueGrid plainAroundPin() {
  // 81 by 81 makes 6561 heights, the size of the vector below. The box reaches 0.5° of latitude
  // and 0.7° of longitude to either side; at 46° north a degree of longitude is about 0.69 as long
  // as one of latitude, so the box is nearly square on the ground.
  const int n = 81;
  return ElevationValueGrid(kPin.latitude - 0.5, kPin.longitude - 0.7, kPin.latitude + 0.5, kPin.longitude + 0.7, n, n,
                            std::vector<float>(n * n, 0.0f));
}

// A window with English messages, the finder's state fresh and the scene pin placed.
class AlignmentViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    alignmentState().preferencesLoaded = true;
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 220);
    // The pins are the process's: an applied hit of another test may have
    // moved the camera pin.
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneLabel().setValue(std::nullopt);
  }
  // Runs while the window still exists, since members are destroyed after TearDown. Tabs that are
  // still open therefore see the pins go, and only then is the state reset. The scene height is
  // cleared as well, because placeScenePin() sets one.
  void TearDown() override {
    map::cameraPinLocation().setValue(std::nullopt);
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    resetAlignmentStateForTesting();
  }
  // Sets the height last on purpose: work queued by the new location runs first and so cannot
  // replace the 300 set here.
  void placeScenePin() {
    map::scenePinLocation().setValue(kPin);
    map::sceneLabel().setValue("Tower");
    // After what the pin's move starts (a page shown earlier may follow the pin).
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    map::sceneHeight().setValue(300.0);
  }
  // Call this after placing the pins that the tab should find when it is built. The window owns
  // the tab as its parent; no layout is involved, so the size is copied by hand.
  AlignmentTab* showTab() {
    auto* tab = new AlignmentTab(nullptr, &window_);
    tab->resize(window_.size());
    window_.show();
    return tab;
  }
  // The result refers into the given vector. With a temporary from headerTiles() it is good only
  // until the end of the full expression, so callers that keep a tile copy it with auto. An
  // unknown key throws, which ends the test as failed instead of returning a wrong tile.
  static const AlignmentHeaderTile& tile(const std::vector<AlignmentHeaderTile>& tiles, const char* key) {
    for (const auto& t : tiles) {
      if (t.key == key) return t;
    }
    throw std::out_of_range(key);
  }
  void grab(QWidget* view, const QString& name) {
    QCoreApplication::processEvents();  // rebuilt rows are shown by a queued call
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget window_;
};

TEST_F(AlignmentViewsTest, WithoutAScenePinTheTilesAskForATarget) {
  AlignmentTab* tab = showTab();
  const auto tiles = tab->headerTiles();
  ASSERT_EQ(tiles.size(), 4u);
  // The position counts here as well as the key: the page test reads the target tile by index 0.
  EXPECT_EQ(tiles[0].key, "ephemeris.alignment.target");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.target").value, "—");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.target").hint, "tap to pick");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.find").value, "Spots");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.find").hint, "Planning time");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").value, "—");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.search").value, "—");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.search").hint, "pick target");
  grab(&window_, "alignment_tab_empty");
  ASSERT_EQ(tab->tileRow()->tileViews().size(), 4u);
  // More than 20 pixels shows that the row was laid out and has not collapsed. The width is
  // printed with a failure to help explain a wrong height.
  EXPECT_GT(tab->tileRow()->height(), 20) << tab->tileRow()->geometry().width();
  EXPECT_TRUE(tab->tileRow()->tileViews()[0]->isVisible());
}

TEST_F(AlignmentViewsTest, TheTabTakesTheScenePinAndShowsTheBodyAndLimits) {
  placeScenePin();
  alignmentState().event = AlignEvent::sunset;
  // A position of -1 reads as "1 radius above" in the hint, and the limit of 6.4 set next is shown
  // in whole degrees, as ≤6°.
  alignmentState().position = -1.0;
  alignmentState().maxElevation = 6.4;
  AlignmentTab* tab = showTab();
  EXPECT_TRUE(targetIsScenePin());
  auto tiles = tab->headerTiles();
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.target").value, "Tower");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.target").hint, "tap to change");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").value, "Sunset");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").hint, "1 radius above · ≤6°");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.search").value, "Ready");

  // The track event shows the track's own limit.
  alignmentState().event = AlignEvent::track;
  // maxElevation still holds 6.4, so a hint ending in ≤45° can only come from the track's own
  // limit.
  alignmentState().trackMaxElevation = 45;
  user_data::Track track;
  track.title = "Flight 12";
  alignmentState().track = track;
  // The tiles are worked out from the shared state on each call, so a fresh call is enough to see
  // the change.
  tiles = tab->headerTiles();
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").value, "Flight 12");
  // Four characters are the sign, two digits and the degree sign; what the hint says before them
  // is left open.
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").hint.right(4), "≤45°");

  // Dates mode: the windows and the camera.
  alignmentState().mode = AlignMode::byCamera;
  alignmentState().event = AlignEvent::skyRise;
  alignmentState().skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, std::nullopt};
  tiles = tab->headerTiles();
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.find").value, "Dates");
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.find").hint, "from a camera");
  // The tile names the kind of body and not the object, so the star Vega gives "Stars". The two ±
  // values in the hint are the default windows, as this test sets none.
  EXPECT_EQ(tile(tiles, "ephemeris.alignment.body").value, "Stars");
  EXPECT_TRUE(tile(tiles, "ephemeris.alignment.body").hint.contains("±0.5°"));
  EXPECT_TRUE(tile(tiles, "ephemeris.alignment.body").hint.contains("±1°"));
}

TEST_F(AlignmentViewsTest, ADatesSearchOfTheSkySearchShowsAsRunning) {
  placeScenePin();
  alignmentState().mode = AlignMode::byCamera;
  alignmentState().datesTarget = AlignDatesBody::moon;
  // Declared before the fill and so destroyed after it: the port's callback holds a reference to
  // this flag.
  bool running = true;
  testing::ScopedPortFill fill(alignmentServicesPort, [&](AlignmentServicesPort& port) {
    port.datesSearchRunning = [&] { return running; };
    port.datesSearchProgress = [] { return 0.4; };
  });
  AlignmentTab* tab = showTab();
  auto search = tile(tab->headerTiles(), "ephemeris.alignment.search");
  EXPECT_EQ(search.value, "Running…");
  EXPECT_EQ(search.hint, "tap to stop");
  // The port's fraction is passed on unchanged, so an exact comparison holds.
  EXPECT_EQ(search.progress, 0.4);
  // The tile asks the port again on each call, so turning the flag off is enough to bring "Ready"
  // back. The tab itself has started no search here.
  running = false;
  EXPECT_EQ(tile(tab->headerTiles(), "ephemeris.alignment.search").value, "Ready");
}

TEST_F(AlignmentViewsTest, ASpotSearchPublishesItsHitsAndATapClearsThem) {
  placeScenePin();
  alignmentState().event = AlignEvent::sunrise;
  // A fixed date keeps the result independent of the day the test runs. It lies close to the
  // equinox, when the Sun rises nearly due east.
  alignmentState().searchDate = base::DateTime::utc(2026, 3, 21, 12);
  testing::ScopedPortFill fill(alignmentServicesPort, [](AlignmentServicesPort& port) {
    port.tilesToDownload = {};  // every tile on this machine
    port.loadElevationGrid = [](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      co_return plainAroundPin();
    };
  });
  AlignmentTab* tab = showTab();
  int finished = 0;
  // The hook belongs to the process and this lambda refers to a local, so the hook is emptied
  // again once the search has ended.
  alignmentSearchFinishedHookForTesting() = [&] { ++finished; };
  tile(tab->headerTiles(), "ephemeris.alignment.search").tap();
  // The tap marks the tab as running before it returns; the event loop has not turned yet.
  EXPECT_TRUE(tab->isRunning());
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 1; }));
  alignmentSearchFinishedHookForTesting() = {};
  ASSERT_TRUE(alignmentState().resultCount);
  EXPECT_GT(*alignmentState().resultCount, 0);
  // The count behind the tile and the list handed to the overlay are two separate values that must
  // agree. After the clearing below, the first is nullopt and the second an empty list, not null.
  EXPECT_EQ(alignmentOverlayState().publishedHits.value()->size(), static_cast<std::size_t>(*alignmentState().resultCount));
  const auto search = tile(tab->headerTiles(), "ephemeris.alignment.search");
  EXPECT_TRUE(search.value.endsWith(" spots"));
  EXPECT_EQ(search.hint, "tap to clear");
  // Brings the tile views up to date at once, ahead of the snapshot and the checks on the views.
  tab->rebuild();
  grab(&window_, "alignment_tab_hits");
  ASSERT_EQ(tab->tileRow()->tileViews().size(), 4u);
  EXPECT_TRUE(tab->tileRow()->tileViews()[3]->isVisible());
  EXPECT_GT(tab->tileRow()->tileViews()[3]->width(), 20);
  EXPECT_GT(tab->tileRow()->height(), 20);
  // The copied tile dates from when results were present, so its tap clears them instead of
  // starting another search.
  search.tap();
  EXPECT_EQ(alignmentState().resultCount, std::nullopt);
  EXPECT_TRUE(alignmentOverlayState().publishedHits.value()->empty());
  EXPECT_EQ(tile(tab->headerTiles(), "ephemeris.alignment.search").value, "Ready");
}

TEST_F(AlignmentViewsTest, ARestartRunsASearchThatHadResultsAgainAndLeavesAnIdleTabIdle) {
  placeScenePin();
  alignmentState().event = AlignEvent::sunrise;
  alignmentState().searchDate = base::DateTime::utc(2026, 3, 21, 12);
  // Counts the grids asked for, which tells a real rerun from a mere reset of the results.
  int loads = 0;
  testing::ScopedPortFill fill(alignmentServicesPort, [&](AlignmentServicesPort& port) {
    port.tilesToDownload = {};
    port.loadElevationGrid = [&](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      ++loads;
      co_return plainAroundPin();
    };
  });
  AlignmentTab* tab = showTab();
  // Nothing searched yet: the restart only invalidates.
  const auto idleGeneration = alignmentState().generation;
  restartAlignmentSearch();
  // The generation goes up by one even when there is nothing to run again, so a caller need not
  // ask first whether a search is active.
  EXPECT_EQ(alignmentState().generation, idleGeneration + 1);
  EXPECT_FALSE(tab->isRunning());
  EXPECT_EQ(loads, 0);

  int finished = 0;
  alignmentSearchFinishedHookForTesting() = [&] { ++finished; };
  tab->runAlignmentSearchAction();
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 1; }));
  ASSERT_TRUE(alignmentState().resultCount);
  const auto generation = alignmentState().generation;
  // With results present, the restart raises the generation, drops the count and starts a new
  // search, all before it returns. The three checks that follow run before the event loop turns,
  // so they see exactly this moment.
  restartAlignmentSearch();
  EXPECT_EQ(alignmentState().generation, generation + 1);
  EXPECT_EQ(alignmentState().resultCount, std::nullopt);
  EXPECT_TRUE(tab->isRunning());
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 2; }));
  alignmentSearchFinishedHookForTesting() = {};
  // One load for each search: the restart fetches the grid anew and does not reuse the first one.
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(alignmentState().resultCount);
}

TEST_F(AlignmentViewsTest, ASearchOvertakenByAGenerationChangePublishesNothing) {
  placeScenePin();
  alignmentState().event = AlignEvent::sunrise;
  alignmentState().searchDate = base::DateTime::utc(2026, 3, 21, 12);
  testing::ScopedPortFill fill(alignmentServicesPort, [](AlignmentServicesPort& port) {
    port.tilesToDownload = {};
    port.loadElevationGrid = [](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      // The surface height changes while the grid loads.
      setAlignmentSearchSurfaceHeight(5);
      co_return plainAroundPin();
    };
  });
  AlignmentTab* tab = showTab();
  int finished = 0;
  alignmentSearchFinishedHookForTesting() = [&] { ++finished; };
  tab->runAlignmentSearchAction();
  // The finished hook fires for an overtaken search too, so the wait ends although no result
  // comes.
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 1; }));
  alignmentSearchFinishedHookForTesting() = {};
  EXPECT_EQ(alignmentState().resultCount, std::nullopt);
  EXPECT_TRUE(alignmentOverlayState().publishedHits.value()->empty());
  EXPECT_FALSE(tab->isRunning());
}

// Grids handed out by the elevation port of the download test.
int elevationLoads = 0;

TEST_F(AlignmentViewsTest, ALargeDownloadIsAskedForOnceAndACancelLoadsNothing) {
  placeScenePin();
  alignmentState().event = AlignEvent::sunrise;
  alignmentState().searchDate = base::DateTime::utc(2026, 3, 21, 12);
  // The counter lives outside the test and would keep its value if the test were repeated in the
  // same process.
  elevationLoads = 0;
  testing::ScopedPortFill fill(alignmentServicesPort, [](AlignmentServicesPort& port) {
    // Three names here are what makes the prompt speak of 3 elevation tiles.
    port.tilesToDownload = [](common::GeoPoint, double) -> QCoro::Task<std::vector<std::string>> {
      co_return std::vector<std::string>{"N46E008", "N45E008", "N46E007"};
    };
    port.loadElevationGrid = [](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      ++elevationLoads;
      co_return plainAroundPin();
    };
  });
  // The prompt is a dialog of the root navigator.
  platform::ui::ManualAnimationClock clock;
  auto* navigator = new platform::ui::Navigator(&window_);
  navigator->resize(window_.size());
  auto* page = new QWidget;
  navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "home"}));
  // Placed inside the route's page and not directly in the window as in showTab(), so that the tab
  // has a navigator on which to show its dialog.
  auto* tab = new AlignmentTab(nullptr, page);
  tab->resize(window_.size());
  window_.show();
  // Transitions under the manual clock move on when it is settled, so the waits below settle it on
  // each pass as well.
  clock.settle();
  int finished = 0;
  alignmentSearchFinishedHookForTesting() = [&] { ++finished; };
  // Waits until the prompt is visible, checks its text and clicks the named button. It returns
  // false when no prompt appears and leaves the assertion to the caller, because the ASSERT macros
  // cannot be used in a function that returns a value.
  const auto answerPrompt = [&](const char* button) {
    QWidget* prompt = nullptr;
    const bool shown = testing::runLoopUntil([&] {
      clock.settle();
      prompt = window_.findChild<QWidget*>("elevationDownloadPrompt");
      return prompt != nullptr && prompt->isVisible();
    });
    if (!shown) return false;
    EXPECT_TRUE(prompt->findChild<QLabel*>("dialogBody")->text().contains("needs 3 elevation tiles"));
    prompt->findChild<QPushButton*>(button)->click();
    clock.settle();
    // Delivers the closed dialog's deferred delete right away. Otherwise a later lookup by object
    // name could still find the old prompt and take it for a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  };

  // Makes more room for the dialog than the fixture's 420 by 220. The navigator is sized by hand,
  // so it has to follow the window.
  window_.resize(520, 360);
  navigator->resize(window_.size());
  tab->runAlignmentSearchAction();
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock.settle();
    return window_.findChild<QWidget*>("elevationDownloadPrompt") != nullptr;
  }));
  grab(&window_, "alignment_elevation_download_prompt");
  ASSERT_TRUE(answerPrompt("no"));
  // A refusal ends the search in the normal way: the hook fires, no grid is requested and the tab
  // is idle again, ready for the next run.
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 1; }));
  EXPECT_EQ(elevationLoads, 0);
  EXPECT_FALSE(tab->isRunning());

  // A refusal is not remembered, so the second search has to ask again.
  tab->runAlignmentSearchAction();
  ASSERT_TRUE(answerPrompt("yes"));
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 2; }));
  EXPECT_EQ(elevationLoads, 1);

  // The same tiles, once allowed, are not asked for again in this run.
  tab->runAlignmentSearchAction();
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished == 3; }));
  // The count goes from 0 after the refusal to 1 after the consent and 2 now. The consent is
  // remembered for the tiles, while the grid itself is loaded once more.
  EXPECT_EQ(elevationLoads, 2);
  EXPECT_EQ(window_.findChild<QWidget*>("elevationDownloadPrompt"), nullptr);
  alignmentSearchFinishedHookForTesting() = {};
  // The navigator ends its routes, and with them the push still waiting on the home page.
  delete navigator;
  // Runs what the navigator's end has queued while the fixture's window still exists.
  platform::drainMicrotasks();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AlignmentViewsTest, MissingElevationEndsTheSearchWithoutHits) {
  placeScenePin();
  alignmentState().event = AlignEvent::moonrise;
  AlignmentTab* tab = showTab();  // the port is empty: no elevation source
  int finished = 0;
  alignmentSearchFinishedHookForTesting() = [&] { ++finished; };
  tab->runAlignmentSearchAction();
  // Waits for the tab to become idle and not for the hook, so this test makes no claim about the
  // hook when there is no elevation. A search that ends at once satisfies the wait on its first
  // check.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !tab->isRunning(); }));
  alignmentSearchFinishedHookForTesting() = {};
  EXPECT_EQ(alignmentState().resultCount, std::nullopt);
}

TEST_F(AlignmentViewsTest, RemovingTheScenePinClearsTheTarget) {
  placeScenePin();
  // The tab ties the target to the pin, so one has to exist before the pin is removed. Its pointer
  // is not needed, as the window owns it.
  showTab();
  ASSERT_TRUE(alignmentState().targetName);
  // The target is cleared within this call: the check below comes before any queued work has run.
  map::scenePinLocation().setValue(std::nullopt);
  EXPECT_EQ(alignmentState().targetName, std::nullopt);
  // Lets the work queued by the removal finish before a pin appears again, so the two changes do
  // not mix.
  platform::drainMicrotasks();
  // A moved pin takes the target along.
  map::scenePinLocation().setValue(common::GeoPoint{46.1, 8.1});
  EXPECT_TRUE(targetIsScenePin());
}

TEST_F(AlignmentViewsTest, ParametersPanelHintsAndPreviewFollowTheChoices) {
  placeScenePin();
  int chooserOpened = 0;
  AlignmentParametersInputs inputs;
  inputs.framing = AlignFraming::bottom;
  AlignmentParametersActions actions;
  // The real setter is handed in, so a choice made in the panel reaches the shared state that is
  // checked further down.
  actions.setEvent = setAlignmentEvent;
  actions.chooseSkyObject = [&](std::function<void(std::optional<SkyObjectEntry>)> done) {
    ++chooserOpened;
    done(std::nullopt);  // dismissed
  };
  auto* panel = new AlignmentParametersPanel(inputs, actions, &window_);
  window_.resize(420, 360);
  panel->resize(window_.size());
  window_.show();
  // Only the framing was set above, so the 6° limit in this text is the default of the inputs.
  EXPECT_EQ(panel->hintText(),
            "The target is framed disk one radius above the subject, and only while it sits at or below 6° above the "
            "horizon.");
  // The card's diagram frames the Sun one radius over the landmark top, under the 6° arc.
  EXPECT_EQ(panel->preview()->diagram().discOffset, alignFramingInfo(AlignFraming::bottom).offset);
  EXPECT_TRUE(panel->preview()->diagram().limitApplies);
  EXPECT_EQ(panel->preview()->diagram().altitudeLimit, 6);
  // A search for spots has no azimuth and altitude windows, so the optional is empty. The dates
  // test below expects it filled.
  EXPECT_FALSE(panel->preview()->diagram().tolerances);
  grab(&window_, "alignment_parameters_spots");

  // Choosing a sky event opens the object chooser at once. Dismissing it does not undo the event:
  // the sky rise stays chosen, only without an object.
  panel->chooseEvent(AlignEvent::skyRise);
  EXPECT_EQ(chooserOpened, 1);
  EXPECT_EQ(alignmentState().event, AlignEvent::skyRise);
  EXPECT_EQ(alignmentState().skyObject, std::nullopt);
  // With a target named but no sky object chosen, readiness stands at 1.
  EXPECT_EQ(alignmentReadiness("Scene Pin"), 1);
  // A sky event frames on the target's top, whatever framing is kept.
  EXPECT_EQ(panel->preview()->diagram().discOffset, 0.0);
  EXPECT_EQ(panel->preview()->diagram().target, AlignmentTarget::sky);
  EXPECT_TRUE(panel->hintText().contains("on the target's top"));
}

TEST_F(AlignmentViewsTest, ParametersPanelInDatesModeNamesTheDerivedBody) {
  AlignmentParametersInputs inputs;
  inputs.mode = AlignMode::byCamera;
  inputs.datesBody = AlignDatesBody::stars;
  // A window of 0 is written as "0°" without a sign, while 0.25 becomes "±0.25°"; the expected
  // text covers both forms.
  inputs.azWindow = 0;
  inputs.elWindow = 0.25;
  // Empty actions are enough, since this test reads the panel and makes no choice in it.
  auto* panel = new AlignmentParametersPanel(inputs, {}, &window_);
  window_.resize(420, 360);
  panel->resize(window_.size());
  window_.show();
  EXPECT_EQ(panel->hintText(),
            "Find the dates when the Stars sits within 0° in azimuth and ±0.25° in altitude of the target's top, as "
            "seen from the camera.");
  // The card's diagram draws the derived body inside the tolerance frame.
  const auto& diagram = panel->preview()->diagram();
  // In dates mode the body comes from datesBody and not from the event: stars are drawn as a sky
  // target, framed on the target's top with an offset of 0.
  EXPECT_EQ(diagram.target, AlignmentTarget::sky);
  EXPECT_EQ(diagram.tolerances, (map::AlignmentTolerances{0, 0.25}));
  EXPECT_EQ(diagram.discOffset, 0.0);
  grab(&window_, "alignment_parameters_dates");
}

TEST_F(AlignmentViewsTest, MaximumAltitudeOfNinetyUsesTheAnyAltitudeHint) {
  AlignmentParametersInputs inputs;
  inputs.event = AlignEvent::moonrise;
  // 90° is the zenith, so such a limit excludes nothing: the hint names no number and the diagram
  // applies no limit. Both are ready once the panel is built, without showing the window.
  inputs.maxElevation = 90;
  auto* panel = new AlignmentParametersPanel(inputs, {}, &window_);
  EXPECT_TRUE(panel->hintText().endsWith("at any elevation above the horizon."));
  EXPECT_FALSE(panel->preview()->diagram().limitApplies);
  EXPECT_EQ(panel->preview()->diagram().target, AlignmentTarget::moon);
}

TEST_F(AlignmentViewsTest, FindPanelSwitchClearsHitsAndSurfaceHeightBumpsTheGeneration) {
  placeScenePin();
  // A single default hit is enough to make the published list non-empty, so that the switch of
  // mode below has something to clear.
  publishAlignmentHits({AlignmentHit{}}, kPin, "Sun", {}, AlignmentTarget::sun, std::nullopt);
  auto* panel = buildAlignmentFindPanel({}, {}, &window_);
  window_.resize(420, 520);
  panel->resize(window_.size());
  window_.show();
  EXPECT_FALSE(panel->presets().empty());
  // The entry for picking a date comes last, after the presets that carry a day of their own.
  EXPECT_TRUE(panel->presets().back().pick);
  grab(&window_, "alignment_find_spots");
  QTest::mouseClick(panel->modeButton(AlignMode::byCamera), Qt::LeftButton);
  EXPECT_EQ(alignmentState().mode, AlignMode::byCamera);
  EXPECT_TRUE(alignmentOverlayState().publishedHits.value()->empty());
  // No camera pin: the sources start with the known camera spots.
  EXPECT_EQ(panel->listRows().size(), 3u);
  grab(&window_, "alignment_find_dates");
  // Read before the return to date mode. The single step expected at the end therefore also shows
  // that neither the switch back nor the two clicks raise the generation, only the typed height.
  const auto generation = alignmentState().generation;
  panel->selectMode(AlignMode::byDate);
  QLineEdit* surface = panel->surfaceHeightRow()->field()->input();
  // A second tap opens the field for typing.
  common::testing::click(surface, surface->rect().center());
  common::testing::click(surface, surface->rect().center());
  // With the old text selected, the digit replaces it instead of being added to it. One key gives
  // one change and so one step of the generation.
  surface->selectAll();
  common::testing::typeText(surface, "4");
  EXPECT_EQ(alignmentState().searchSurfaceHeight, 4);
  EXPECT_EQ(alignmentState().generation, generation + 1);
}

TEST_F(AlignmentViewsTest, FindPanelListsMarkTheChosenDayAndOfferThePinOnlyWhenPlaced) {
  placeScenePin();
  auto* panel = buildAlignmentFindPanel({}, {}, &window_);
  // The choice is kept in the shared state and not in the panel, so the panel built next must mark
  // the same day.
  panel->choosePreset(2);  // tomorrow
  delete panel;
  panel = buildAlignmentFindPanel({}, {}, &window_);
  const std::vector<QAbstractButton*> rows = panel->listRows();
  ASSERT_EQ(rows.size(), panel->presets().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // listRows() hands out plain buttons; the cast relies on the rows of the date list being pick
    // rows.
    const auto* row = static_cast<AlignmentPickRow*>(rows[i]);
    // Every preset on the chosen day is marked, whatever its label.
    const auto& preset = panel->presets()[i];
    // The pick entry is sorted out first, because its icon does not depend on a date. The others
    // compare by date and not by index, so two presets falling on one day are both marked.
    const QString expected = preset.pick                                ? QStringLiteral("date_range")
                             : preset.date == panel->presets()[2].date ? QStringLiteral("radio_button_checked")
                                                                        : QStringLiteral("radio_button_unchecked");
    EXPECT_EQ(row->content().icon, expected) << i;
  }
  // Without a camera pin there are three sources and the landmark spot leads; with one there are
  // four and the pin comes first.
  const struct {
    std::optional<common::GeoPoint> cameraPin;
    std::size_t rows;
  } cases[] = {{std::nullopt, 3}, {common::GeoPoint{46.05, 7.9}, 4}};
  for (const auto& entry : cases) {
    map::cameraPinLocation().setValue(entry.cameraPin);
    // Starts empty in each round, so a pick from the first case cannot satisfy the second.
    std::optional<AlignCameraSource> picked;
    auto* sources = buildAlignmentFindPanel([&](AlignCameraSource source) { picked = source; }, {}, &window_);
    sources->selectMode(AlignMode::byCamera);
    const std::vector<QAbstractButton*> sourceRows = sources->listRows();
    ASSERT_EQ(sourceRows.size(), entry.rows);
    QTest::mouseClick(sourceRows.front(), Qt::LeftButton);
    EXPECT_EQ(picked, entry.cameraPin ? AlignCameraSource::cameraPin : AlignCameraSource::landmarkSpot);
    // The panel's callback refers to the local above, so the panel has to go before the round
    // ends.
    delete sources;
  }
  map::cameraPinLocation().setValue(std::nullopt);
}

TEST_F(AlignmentViewsTest, ChoosingAPresetSetsTheDateAndLabel) {
  int closed = 0;
  auto* panel = buildAlignmentFindPanel({}, [&] { ++closed; }, &window_);
  // Starts from the other mode, so that the date mode found below must come from the preset.
  alignmentState().mode = AlignMode::byCamera;
  panel->choosePreset(2);  // tomorrow
  EXPECT_EQ(alignmentState().mode, AlignMode::byDate);
  EXPECT_EQ(alignmentState().searchDateLabel, "Tomorrow");
  ASSERT_TRUE(alignmentState().searchDate);
  // Choosing a preset also asks for the panel to be closed, exactly once.
  EXPECT_EQ(closed, 1);
}


TEST_F(AlignmentViewsTest, ALookoutExitTakesTheCameraPinUnlessItIsStale) {
  placeScenePin();
  map::cameraPinLocation().setValue(common::GeoPoint{46.05, 7.9});
  AlignmentTab* tab = showTab();
  // Times are in microseconds, so the 6'000'000 added below is 6 s. Fixed values keep the test
  // independent of the real clock.
  const std::int64_t t0 = 1'000'000'000'000;
  alignmentState().pendingLookoutExit = std::pair{AlignLookoutExit::dismissed, t0};
  tab->resumeLookoutExit(t0 + 6'000'000);  // recorded 6 s earlier: dropped
  EXPECT_EQ(alignmentState().pendingLookoutExit, std::nullopt);
  EXPECT_EQ(alignmentState().cameraLabel, std::nullopt);
  // With the tab open, recording an exit takes effect within the call: the label and the camera
  // point are set without a call of resumeLookoutExit().
  recordAlignmentLookoutExit(AlignLookoutExit::dismissed, t0);
  EXPECT_EQ(alignmentState().cameraLabel, "Lookouts");
  EXPECT_EQ(alignmentState().cameraPoint, (common::GeoPoint{46.05, 7.9}));
  // The camera pin moved away forgets the camera spot.
  map::cameraPinLocation().setValue(common::GeoPoint{46.2, 7.9});
  EXPECT_EQ(alignmentState().cameraLabel, std::nullopt);
  map::cameraPinLocation().setValue(std::nullopt);
}

TEST_F(AlignmentViewsTest, ChoosingAHiddenTrackShowsItAndAVisibleOneChangesNothing) {
  std::vector<std::string> shown;
  testing::ScopedPortFill fill(alignmentServicesPort, [&](AlignmentServicesPort& port) {
    // Only records the ids it is given, so the list shows which choices asked for a track to be
    // made visible.
    port.showTrack = [&](const std::string& id) { shown.push_back(id); };
  });
  for (const bool visible : {false, true}) {
    // Clears the track chosen in the first round, so that the second cannot pass on what the first
    // left behind.
    resetAlignmentStateForTesting();
    user_data::Track track;
    track.id = visible ? "seen" : "hidden";
    track.title = "Evening flight";
    track.visible = visible;
    // The chooser passed in answers at once with this round's track, so the choice is complete
    // when chooseEvent() returns.
    auto* panel = buildAlignmentParametersPanel(
        {}, [track](std::function<void(std::optional<user_data::Track>)> done) { done(track); }, {}, &window_);
    panel->chooseEvent(AlignEvent::track);
    ASSERT_TRUE(alignmentState().track);
    EXPECT_EQ(alignmentState().track->id, track.id);
    delete panel;
  }
  // Both tracks were chosen, yet only the hidden one's id went to the port.
  EXPECT_EQ(shown, std::vector<std::string>{"hidden"});
}

}  // namespace
}  // namespace orvane::planning
