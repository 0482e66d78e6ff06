/*
 * Drives the alignment tab through whole searches in an offscreen-style window and checks what it
 * publishes, logs, says and asks. A test writes the process-wide pin and alignment state, fills
 * the services port with coroutine fakes that record their arguments, presses the search action
 * and spins the event loop until the finished hook has counted one more ended run. Three fixtures
 * build on each other: spot search by date, date search from a camera pin, and the dialog for
 * missing elevation. Shared state outlives each test, so set-up resets it first and tear-down
 * clears the pins and hooks again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/net/connectivity.h"
#include "common/net/online_flag.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/core/align_sight_line.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/alignment/ui/subject_height_prompt.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kPin{46.0, 8.0};

// A plain `metres` high around `centre`; NaN for no terrain.
ElevationValueGrid plainAround(common::GeoPoint centre, float metres = 0.0f) {
  // 81 by 81 equal values over 1.0 degree of latitude and 1.4 of longitude. At 46 degrees north
  // that is about 111 km by 108 km, so the plain reaches some 55 km from the centre in each
  // direction.
  const int n = 81;
  return ElevationValueGrid(centre.latitude - 0.5, centre.longitude - 0.7, centre.latitude + 0.5,
                            centre.longitude + 0.7, n, n, std::vector<float>(n * n, metres));
}

// The Alignment tab in an English window, the scene pin placed, every
// elevation tile on this machine, and the grid loads recorded by radius.
class AlignmentDateRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because the alignment state is shared by the whole process; the lines
    // after it write on top of clean values.
    resetAlignmentStateForTesting();
    alignmentState().preferencesLoaded = true;
    alignmentState().event = AlignEvent::sunrise;
    alignmentState().searchDate = base::DateTime::utc(2026, 3, 21, 12);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 220);
    // Messages float in the window's overlay.
    overlay_ = new platform::ui::OverlayHost(&window_);
    overlay_->resize(window_.size());
    placeScenePin(kPin, 300.0);
    // The hook is the only signal the tests have that a search has ended. It counts instead of
    // setting a flag, so overlapping runs can be told apart.
    alignmentSearchFinishedHookForTesting() = [this] { ++finished_; };
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture does.
    alignmentSearchFinishedHookForTesting() = {};
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    map::sceneGroundElevation().setValue(std::nullopt);
    resetAlignmentStateForTesting();
  }
  static void placeScenePin(common::GeoPoint point, std::optional<double> height) {
    map::scenePinLocation().setValue(point);
    map::sceneLabel().setValue("Tower");
    // Microtasks and events set off by the new location run here, before the height is written, so
    // that work already queued for the move cannot land on top of it.
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    map::sceneHeight().setValue(height);
  }
  AlignmentTab* showTab() {
    auto* tab = new AlignmentTab(nullptr);
    overlay_->setContent(tab);
    window_.show();
    return tab;
  }
  // Runs a search from the search tile and waits for it to end.
  void runSearch(AlignmentTab* tab) {
    // The count is taken before the press, since a search that is refused early may already have
    // ended when the action returns.
    const int before = finished_;
    tab->runAlignmentSearchAction();
    ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ > before; }));
  }
  // Whether a message holding `fragment` was put up in the window.
  bool shows(const QString& fragment) const {
    // Looks at every card in the window, including those of earlier searches in the same test, so
    // callers need a fragment that only the expected message holds.
    for (const auto* toast : toasts()) {
      if (toast->text().contains(fragment)) return true;
    }
    return false;
  }
  // ToastCard declares no meta-object of its own, so it is told by its C++ type.
  std::vector<common::ToastCard*> toasts() const {
    std::vector<common::ToastCard*> found;
    for (QWidget* child : window_.findChildren<QWidget*>()) {
      if (auto* toast = dynamic_cast<common::ToastCard*>(child)) found.push_back(toast);
    }
    return found;
  }
  void grab(const QString& name) {
    // Animations move only when this clock is advanced; real waiting would leave the message
    // transparent.
    clock_->advance(std::chrono::milliseconds(400));  // the message has faded in
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // Fills the elevation port with `grid` for every load.
  testing::ScopedPortFill<AlignmentServicesPort> terrain(std::function<std::optional<ElevationValueGrid>()> grid) {
    // The caller has to keep the returned fill in a local for as long as a search may load,
    // because the port is filled only while it lives.
    return testing::ScopedPortFill<AlignmentServicesPort>(alignmentServicesPort, [this, grid](AlignmentServicesPort& p) {
      p.tilesToDownload = {};
      // The radius is noted before the grid is made, so a load that yields no terrain is counted
      // as well.
      p.loadElevationGrid = [this, grid](common::GeoPoint, double radius) -> QCoro::Task<std::optional<ElevationValueGrid>> {
        radii_.push_back(radius);
        co_return grid();
      };
    });
  }

  // Declared before the window, so it is built first and, unless reset, destroyed after the
  // widgets. It is optional so that a test can end it early, while its routes still exist.
  std::optional<platform::ui::ManualAnimationClock> clock_{std::in_place};
  QWidget window_;
  // Owned by the window through Qt parenting. Tests that delete it to make room for a navigator
  // also set it to null.
  platform::ui::OverlayHost* overlay_ = nullptr;
  int finished_ = 0;
  // One radius in metres for each load, in call order; its size doubles as the number of loads.
  std::vector<double> radii_;
};

TEST_F(AlignmentDateRunTest, ARunStoppedForANewerOnePublishesNothing) {
  platform::Completer<void> gate;
  int loads = 0;
  testing::ScopedPortFill<AlignmentServicesPort> fill(alignmentServicesPort, [&](AlignmentServicesPort& p) {
    p.tilesToDownload = {};
    p.loadElevationGrid = [&](common::GeoPoint, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
      // The first run's grid arrives only when the test opens the gate.
      if (++loads == 1) co_await gate;
      co_return plainAround(kPin);
    };
  });
  AlignmentTab* tab = showTab();
  tab->runAlignmentSearchAction();
  // Waits until the first run is really held at the gate; stopping it earlier would not exercise a
  // load that comes back late.
  ASSERT_TRUE(testing::runLoopUntil([&] { return loads == 1; }));
  EXPECT_TRUE(tab->isRunning());
  tab->rebuild();
  grab("alignment_run_running");
  tab->runAlignmentSearchAction();  // pressed again while running: nothing
  EXPECT_EQ(loads, 1);

  // Stopping frees the tab at once, although the first run's load is still pending. That is what
  // lets the second search start.
  tab->stopAlignmentSearch();
  EXPECT_FALSE(tab->isRunning());
  runSearch(tab);
  ASSERT_TRUE(alignmentState().resultCount);
  const int newer = *alignmentState().resultCount;
  // Keeps the handle of the published list, not a copy of the hits, so the later comparison also
  // notices a list that was replaced by an equal one.
  const auto published = alignmentOverlayState().publishedHits.value();
  EXPECT_GT(newer, 0);

  gate.complete();
  // The newer run brought the count to 1. The stopped run still reports its end once its load
  // returns, which makes 2; only then is it certain that it had its chance to publish.
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ == 2; }));
  EXPECT_EQ(alignmentState().resultCount, newer);
  EXPECT_EQ(alignmentOverlayState().publishedHits.value(), published);  // the same list, not republished
  EXPECT_FALSE(tab->isRunning());
}

TEST_F(AlignmentDateRunTest, ARunThatFindsHitsLogsItsStepsAndFramesTheMap) {
  auto fill = terrain([] { return plainAround(kPin); });
  testing::LogCapture log;
  AlignmentTab* tab = showTab();
  runSearch(tab);
  ASSERT_GT(alignmentState().resultCount.value_or(0), 0);
  // These are fragments, searched for one by one: the order of the lines is not checked, and text
  // that varies with the run is left out.
  for (const char* line : {"[align] downloading ", "[align] elevation loaded, running finder", "[align] finder done: ",
                           "[align] hits shown", "[align] map framed", "[align] auto-show pref read: disabled=true"}) {
    EXPECT_TRUE(log.contains(line)) << line;
  }
  // A 298.5 m rise over the eye is seen out to the 100 km cap.
  ASSERT_EQ(radii_.size(), 1u);
  // The reach is the rise over the eye divided by the tangent of 0.1 degree: 298.5 / 0.001745
  // gives about 171 km, which is cut to 100 km.
  EXPECT_EQ(radii_[0], 100'000);
  EXPECT_FALSE(tab->isRunning());
  // No map view shows the hits: the map moves onto the target at the zoom
  // that holds the farthest of them.
  double farthest = 0;
  for (const AlignmentHit& hit : *alignmentOverlayState().publishedHits.value()) farthest = std::max(farthest, hit.distance);
  const auto& move = map::homeMapCamera().pendingCameraMove();
  // The camera holds a move as pending while no map view is there to take it, so the test can read
  // target and zoom directly.
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, kPin);
  ASSERT_TRUE(move->zoom);
  // The expected zoom comes from the same helper and the farthest published hit, so this checks
  // which distance is framed, not the zoom formula.
  EXPECT_NEAR(*move->zoom, *zoomShowingDistance(kPin.latitude, farthest), 1e-9);
}

TEST_F(AlignmentDateRunTest, ARunWithoutResultSaysWhy) {
  // Each row pairs a target and its terrain with a fragment of the message the user should get and
  // the number of grid loads made on the way.
  const struct {
    const char* name;
    std::optional<double> sceneHeight;  // none: a remembered ground-level target
    std::function<std::optional<ElevationValueGrid>()> grid;
    common::GeoPoint pin;
    const char* message;
    std::size_t loads;
  } cases[] = {
      {"flat ground-level target", std::nullopt, [] { return plainAround(kPin, 420); }, kPin,
       "nearly flat terrain", 1},
      {"ground-level target without terrain", std::nullopt, [] { return std::optional<ElevationValueGrid>(); }, kPin,
       "Could not measure the terrain", 1},
      {"raised target where the Sun never lines up", 300.0, [] { return plainAround({86.0, 8.0}); }, {86.0, 8.0},
       "No Sun alignment on this date", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all rows, so loads of the previous row must not count for this one.
    radii_.clear();
    placeScenePin(c.pin, c.sceneHeight);
    // A missing height would open the height prompt. The pin stored as the peak point stands for
    // an earlier answer of ground level, so the run goes ahead without asking.
    if (!c.sceneHeight) alignmentState().peakPoint = c.pin;
    auto fill = terrain(c.grid);
    AlignmentTab* tab = showTab();
    runSearch(tab);
    // Messages of earlier rows may still be in the window; the three fragments differ, so an old
    // one cannot satisfy a later row.
    EXPECT_TRUE(shows(c.message));
    EXPECT_EQ(radii_.size(), c.loads);
    // Passes for a count that was never set as well as for a count of zero.
    EXPECT_EQ(alignmentState().resultCount.value_or(0), 0);
    EXPECT_FALSE(tab->isRunning());
    if (std::string(c.name) == "raised target where the Sun never lines up") grab("alignment_run_no_hits");
  }
}

TEST_F(AlignmentDateRunTest, ATerrainThatCouldNotBeMeasuredStaysSaidAndItsRetryRunsTheSearchAgain) {
  placeScenePin(kPin, std::nullopt);
  alignmentState().peakPoint = kPin;
  // Every load fails here, the retried one too: the test is about the second attempt being made,
  // not about it succeeding.
  auto fill = terrain([] { return std::optional<ElevationValueGrid>(); });
  AlignmentTab* tab = showTab();
  runSearch(tab);
  ASSERT_EQ(radii_.size(), 1u);
  // Past the 4 s of an ordinary message the failure is still there to act on.
  clock_->advance(std::chrono::milliseconds(6000));
  QCoreApplication::processEvents();
  common::ToastCard* shown = nullptr;
  for (common::ToastCard* toast : toasts()) {
    // Visibility matters as well as the text, since a card that has timed out could still be a
    // child of the window.
    if (toast->isVisible() && toast->text().contains("Could not measure the terrain")) shown = toast;
  }
  ASSERT_NE(shown, nullptr);
  // The action is a label, not a button, so it has no click() and needs a real mouse event below.
  auto* retry = qobject_cast<QLabel*>(shown->actionButton());
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->text(), "Retry");
  grab("alignment_run_terrain_retry");
  const int before = finished_;
  QTest::mouseClick(retry, Qt::LeftButton);
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ > before; }));
  EXPECT_EQ(radii_.size(), 2u) << "the retry measured the terrain again";
}

TEST_F(AlignmentDateRunTest, ASkyEventWithoutItsObjectAsksForTheBody) {
  auto fill = terrain([] { return plainAround(kPin); });
  AlignmentTab* tab = showTab();
  alignmentState().event = AlignEvent::skyRise;
  // Called directly and checked without running the event loop: the refusal has to be on screen by
  // the time the action returns, before any terrain is asked for.
  tab->runAlignmentSearchAction();
  EXPECT_TRUE(shows("Pick a body first"));
  EXPECT_TRUE(radii_.empty());
}

TEST_F(AlignmentDateRunTest, WithoutAHeightTheUserIsAskedForOne) {
  placeScenePin(kPin, std::nullopt);
  auto fill = terrain([] { return plainAround(kPin); });
  // The dialog is a route of the root navigator, the window's only content.
  delete overlay_;
  overlay_ = nullptr;
  // The prompt needs a navigator to be pushed on, so this test replaces the overlay with one and
  // hands it to the tab.
  auto* navigator = new platform::ui::Navigator(&window_);
  navigator->resize(520, 360);
  auto* tab = new AlignmentTab(nullptr, navigator);
  tab->resize(520, 360);
  window_.resize(520, 360);
  window_.show();
  clock_->settle();
  // Waits for the prompt, fills in a height if one is given and presses the named button. It
  // returns false when no prompt appears, which the callers assert on.
  const auto answer = [&](const char* button, std::optional<double> metres) {
    QWidget* dialog = nullptr;
    const bool shown = testing::runLoopUntil([&] {
      // Settled on each poll, because the route's entrance runs on the manual clock and would
      // otherwise never finish.
      clock_->settle();
      dialog = window_.findChild<QWidget*>("subjectHeightPrompt");
      return dialog != nullptr && dialog->isVisible();
    });
    if (!shown) return false;
    // The object name is what tells the type here, so that name must stay reserved for the height
    // prompt.
    auto* prompt = static_cast<SubjectHeightPrompt*>(dialog);
    if (metres) prompt->controller().setText(QString::number(*metres));
    dialog->findChild<QPushButton*>(button)->click();
    clock_->settle();
    // Deletes the closed prompt now. Otherwise the next call could find the old dialog by its name
    // and answer that one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  };

  tab->runAlignmentSearchAction();
  ASSERT_TRUE(answer("subjectHeightCancel", std::nullopt));  // dismissed: no run
  // A dismissed prompt still counts as an ended search, so the counts below go on from 1.
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ == 1; }));
  EXPECT_TRUE(radii_.empty());
  EXPECT_EQ(map::sceneHeight().value(), std::nullopt);

  tab->runAlignmentSearchAction();
  grab("alignment_run_height_dialog");
  ASSERT_TRUE(answer("subjectHeightSet", 120.0));
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ == 2; }));
  // The typed height is stored on the scene pin itself, not just used for this run.
  EXPECT_EQ(map::sceneHeight().value(), 120.0);
  EXPECT_GT(alignmentState().resultCount.value_or(0), 0);

  // An answer of 0: the target is remembered as ground level, and only its
  // surroundings are measured (a plain: no run).
  placeScenePin(kPin, std::nullopt);
  // Drops the loads of the 120 m run, so that the list below holds this answer's loads only.
  radii_.clear();
  tab->runAlignmentSearchAction();
  ASSERT_TRUE(answer("subjectHeightTerrain", 0.0));
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ == 3; }));
  ASSERT_TRUE(alignmentState().peakPoint);
  // Exactly one load of 15 km: the surroundings turn out flat, so the wider load for the search
  // itself never follows.
  EXPECT_EQ(radii_, std::vector<double>{15'000});
  // The window's routes end without the manual clock.
  clock_.reset();
}

TEST_F(AlignmentDateRunTest, ARaisedTargetHighOverItsTerrainWidensTheArea) {
  // A 50 m tower whose ground the user set 400 m over the terrain's plain.
  placeScenePin(kPin, 50.0);
  map::sceneGroundElevation().setValue(400.0);
  auto fill = terrain([] { return plainAround(kPin); });
  testing::LogCapture log;
  AlignmentTab* tab = showTab();
  runSearch(tab);
  // The first load trusts the tower's own height: 50 m less the 1.5 m eye gives 48.5 m, or about
  // 27.8 km at 0.1 degree. That grid shows ground at 0 m where the user set 400 m, so the top is
  // 450 m over the terrain; the same angle would reach some 258 km, and the second load is made at
  // the 100 km cap.
  ASSERT_EQ(radii_.size(), 2u);
  EXPECT_NEAR(radii_[0], 48.5 / std::tan(0.1 * M_PI / 180), 1e-6);
  EXPECT_EQ(radii_[1], 100'000);
  EXPECT_TRUE(log.contains("(rise 450 m over the DEM)"));
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The date search from the camera pin, with known grounds at both pins and
// the sky search recorded.
class AlignmentDateSearchTest : public AlignmentDateRunTest {
 protected:
  void SetUp() override {
    // The base has to run first: it resets the alignment state, which would wipe the mode and the
    // body set below.
    AlignmentDateRunTest::SetUp();
    alignmentState().mode = AlignMode::byCamera;
    alignmentState().datesTarget = AlignDatesBody::moon;
    map::sceneGroundElevation().setValue(1000.0);
    map::cameraPinLocation().setValue(kCamera);
    map::setCameraGroundElevation(400.0);
  }
  void TearDown() override {
    map::cameraPinLocation().setValue(std::nullopt);
    map::setCameraGroundElevation(std::nullopt);
    // The base goes last, after this fixture's own camera state is cleared.
    AlignmentDateRunTest::TearDown();
  }
  // One recorded start of the sky search. All four numbers are degrees: the centre of the window,
  // then half its width and half its height.
  struct Started {
    AlignDatesBody body;
    double azimuth, altitude, halfWidth, halfHeight;
  };
  testing::ScopedPortFill<AlignmentServicesPort> sky(std::optional<double> horizon) {
    return testing::ScopedPortFill<AlignmentServicesPort>(alignmentServicesPort, [this, horizon](AlignmentServicesPort& p) {
      p.datesSearchRunning = {};
      p.loadElevationGrid = {};  // no terrain: the pins' grounds only
      // Only records the request. No sky search runs, so the tests judge the window that was asked
      // for and not any dates.
      p.startDatesSearch = [this](AlignDatesBody body, common::GeoPoint, double az, double alt, double w, double h) {
        started_.push_back({body, az, alt, w, h});
      };
      // Answers with the same horizon whatever the direction, so each case controls it alone; an
      // empty value means that none is known.
      p.terrainHorizonToward = [horizon](common::GeoPoint, double, double, double) -> QCoro::Task<std::optional<double>> {
        co_return horizon;
      };
    });
  }
  // The sight line's apparent elevation of the 300 m tower's top.
  static double towerElevation() {
    // 1300 is the tower's ground of 1000 m plus its 300 m. Seen from just above 400 m over 5.6 km,
    // the top stands roughly 9 degrees high.
    return alignSightLine(kCamera, 400 + map::cameraEyeElevation(), kPin, 1300).elevation;
  }

  static constexpr common::GeoPoint kCamera{45.95, 8.0};  // 5.6 km south of the tower
  std::vector<Started> started_;
};

TEST_F(AlignmentDateSearchTest, TheWindowLosesItsPartBelowTheHorizon) {
  const double e = towerElevation();
  // The window spans the elevation plus and minus its half-height. With the horizon at e - 0.5 and
  // a half-height of 1, the part from e - 0.5 to e + 1 is left: centre e + 0.25, half-height 0.75.
  // A horizon at e + 1 just touches the top, leaves nothing, and no search is started.
  const struct {
    const char* name;
    std::optional<double> horizon;
    double elWindow;
    std::optional<AltitudeWindow> window;  // none: no search
  } cases[] = {
      {"no horizon known", std::nullopt, 1.0, AltitudeWindow{e, 1.0}},
      {"a low horizon", e - 3, 1.0, AltitudeWindow{e, 1.0}},
      {"the horizon cuts the window", e - 0.5, 1.0, AltitudeWindow{e + 0.25, 0.75}},
      {"a window of 0 counts as 0.05", std::nullopt, 0.0, AltitudeWindow{e, 0.05}},
      {"the horizon over the window", e + 1, 1.0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts are counted per case, and a case without a search relies on the list being empty.
    started_.clear();
    alignmentState().elWindowDeg = c.elWindow;
    auto fill = sky(c.horizon);
    runSearch(showTab());
    if (!c.window) {
      EXPECT_TRUE(started_.empty());
      EXPECT_TRUE(shows("would sit behind the terrain here"));
      continue;
    }
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].body, AlignDatesBody::moon);
    // The azimuth is the bearing from the camera to the target, not the reverse.
    EXPECT_NEAR(started_[0].azimuth, common::vincentyBearing(kCamera, kPin), 1e-9);
    EXPECT_NEAR(started_[0].altitude, c.window->altitude, 1e-9);
    EXPECT_NEAR(started_[0].halfHeight, c.window->halfHeight, 1e-9);
    // The width is not touched by the elevation setting or by the horizon; clipping changes the
    // vertical part only.
    EXPECT_EQ(started_[0].halfWidth, 0.5);
  }
  // The search also moves the app's shared place to the camera pin.
  EXPECT_EQ(common::context::PlanningContext::instance().place().value(), kCamera);
}

TEST_F(AlignmentDateSearchTest, ASearchThatCannotStartSaysWhy) {
  auto fill = sky(std::nullopt);
  alignmentState().datesTarget = AlignDatesBody::comets;
  runSearch(showTab());
  EXPECT_TRUE(shows("No bright comets are listed right now"));

  // The Moon is put back so that the camera pin is the only thing lacking in the second search.
  alignmentState().datesTarget = AlignDatesBody::moon;
  map::cameraPinLocation().setValue(std::nullopt);
  runSearch(showTab());
  EXPECT_TRUE(shows("Choose where the camera stands first"));
}

// Where neither pin nor terrain gives a ground, the dialog names the tiles
// that could not be had, offers Retry while the network is reachable and
// leads to the offline setup.
class AlignmentMissingElevationTest : public AlignmentDateSearchTest {
 protected:
  void SetUp() override {
    AlignmentDateSearchTest::SetUp();
    // The previous test is kept for tear-down. The new one reads the member on each call, so a
    // test can change the network state halfway.
    previousOfflineTest_ = common::setDeviceOfflineTest([this] { return offline_; });
    common::refreshOnlineFlag();
    // Takes back both grounds the base fixture set, so that neither pin has a height of its own to
    // fall back on.
    map::setCameraGroundElevation(std::nullopt);
    map::sceneGroundElevation().setValue(std::nullopt);
    // The dialog is a route of the root navigator, the window's only content.
    delete overlay_;
    overlay_ = nullptr;
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(520, 420);
    tab_ = new AlignmentTab(nullptr, navigator_);
    tab_->resize(520, 420);
    window_.resize(520, 420);
    window_.show();
    clock_->settle();
  }
  void TearDown() override {
    // The installed test captures this fixture. It is swapped out before the flag is refreshed, so
    // that the refresh already asks the restored one.
    common::setDeviceOfflineTest(std::move(previousOfflineTest_));
    common::refreshOnlineFlag();
    // The window's routes end without the manual clock.
    clock_.reset();
    AlignmentDateSearchTest::TearDown();
  }
  void setOffline(bool offline) {
    offline_ = offline;
    // The flag does not follow the member by itself; the refresh makes it ask again and tells an
    // open dialog.
    common::refreshOnlineFlag();
  }
  // The elevation source: no terrain until `terrainBack`, the tile under a
  // point named by its whole degrees, the retry and the offline setup recorded.
  testing::ScopedPortFill<AlignmentServicesPort> elevation() {
    return testing::ScopedPortFill<AlignmentServicesPort>(alignmentServicesPort, [this](AlignmentServicesPort& p) {
      p.datesSearchRunning = {};
      p.terrainHorizonToward = {};
      p.startDatesSearch = [this](AlignDatesBody body, common::GeoPoint, double az, double alt, double w, double h) {
        started_.push_back({body, az, alt, w, h});
      };
      p.loadElevationGrid = [this](common::GeoPoint centre, double) -> QCoro::Task<std::optional<ElevationValueGrid>> {
        ++loads_;
        // Read at load time, so flipping the member between two searches is enough to bring the
        // terrain back.
        if (!terrainBack_) co_return std::nullopt;
        // The plain is laid around the point asked for, so camera and target each get a ground of
        // 500 m.
        co_return plainAround(centre, 500);
      };
      p.tilesToDownload = [](common::GeoPoint point, double radius) -> QCoro::Task<std::vector<std::string>> {
        // The spot search asks for its whole area before loading it: nothing
        // to ask the user about.
        if (radius > 0) co_return std::vector<std::string>{};
        // Rounds down to whole degrees: latitude 45.95 and longitude 8.0 give N45E008. The fixed
        // prefixes suit northern points with a one-digit eastern longitude, as both pins are.
        co_return std::vector<std::string>{"N" + std::to_string(static_cast<int>(std::floor(point.latitude))) + "E00" +
                                           std::to_string(static_cast<int>(std::floor(point.longitude)))};
      };
      p.forgetFailedElevationDownloads = [this] { ++retriesAllowed_; };
      // Keeps only which widget the setup was opened from; nothing is opened.
      p.openOfflineSetup = [this](const QWidget* context) { offlineSetupFrom_ = context; };
    });
  }
  // The dialog once shown, else null.
  QWidget* dialog() {
    QWidget* shown = nullptr;
    testing::runLoopUntil([&] {
      clock_->settle();
      shown = window_.findChild<QWidget*>("elevationMissingDialog");
      return shown != nullptr && shown->isVisible();
    });
    // Checked again after the loop, because the wait may have run out with a dialog found but not
    // yet visible.
    return shown != nullptr && shown->isVisible() ? shown : nullptr;
  }
  void press(QWidget* dialog, const char* button) {
    // Treat the dialog and its children as gone once this returns: the click may close it, and the
    // deferred delete is carried out two lines below.
    dialog->findChild<QPushButton*>(button)->click();
    clock_->settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  bool offline_ = false;
  bool terrainBack_ = false;
  int loads_ = 0;
  // Counts how often failed downloads were forgotten, which is the sign of an explicit retry.
  int retriesAllowed_ = 0;
  const QWidget* offlineSetupFrom_ = nullptr;
  platform::ui::Navigator* navigator_ = nullptr;
  AlignmentTab* tab_ = nullptr;
  std::function<bool()> previousOfflineTest_;
};

TEST_F(AlignmentMissingElevationTest, TheDialogNamesTheMissingTilesOfTheGroundlessPoints) {
  // A tile is named for each pin without a ground, the camera's first. A ground the user has set
  // takes its pin off the list, and the label turns to the singular for one tile.
  const struct {
    const char* name;
    std::optional<double> cameraGround, sceneGround;
    const char* tiles;
  } cases[] = {
      {"both grounds missing", std::nullopt, std::nullopt, "Missing elevation tiles: N45E008, N46E008"},
      {"the camera's ground known", 400.0, std::nullopt, "Missing elevation tile: N46E008"},
      {"the target's ground known", std::nullopt, 1000.0, "Missing elevation tile: N45E008"},
  };
  auto fill = elevation();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    map::setCameraGroundElevation(c.cameraGround);
    map::sceneGroundElevation().setValue(c.sceneGround);
    // The search counts as ended while its dialog is still open, so this returns before the dialog
    // is answered.
    runSearch(tab_);
    QWidget* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->findChild<QLabel*>("dialogBody")->text().startsWith(
        "No elevation data between the camera and the target"));
    EXPECT_EQ(shown->findChild<QLabel*>("missingTiles")->text(), c.tiles);
    press(shown, "close");
    // The next case looks its dialog up by the same name, so the old one has to be gone first.
    ASSERT_TRUE(testing::runLoopUntil([&] { return window_.findChild<QWidget*>("elevationMissingDialog") == nullptr; }));
  }
  // Checked after all cases: closing the dialog neither starts a search, nor retries, nor opens
  // the setup.
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(retriesAllowed_, 0);
  EXPECT_EQ(offlineSetupFrom_, nullptr);
}

TEST_F(AlignmentMissingElevationTest, RetryWaitsForTheNetworkAndRunsTheSearchAgain) {
  auto fill = elevation();
  setOffline(true);
  runSearch(tab_);
  QWidget* shown = dialog();
  ASSERT_NE(shown, nullptr);
  auto* retry = shown->findChild<QPushButton*>("retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_FALSE(retry->isEnabled()) << "no Retry while the tiles cannot be downloaded";
  // Asks whether the note would show if the dialog does, so the answer does not hang on the state
  // of the window around it.
  EXPECT_TRUE(shown->findChild<QLabel*>("networkNote")->isVisibleTo(shown));
  grab("alignment_dates_missing_elevation_offline");

  setOffline(false);  // the connection comes back while the dialog is shown
  // The same button is looked at again, without a new search: the open dialog itself follows the
  // network.
  EXPECT_TRUE(retry->isEnabled());
  EXPECT_FALSE(shown->findChild<QLabel*>("networkNote")->isVisibleTo(shown));
  grab("alignment_dates_missing_elevation_online");

  // Set before the press, since the retry loads the terrain at once.
  terrainBack_ = true;
  const int before = finished_;
  const int loadsBefore = loads_;
  press(shown, "retry");
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ > before; }));
  EXPECT_EQ(retriesAllowed_, 1) << "an explicit retry asks the network at once";
  EXPECT_GT(loads_, loadsBefore);
  // Exactly one start: the first search ended at the dialog and never got as far as the sky
  // search.
  ASSERT_EQ(started_.size(), 1u) << "the search ran with the terrain's grounds";
  EXPECT_EQ(started_[0].body, AlignDatesBody::moon);
  EXPECT_EQ(window_.findChild<QWidget*>("elevationMissingDialog"), nullptr);
}

TEST_F(AlignmentMissingElevationTest, TheSpotSearchWithoutTerrainAroundTheTargetNamesItsTileAndRetries) {
  // The base fixture chose the search by camera; this turns to the spot search, for which only the
  // target's ground matters, so a single tile is named.
  alignmentState().mode = AlignMode::byDate;
  placeScenePin(kPin, 300.0);
  auto fill = elevation();
  runSearch(tab_);
  QWidget* shown = dialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->findChild<QLabel*>("dialogBody")->text().startsWith("No elevation data covering this target"));
  EXPECT_EQ(shown->findChild<QLabel*>("missingTiles")->text(), "Missing elevation tile: N46E008");
  EXPECT_EQ(alignmentState().resultCount.value_or(0), 0);
  grab("alignment_run_terrain_failed");

  terrainBack_ = true;
  const int before = finished_;
  press(shown, "retry");
  ASSERT_TRUE(testing::runLoopUntil([&] { return finished_ > before; }));
  EXPECT_EQ(retriesAllowed_, 1);
  // With the terrain back, the one press carries the search through to published results; the user
  // need not start it again.
  EXPECT_GT(alignmentState().resultCount.value_or(0), 0) << "the retried spot search found the alignments";
  EXPECT_EQ(window_.findChild<QWidget*>("elevationMissingDialog"), nullptr);
}

TEST_F(AlignmentMissingElevationTest, OfflineSetupIsOpenedFromTheTab) {
  auto fill = elevation();
  runSearch(tab_);
  QWidget* shown = dialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->findChild<QLabel*>("offlineSetupHint")->isVisibleTo(shown));
  press(shown, "offlineSetup");
  // The setup gets the tab as its context and not the dialog, which is closed by the same press.
  EXPECT_EQ(offlineSetupFrom_, tab_);
  EXPECT_TRUE(started_.empty());

  // Without an offline setup installed the dialog does not offer it.
  testing::ScopedPortFill<AlignmentServicesPort> without(alignmentServicesPort,
                                                         [](AlignmentServicesPort& p) { p.openOfflineSetup = {}; });
  // The second fill empties just the setup entry; the loader and the tile names of the first one
  // still apply, so the dialog appears again.
  runSearch(tab_);
  shown = dialog();
  ASSERT_NE(shown, nullptr);
  // The button and its hint are left out altogether, not merely hidden or disabled.
  EXPECT_EQ(shown->findChild<QPushButton*>("offlineSetup"), nullptr);
  EXPECT_EQ(shown->findChild<QLabel*>("offlineSetupHint"), nullptr);
  press(shown, "close");
}

}  // namespace
}  // namespace orvane::planning
