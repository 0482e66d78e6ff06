/*
 * Drives the host that turns the current home-map selection into one sheet at the foot of the
 * window. Tests change the shared selection state, let microtasks and events run, and then look at
 * the host, at the probe sheet it built and at the extent it reports to the map. Dragging and
 * scrolling are fed in as numbers through the host's own methods, and a manual clock steps the
 * leaving animation. The sheet factories capture the fixture, so teardown clears the registry
 * while the fixture is still alive.
 */
#include "map/selection/ui/selection_sheet_host.h"

#include <QLabel>
#include <QVBoxLayout>

#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/state/home_map_controller.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

// A stand-in sheet that records what the host hands it.
class ProbeSheet : public QLabel {
 public:
  // The base class is initialised before the member, so the key is read before the context is
  // moved from. Inside the initialisers the name context means the parameter.
  explicit ProbeSheet(SelectionSheetContext context)
      : QLabel(QString::fromStdString(context.request.key)), context(std::move(context)) {
    // Gives the host a definite height to lay out, as the text alone would be one line high.
    setMinimumHeight(180);
    setAlignment(Qt::AlignCenter);
  }
  SelectionSheetContext context;
};

class SelectionSheetHostTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    SelectionSheetRegistry& registry = SelectionSheetRegistry::instance();
    // Aircraft is left out of this list on purpose of the last test, which needs a kind that has
    // no factory.
    for (SelectionSheetKind kind : {SelectionSheetKind::location, SelectionSheetKind::track,
                                    SelectionSheetKind::marker, SelectionSheetKind::paste}) {
      registry.add(kind, [this](const SelectionSheetContext& context) -> QWidget* {
        ++builds;
        auto* sheet = new ProbeSheet(context);
        last = sheet;
        return sheet;
      });
    }
    host = new SelectionSheetHost(&window);
    window.show();
    host->place(window.rect());
  }
  void TearDown() override {
    // The host is deleted first, so the resets below do not make it build or remove sheets while
    // the fixture is being taken down.
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }

  // The host follows the selection in a microtask and not inside the setter, so a test has to call
  // this before it looks at the result.
  void settle() {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }

  SelectionSheetHost* host = nullptr;
  // Points to the newest probe without owning it. The host may delete that sheet when the
  // selection changes, and the pointer is not cleared then.
  ProbeSheet* last = nullptr;
  int builds = 0;
};

TEST_F(SelectionSheetHostTest, ShowsTheSheetOfTheSelectionAtTheFootAndReportsIt) {
  EXPECT_EQ(host->kindWord(), "none");
  EXPECT_FALSE(host->isVisible());
  selectMapLocation(GeoPoint{45, 6}, std::string("Lookout"));
  settle();
  ASSERT_NE(host->sheet(), nullptr);
  EXPECT_EQ(host->kindWord(), "location");
  EXPECT_EQ(host->sheetKey(), "location");
  // Selecting a location with its title touches several pieces of state; the host must gather them
  // into a single build.
  EXPECT_EQ(builds, 1) << "one operation, one build";
  EXPECT_TRUE(host->isVisible());
  EXPECT_LE(host->width(), SelectionSheetHost::kMaxWidth);
  EXPECT_LE(host->height(), 0.6 * window.height());
  const auto& extent = homeMapObstructions().selectionSheetExtent().value();
  // The map is told the height the host really takes up. After the selection is cleared it must be
  // told 0, or it would go on keeping that space free.
  EXPECT_DOUBLE_EQ(extent.height, host->height());
  EXPECT_GT(extent.right, extent.left);
  ASSERT_TRUE(last->context.request.location);
  EXPECT_EQ(last->context.request.location->title, "Lookout");
  grabTo(&window, "sheet_host_location");

  clearHomeSelection();
  settle();
  EXPECT_EQ(host->kindWord(), "none");
  EXPECT_EQ(host->sheet(), nullptr);
  EXPECT_DOUBLE_EQ(homeMapObstructions().selectionSheetExtent().value().height, 0);
}

TEST_F(SelectionSheetHostTest, ANewKeyStartsAFreshSheetAndTheOldOneIsNoLongerShown) {
  selectedTrackId().setValue("t1");
  settle();
  ProbeSheet* first = last;
  ASSERT_NE(first, nullptr);
  // The function is copied out of the sheet because the sheet may be deleted by the next
  // selection. After that, the old pointer serves for comparing addresses and nothing else.
  const std::function<bool()> firstShown = first->context.stillShown;
  EXPECT_TRUE(firstShown());
  selectedTrackId().setValue("t2");
  settle();
  EXPECT_NE(last, first);
  EXPECT_EQ(host->sheetKey(), "track:t2");
  EXPECT_FALSE(firstShown());
}

TEST_F(SelectionSheetHostTest, AnotherSelectionTurnsThePasteSheetOff) {
  enterPasteMode();
  settle();
  EXPECT_EQ(host->kindWord(), "paste");
  // Selecting a marker must end paste mode by itself, otherwise two selections would compete for
  // the one sheet.
  selectedMarkerSid().setValue("m1");
  settle();
  EXPECT_FALSE(pasteModeActive().value());
  EXPECT_EQ(host->kindWord(), "marker");
  EXPECT_EQ(host->sheetKey(), "marker:m1");
}

TEST_F(SelectionSheetHostTest, TheOldSheetSlidesDownAndGoesWhenTheKindChangesOrTheSelectionEnds) {
  using namespace std::chrono_literals;
  // Made before any sheet is shown, so that the animations run on this clock and advance by exact
  // steps instead of real time.
  platform::ui::ManualAnimationClock clock;
  selectMapLocation(GeoPoint{46.1, 7.1});
  settle();
  ASSERT_TRUE(host->isVisible());
  // What slides away is a label holding a picture of the old sheet, so the host is free to show
  // the next one at once. It is found by its object name.
  const auto leaving = [this] { return window.findChild<QLabel*>("home_selection_sheet_leaving"); };
  EXPECT_EQ(leaving(), nullptr);

  // Another selection of the same kind replaces the sheet in place.
  selectMapLocation(GeoPoint{46.2, 7.2});
  settle();
  EXPECT_EQ(leaving(), nullptr);

  for (const char* step : {"another kind", "no selection"}) {
    // The place is noted before the change, because the picture has to start exactly where the
    // sheet stood.
    const QRect was = host->geometry();
    if (std::string(step) == "another kind") {
      selectedTrackId().setValue("t1");
    } else {
      resetHomeSelectionForTesting();
    }
    settle();
    QLabel* picture = leaving();
    ASSERT_NE(picture, nullptr) << step;
    EXPECT_EQ(picture->geometry(), was) << step;
    EXPECT_FALSE(picture->pixmap().isNull()) << step;
    // Partway through, after 140 ms, the picture must be lower than it was; at 140 + 160 = 300 ms
    // it must be finished.
    clock.advance(140ms);
    EXPECT_GT(picture->y(), was.y()) << step << ": it slides down";
    clock.advance(160ms);
    // A later deletion is not carried out by processEvents at this loop level, so those events are
    // sent explicitly before the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(leaving(), nullptr) << step;
  }
}

TEST_F(SelectionSheetHostTest, DraggingDownDismissesPastTheThresholdOrOnAFlick) {
  struct Case {
    double drag;
    double speed;
    bool dismissed;
  };
  // The pairs sit on either side of both limits: an offset of 57 dismisses and 56 does not, and
  // with a short drag of 10 a speed of 701 dismisses and 699 does not.
  for (const Case& c : {Case{57, 0, true}, Case{56, 0, false}, Case{10, 701, true}, Case{10, 699, false}}) {
    selectMapLocation(GeoPoint{45, 6});
    settle();
    ASSERT_NE(host->sheet(), nullptr);
    host->beginSheetDrag(20);
    // Each move is measured from where the host then stands.
    host->updateSheetDrag(20 + c.drag);
    // The host has already moved down by the drag, so a finger resting at the same place on screen
    // is again at 20 within it. This move adds nothing: with a drag of 57 the offset stays 57.
    host->updateSheetDrag(20);
    EXPECT_DOUBLE_EQ(host->dragOffset(), c.drag);
    host->endSheetDrag(c.speed);
    settle();
    EXPECT_EQ(selectedMapLocation().value() == std::nullopt, c.dismissed) << c.drag << " " << c.speed;
    EXPECT_DOUBLE_EQ(host->dragOffset(), 0);
  }
}

TEST_F(SelectionSheetHostTest, UpwardDragNeverGoesBelowZeroAndCancelReturns) {
  selectMapLocation(GeoPoint{45, 6});
  settle();
  host->beginSheetDrag(50);
  // Moving from 50 to 20 would give -30, which is held at 0. The later move to 90 is below the
  // starting point again and gives a positive offset.
  host->updateSheetDrag(20);
  EXPECT_DOUBLE_EQ(host->dragOffset(), 0);
  host->updateSheetDrag(90);
  EXPECT_GT(host->dragOffset(), 0);
  // Cancelling puts the sheet back and leaves the selection alone, unlike an end past the
  // threshold.
  host->cancelSheetDrag();
  EXPECT_DOUBLE_EQ(host->dragOffset(), 0);
  EXPECT_TRUE(selectedMapLocation().value());
}

TEST_F(SelectionSheetHostTest, PullingTheContentDownPastItsTopDismisses) {
  selectMapLocation(GeoPoint{45, 6});
  settle();
  // Without the forward scroll the two pulls would make 60, more than the 30 + 19 = 49 that
  // dismisses further down. The reset leaves 30, which is too little.
  host->addPull(30);
  host->scrollForward();
  host->addPull(30);
  host->endScroll();
  EXPECT_TRUE(selectedMapLocation().value()) << "a forward scroll starts the count again";
  host->addPull(30);
  host->addPull(19);
  host->endScroll();
  settle();
  EXPECT_FALSE(selectedMapLocation().value());
}

TEST_F(SelectionSheetHostTest, DismissWithASavedNameRunsTheRefreshCallbacksAndClears) {
  int refreshes = 0;
  orvane::testing::ScopedPortFill fill(homeSelectionShellPort, [&](HomeSelectionShellPort& port) {
    port.runHomeRefreshCallbacks = [&refreshes] { ++refreshes; };
  });
  selectedMarkerSid().setValue("m1");
  settle();
  ASSERT_NE(last, nullptr);
  // Read after the selection has settled, so that the comparison counts calls made by the
  // dismissal and not by selecting the marker.
  const int before = refreshes;
  last->context.dismiss(std::string("Old mill"));
  settle();
  EXPECT_FALSE(selectedMarkerSid().value());
  EXPECT_GT(refreshes, before);
  EXPECT_EQ(host->sheet(), nullptr);
}

TEST_F(SelectionSheetHostTest, AKindWithoutASheetShowsNothing) {
  selectedAircraftId().setValue("abc");
  settle();
  // The host still reports the kind it was asked for; it just has no sheet to build and stays
  // hidden.
  EXPECT_EQ(host->kindWord(), "aircraft");
  EXPECT_EQ(host->sheet(), nullptr);
  EXPECT_FALSE(host->isVisible());
}

}  // namespace
}  // namespace orvane::map
