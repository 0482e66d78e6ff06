/*
 * Runs whole tours against a small page and checks highlights, taps, scrolling, messages and the
 * overlay. A tour is a coroutine that takes its steps in turn: it runs the step's own action,
 * finds the control in the anchor registry, highlights it, and taps it when asked. Tests look
 * inside through the step's beforeAction and the pacing's wait, because the run and its highlight
 * are gone once the tour ends. The registry, rail, slider, pins and map controller are shared
 * state, so tests first set what they depend on.
 */
#include "home/tour/feature_tour_runner.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/markers/ports.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/imagery/home_map_provider.h"
#include "home/date_time/time_slider_state.h"
#include "home/rail/rail_collapsed.h"
#include "home/tour/feature_anchor_registry.h"
#include "home/tour/feature_tour.h"
#include "home/tour/feature_tour_steps.h"
#include "home/tour/ports.h"
#include "home/tour/ui/feature_tour_overlay.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using Waits = std::vector<long>;

// A home page with a menu button and a long list in a scroll area, in the
// window's overlay host; the tour waits no real time and records its waits.
class FeatureTourRunnerTest : public common::testing::MessengerViewTest {
 protected:
  // Row 35 has 35 rows of at least 40 pixels above it, 1400 in all, so in a window 500 high it can
  // be seen only after scrolling. The menu button gets an activator that counts taps; the row gets
  // none, so a step that tries to tap it fails.
  void SetUp() override {
    FeatureAnchorRegistry::instance().clearForTesting();
    auto* page = new common::testing::SizedPage({600, 500});
    auto* layout = new QVBoxLayout(page);
    menuButton = new QPushButton("Menu");
    layout->addWidget(menuButton);
    scroll = new QScrollArea;
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    for (int i = 0; i < 40; ++i) {
      auto* row = new QPushButton(QString("Row %1").arg(i));
      row->setMinimumHeight(40);
      rows->addWidget(row);
      if (i == 35) farRow = row;
    }
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    openMessengerWindow({600, 500}, page);
    registerFeatureAnchor("home.menu_button", menuButton, [this] { ++menuTaps; });
    registerFeatureAnchor("settings.units", farRow);
  }

  // The run is cancelled first, while the widgets it works on still exist; the base class finishes
  // last.
  void TearDown() override {
    cancelFeatureTour();
    FeatureAnchorRegistry::instance().clearForTesting();
    MessengerViewTest::TearDown();
  }

  // Each wait is recorded in milliseconds and then replaced by a delay of 0, so the tour still
  // hands control to the event loop. The captured this sits in the lambda object and not in the
  // coroutine's frame, so the pacing has to live until its last wait has finished.
  FeatureTourPacing pacing() {
    return {.wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
      waits.push_back(duration.count());
      auto pause = platform::delay(0ms);
      co_await pause;
    }};
  }

  static FeatureTourStep anchorStep(std::string id, bool activate = false, std::chrono::milliseconds delay = 0ms) {
    return {.anchorId = std::move(id), .activate = activate, .delay = delay};
  }

  // Null when no overlay is open. The cast is unchecked, so the object name must stay reserved for
  // this one class.
  FeatureTourOverlay* tourOverlay() const {
    return static_cast<FeatureTourOverlay*>(window->findChild<QWidget*>("featureTourOverlay"));
  }

  QString shownMessage() const { return messenger->current() ? messenger->current()->text() : QString(); }

  QPushButton* menuButton = nullptr;
  QPushButton* farRow = nullptr;
  QScrollArea* scroll = nullptr;
  int menuTaps = 0;
  Waits waits;
};

TEST_F(FeatureTourRunnerTest, HighlightsEachControlTapsTheIntermediateOnesAndEnds) {
  std::vector<bool> activeDuring;
  std::vector<std::optional<QRect>> highlights;
  const auto watch = featureTourRunning().addListener([&] { activeDuring.push_back(featureTourRunning().value()); });
  FeatureTourStep menu = anchorStep("home.menu_button", true, 450ms);
  FeatureTourStep last = anchorStep("settings.units");
  menu.beforeAction = [&]() -> QCoro::Task<> {
    highlights.push_back(currentFeatureTour()->highlight.value());
    EXPECT_NE(tourOverlay(), nullptr) << "the overlay covers the window";
    co_return;
  };
  // The steps are copied into the list here, so menu must have its action before this line.
  runTask(startFeatureTour(home, {menu, last}, pacing()));

  EXPECT_EQ(menuTaps, 1);
  EXPECT_EQ(activeDuring, (std::vector<bool>{true, false}));
  EXPECT_EQ(currentFeatureTour(), nullptr);
  // A deferred delete waits for the event loop; sending the event here makes the overlay's removal
  // visible to the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(tourOverlay(), nullptr) << "the overlay goes with the run";
  // The layer settles 250 ms. Menu: highlight 600 ms, then its delay. The far
  // row, not tapped: scrolled (320 + 80 ms), highlighted 3 s, no delay after.
  EXPECT_EQ(waits, (Waits{250, 600, 450, 320, 80, 3000}));
  EXPECT_EQ(shownMessage(), "") << "nothing failed";
}

TEST_F(FeatureTourRunnerTest, TheLastControlIsScrolledIntoView) {
  ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
  const QRect viewport(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
  // A row scrolled out of view still counts as visible in Qt, so it has a box, just one outside
  // the viewport.
  EXPECT_FALSE(viewport.contains(*featureAnchorRect("settings.units")));
  std::optional<QRect> highlighted;
  FeatureTourStep last = anchorStep("settings.units");
  runTask(startFeatureTour(home, {last}, {.wait = [&](std::chrono::milliseconds duration) -> QCoro::Task<> {
                                         // The 3000 ms wait is the last control's hold, after
                                         // scrolling, and the last moment at which the run can be
                                         // asked for its highlight.
                                         if (duration == 3000ms) {
                                           highlighted = currentFeatureTour()->highlight.value();
                                           const QString path = common::testing::snapshotDir() + "/feature_tour_highlight.png";
                                           EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
                                         }
                                         auto pause = platform::delay(0ms);
      co_await pause;
                                       }}));
  ASSERT_TRUE(highlighted.has_value());
  EXPECT_TRUE(viewport.contains(*highlighted)) << "the row sits inside the scroll area's view";
  EXPECT_EQ(*highlighted, *featureAnchorRect("settings.units"));
}

TEST_F(FeatureTourRunnerTest, AMissingAnchorIsAwaitedThenEndsTheTourWithAMessage) {
  orvane::testing::LogCapture log;
  // 300 / 60 gives five polls. The recorded waits take no such time, so the limit has to be
  // reached by counting intervals and not by reading a clock.
  runTask(startFeatureTour(home, {anchorStep("home.menu_button", true, 450ms), anchorStep("planning.astro")},
                         {.wait = pacing().wait, .anchorPollInterval = 60ms, .anchorWaitLimit = 300ms}));
  EXPECT_TRUE(log.contains("Feature tour could not find anchor: planning.astro"));
  EXPECT_EQ(shownMessage(), "fi_tour_could_not_continue");
  // The layer's 250, 600 + 450 for the menu, then five polls before giving up.
  EXPECT_EQ(waits, (Waits{250, 600, 450, 60, 60, 60, 60, 60}));
  EXPECT_EQ(currentFeatureTour(), nullptr);
}

TEST_F(FeatureTourRunnerTest, AControlThatVanishesWhileScrolledToEndsTheTour) {
  orvane::testing::LogCapture log;
  // Hides the row at the first movement of the bar, so the control is found before the scroll and
  // missing after it.
  QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, farRow, &QWidget::hide);
  runTask(startFeatureTour(home, {anchorStep("settings.units")}, pacing()));
  EXPECT_TRUE(log.contains("Feature tour anchor disappeared after scrolling: settings.units"));
  EXPECT_EQ(shownMessage(), "fi_tour_could_not_continue");
}

TEST_F(FeatureTourRunnerTest, AControlThatCannotBeTappedEndsTheTour) {
  orvane::testing::LogCapture log;
  registerFeatureAnchor("planning.astro", farRow);  // no activator
  runTask(startFeatureTour(home, {anchorStep("planning.astro", true, 450ms), anchorStep("home.menu_button")}, pacing()));
  EXPECT_TRUE(log.contains("Feature tour anchor has no activator: planning.astro"));
  EXPECT_EQ(shownMessage(), "fi_tour_could_not_continue");
  EXPECT_EQ(menuTaps, 0);
}

TEST_F(FeatureTourRunnerTest, ASkippedActivationIsSkippedOnce) {
  // This step has no anchor and just leaves the mark. The first menu step uses it up and goes
  // without a tap; the second taps, which makes one.
  FeatureTourStep skip = {.beforeAction = []() -> QCoro::Task<> {
    markTourAnchorActivated("home.menu_button");
    co_return;
  }};
  FeatureTourStep menu = anchorStep("home.menu_button", true, 450ms);
  runTask(startFeatureTour(home, {skip, menu, menu}, pacing()));
  EXPECT_EQ(menuTaps, 1) << "the drawer opened by itself the first time";
}

TEST_F(FeatureTourRunnerTest, TheTourOpensTheRailAndATourOfOneHighlightTapsNothing) {
  // Collapsed beforehand, so the false checked below comes from the tour.
  railCollapsed().setValue(true);
  runTask(startFeatureTour(home, {anchorStep("home.menu_button")}, pacing()));
  EXPECT_FALSE(railCollapsed().value());
  EXPECT_EQ(menuTaps, 0);
  // The button is already in view, so the 320 and 80 ms of scrolling do not appear.
  EXPECT_EQ(waits, (Waits{250, 3000})) << "highlighted for 3 s, then the layer goes";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(tourOverlay(), nullptr);
}

TEST_F(FeatureTourRunnerTest, TheHighlightedControlGetsAFrameAndAnArrowWithTheEndButton) {
  std::optional<QRectF> pointer;
  QRect endButton;
  FeatureTourPacing look = pacing();
  look.wait = [&](std::chrono::milliseconds duration) -> QCoro::Task<> {
    FeatureTourOverlay* overlay = tourOverlay();
    if (duration.count() == 3000 && overlay) {
      pointer = overlay->pointerBox();
      endButton = overlay->closeButton()->geometry();
      EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/feature_tour_step.png"));
    }
    co_return;
  };
  runTask(startFeatureTour(home, {anchorStep("home.menu_button")}, look));
  ASSERT_TRUE(pointer.has_value());
  // Mapped to the window, whose area the overlay covers, so both boxes share one origin.
  const QRect menu(menuButton->mapTo(window.get(), QPoint(0, 0)), menuButton->size());
  EXPECT_FALSE(pointer->intersects(QRectF(menu))) << "the arrow stands beside the control";
  EXPECT_FALSE(endButton.intersects(pointer->toAlignedRect()));
}

TEST_F(FeatureTourRunnerTest, AFailingStepIsLoggedAndEndsTheTour) {
  orvane::testing::LogCapture log;
  // The date-time panel's unit is not there to set.
  orvane::testing::ScopedPortFill<TourDateTimePanelPort> empty(tourDateTimePanelPort, [](auto&) {});
  auto steps = featureTourSteps("home.datetime.rise_set");
  ASSERT_TRUE(steps.has_value());
  runTask(startFeatureTour(home, std::move(*steps), pacing()));
  EXPECT_TRUE(log.contains("Feature tour failed: date-time panel unit not available"));
  EXPECT_EQ(shownMessage(), "fi_tour_could_not_continue");
}

TEST_F(FeatureTourRunnerTest, ADateTimeTourOpensThePanelFullyFirst) {
  std::vector<std::string> calls;
  TimeSliderState& slider = TimeSliderState::instance();
  // Both start away from 0, so the zeros checked below come from the tour.
  slider.setTimeScaleStep(4);
  slider.setTimeSliderPosition(1);
  orvane::testing::ScopedPortFill<TourDateTimePanelPort> panel(tourDateTimePanelPort, [&](auto& port) {
    port.setDateTimeUnit = [&](DateTimeUnit unit) { calls.push_back(unit == DateTimeUnit::day ? "day" : "other"); };
  });
  // The tour's id and its control's id differ: the rise_set tour highlights the position anchor.
  // The menu button is in view, so no scrolling waits are recorded.
  registerFeatureAnchor("home.datetime.position", menuButton);
  auto steps = featureTourSteps("home.datetime.rise_set");
  ASSERT_TRUE(steps.has_value());
  runTask(startFeatureTour(home, std::move(*steps), pacing()));
  EXPECT_EQ(calls, (std::vector<std::string>{"day"}));
  EXPECT_EQ(slider.scaleStep(), 0);
  EXPECT_EQ(slider.sliderPosition(), 0);
  EXPECT_EQ(waits, (Waits{250, 500, 3000})) << "the before step waits after its action";
  EXPECT_EQ(shownMessage(), "");
}

TEST_F(FeatureTourRunnerTest, ANewTourClosesTheRunningOneWithoutAMessage) {
  // Sharing ownership keeps the replaced run alive, so its cancelled flag can still be read.
  std::shared_ptr<FeatureTour> first;
  bool firstDone = false;
  platform::Completer<void> hold;
  // Holds the first tour inside its first step until the test lets go, so the second tour is sure
  // to meet a running one.
  FeatureTourStep waiting = {.beforeAction = [&]() -> QCoro::Task<> {
    first = currentFeatureTour();
    co_await hold;
  }};
  auto firstTour = [&]() -> QCoro::Task<> {
    auto tour = startFeatureTour(home, {waiting, anchorStep("planning.astro")}, pacing());
    co_await tour;
    firstDone = true;
  };
  platform::runDetached(firstTour());
  orvane::testing::runLoopUntil([&] { return first != nullptr; }, 30s);
  ASSERT_NE(first, nullptr);

  runTask(startFeatureTour(home, {anchorStep("home.menu_button")}, pacing()));
  EXPECT_TRUE(first->cancelled);
  // The first tour must be let finish, since its coroutine refers to this test's locals. It wakes
  // up cancelled and stops; had it gone on to planning.astro, which is not registered, a message
  // would have shown.
  hold.complete();
  orvane::testing::runLoopUntil([&] { return firstDone; }, 30s);
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(shownMessage(), "") << "a cancelled run never reports a failure";
  EXPECT_EQ(currentFeatureTour(), nullptr);
}

TEST_F(FeatureTourRunnerTest, ClosingTheOverlayCancelsTheTour) {
  // Pressed during a step, the end button has to stop the run before the next step, whose tap
  // would raise menuTaps.
  FeatureTourStep closeNow = {.beforeAction = [&]() -> QCoro::Task<> {
    auto* overlay = tourOverlay();
    EXPECT_NE(overlay, nullptr);
    if (overlay) static_cast<QAbstractButton*>(overlay->closeButton())->click();
    co_return;
  }};
  runTask(startFeatureTour(home, {closeNow, anchorStep("home.menu_button", true)}, pacing()));
  EXPECT_EQ(menuTaps, 0);
  EXPECT_FALSE(featureTourRunning().value());
  EXPECT_EQ(shownMessage(), "");
}

// Either lack ends the call quietly: no run is left active and no step is tapped.
TEST_F(FeatureTourRunnerTest, NothingRunsWithoutAHomePageOrSteps) {
  runTask(startFeatureTour(nullptr, {anchorStep("home.menu_button", true)}, pacing()));
  runTask(startFeatureTour(home, {}, pacing()));
  EXPECT_EQ(menuTaps, 0);
  EXPECT_FALSE(featureTourRunning().value());
}

TEST_F(FeatureTourRunnerTest, AViewfinderBackgroundTourOpensTheBackgroundsGroupAndRemembersIt) {
  // Collapsed first, so the tour has a group to open; the change must reach both the notifier and
  // the stored preference.
  geodata::vrBackgroundsExpanded(false);
  registerFeatureAnchor("explore.vr.streetview", farRow);
  auto steps = featureTourSteps("explore.vr.streetview");
  ASSERT_TRUE(steps.has_value());
  runTask(startFeatureTour(home, std::move(*steps), pacing()));
  EXPECT_EQ(menuTaps, 1);
  EXPECT_TRUE(geodata::vrBackgroundsExpandedNotifier().value());
  EXPECT_EQ(platform::Preferences::instance().getBool("home_menu_vr_backgrounds_expanded"), std::optional(true));
  EXPECT_EQ(shownMessage(), "");
}

TEST_F(FeatureTourRunnerTest, AMissingPinIsPlacedAtTheMapCentreSelectedAndItsEditorOpened) {
  auto& pins = map::homeMapCameraState();
  pins.scenePinPoint.setValue(std::nullopt);
  auto& map = map::HomeMapController::instance();
  map.camera().setCameraTarget(common::GeoPoint{45, 7});
  // Answers with the same screen point for any position, which fixes where the marker is expected.
  map.camera().setScreenPointQuery([](common::GeoPoint) -> QCoro::Task<std::optional<common::PlanePoint>> {
    co_return common::PlanePoint{100, 200};
  });
  std::vector<std::string> calls;
  orvane::testing::ScopedPortFill<common::PinMapServices> services(common::pinMapServicesPort, [&](auto& port) {
    port.placePin = [&](common::HomeMapPin pin, const common::GeoPoint& point) {
      calls.push_back(pin == common::HomeMapPin::scene ? "place scene" : "place camera");
      // Stores the point as well as noting the call, so that the pin exists for the rest of the
      // tour.
      map::homeMapCameraState().scenePinPoint.setValue(point);
    };
    port.selectPin = [&](common::HomeMapPin) { calls.push_back("select"); };
  });
  registerFeatureAnchor("home.selection.scene.clearance.button", menuButton, [&] { calls.push_back("editor"); });
  registerFeatureAnchor("home.selection.scene.clearance", farRow);
  std::optional<QRect> markerHighlight;
  FeatureTourPacing timing = pacing();
  // record takes a copy of the old wait before the assignment replaces it; calling timing.wait
  // from inside would call this lambda again.
  timing.wait = [&, record = timing.wait](std::chrono::milliseconds duration) {
    // The first 700 ms wait comes after the marker's highlight; the guard keeps the second one,
    // after the button's, from overwriting it.
    if (duration == 700ms && !markerHighlight) markerHighlight = currentFeatureTour()->highlight.value();
    return record(duration);
  };

  auto steps = featureTourSteps("home.selection.scene.clearance");
  ASSERT_TRUE(steps.has_value());
  runTask(startFeatureTour(home, std::move(*steps), timing));

  EXPECT_EQ(calls, (std::vector<std::string>{"place scene", "select", "editor"}));
  ASSERT_TRUE(markerHighlight.has_value());
  // The point is (100, 200): the 32 wide square is centred on it, 100 - 16 = 84, and its top lies
  // 19 lower.
  EXPECT_EQ(*markerHighlight, QRect(84, 219, 32, 32)) << "the marker's square below the pin's point";
  // The pin's marker is highlighted 600 ms like any step that is not the last.
  EXPECT_EQ(waits, (Waits{250, 900, 600, 700, 600, 700, 320, 80, 3000}));
  EXPECT_EQ(shownMessage(), "");
  // The pin state and the map controller outlive this test, so both are put back.
  pins.scenePinPoint.setValue(std::nullopt);
  map.resetForTesting();
}

TEST_F(FeatureTourRunnerTest, WithoutAPinServiceThePinTourFails) {
  orvane::testing::LogCapture log;
  // With no camera pin the tour must place one, and the port filled with nothing offers no
  // placePin.
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  orvane::testing::ScopedPortFill<common::PinMapServices> none(common::pinMapServicesPort, [](auto&) {});
  auto steps = featureTourSteps("home.selection.camera.lens");
  ASSERT_TRUE(steps.has_value());
  runTask(startFeatureTour(home, std::move(*steps), pacing()));
  EXPECT_TRUE(log.contains("Feature tour failed: pin service not available: placePin"));
  EXPECT_EQ(shownMessage(), "fi_tour_could_not_continue");
}

}  // namespace
}  // namespace orvane::home
