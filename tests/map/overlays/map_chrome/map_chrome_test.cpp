/*
 * Checks the small controls in the map's corner as real widgets: the compass, the undo and redo
 * buttons, the camera activity chip and the chrome that holds them. State goes in through a
 * controller, a history or a port whose functions read the fixture's members, and what the widgets
 * show is read back. A change to the controller or history needs a microtask drain before the
 * check, while the chip is told to look again with refresh(). The saved grabs are pictures to look
 * at; no test here compares them.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/map_chrome/ports.h"
#include "map/overlays/map_chrome/ui/camera_activity_chip.h"
#include "map/overlays/map_chrome/ui/home_map_chrome.h"
#include "map/overlays/map_chrome/ui/map_compass_button.h"
#include "map/overlays/map_chrome/ui/scene_history_button.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A dark window that gives its views the English messages.
class EnglishWindow : public testing::SolidWidget {
 public:
  explicit EnglishWindow(QSize size) : SolidWidget(QColor(0x20, 0x24, 0x2A), nullptr) {
    resize(size);
    common::LocalizationScope::provide(this, l10n::cards::makeLocaleMessages("en"), l10n::viviz::makeLocaleMessages("en"));
  }
};

TEST(MapCompassButton, ShowsWhileTheMapIsTurnedOrTiltedAndResetsIt) {
  HomeMapController controller;
  EnglishWindow window({60, 60});
  // The window is the parent and deletes the button. The controller is declared before the window,
  // so it outlives both.
  auto* compass = new MapCompassButton(&window, controller.camera());
  compass->move(9, 9);
  window.show();
  EXPECT_FALSE(compass->isVisible()) << "north-up takes no space";
  struct Case {
    double bearing, tilt;
    bool shown;
  };
  // The cases run in order on one button and alternate between shown and hidden, so each step has
  // to change the visibility. The last one leaves the compass shown for the tool tip and the grab.
  for (const Case c : {Case{0.4, 0.6, true}, Case{0.4, 0.4, false}, Case{359.8, 0, true}, Case{0, 0, false},
                       Case{35, 20, true}}) {
    controller.camera().publishCameraOrientation(c.bearing, c.tilt);
    // Runs the work queued by the publish before visibility is read.
    platform::drainMicrotasks();
    EXPECT_EQ(compass->isVisible(), c.shown) << c.bearing << " " << c.tilt;
  }
  EXPECT_EQ(compass->toolTipText(), QStringLiteral("North up"));
  window.grab().save(common::testing::snapshotDir() + "/map_compass_turned.png");
}

// Gives the buttons a history to show and a port that counts their calls instead of changing a
// scene. The port is declared last, so it is destroyed before the counters its lambdas write to.
class SceneHistoryButtonTest : public ::testing::Test {
 protected:
  user_data::SceneHistory history;
  int undone = 0;
  int shownBriefly = 0;
  testing::ScopedPortFill<SceneHistoryActionsPort> fill{sceneHistoryActionsPort, [this](SceneHistoryActionsPort& port) {
    // One number tells both directions apart: an undo adds 1 and a redo adds 100, so 101 means one
    // of each.
    port.undoOrRedoFromButton = [this](QWidget*, bool undo) { undone += undo ? 1 : 100; };
    port.showControlsBriefly = [this] { ++shownBriefly; };
  }};
};

TEST_F(SceneHistoryButtonTest, DimmedWithNothingToUndoAndNamedAfterTheLastStep) {
  EnglishWindow window({100, 50});
  // A widget on the stack must be declared after its parent window. It is then destroyed first and
  // leaves the parent's child list, so the window does not delete it again.
  SceneHistoryButton undo(true, Qt::white, &window, history);
  SceneHistoryButton redo(false, Qt::white, &window, history);
  EXPECT_FALSE(undo.available());
  EXPECT_EQ(undo.toolTipText(), QStringLiteral("Undo"));
  EXPECT_EQ(redo.toolTipText(), QStringLiteral("Redo"));
  QTest::mouseClick(&undo, Qt::LeftButton);
  EXPECT_EQ(undone, 0) << "nothing to undo";
  // The click still reaches a dimmed button: it asks for the controls to be shown briefly but
  // starts no undo.
  EXPECT_EQ(shownBriefly, 1);

  history.undoEntries.push_back({.kind = user_data::SceneChangeKind::time});
  // The newest entry is at the back, so the tool tip names this step and not the time change
  // pushed before it.
  history.undoEntries.push_back({.kind = user_data::SceneChangeKind::cameraPin});
  history.redoEntries.push_back({.kind = user_data::SceneChangeKind::focalLength});
  // Announces the entries that were pushed straight into the lists; the drain then lets the
  // buttons update.
  history.notifyChanged();
  platform::drainMicrotasks();
  EXPECT_TRUE(undo.available());
  EXPECT_EQ(undo.toolTipText(), QStringLiteral("Undo Move camera pin"));
  EXPECT_EQ(redo.toolTipText(), QStringLiteral("Redo Change focal length"));
  QTest::mouseClick(&undo, Qt::LeftButton);
  QTest::mouseClick(&redo, Qt::LeftButton);
  EXPECT_EQ(undone, 101);
}

// Feeds the chip from plain members. The port's lambdas read them at call time, so a test changes
// a member and calls refresh() to have the chip show it.
class CameraActivityChipTest : public ::testing::Test {
 protected:
  std::optional<std::chrono::system_clock::time_point> heldSince;
  IntervalShootPhase phase = IntervalShootPhase::idle;
  int taken = 0;
  int planned = 0;
  int opened = 0;
  testing::ScopedPortFill<CameraActivityPort> fill{cameraActivityPort, [this](CameraActivityPort& port) {
    port.heldShutterSince = [this] { return heldSince; };
    port.intervalPhase = [this] { return phase; };
    port.shotsTaken = [this] { return taken; };
    port.shotsPlanned = [this] { return planned; };
    port.openCameraRemote = [this](QWidget*) { ++opened; };
  }};
};

TEST_F(CameraActivityChipTest, HiddenWhileTheCameraIsIdle) {
  EnglishWindow window({100, 50});
  window.show();
  CameraActivityChip chip(&window);
  EXPECT_FALSE(chip.isVisible());
  // A finished run counts as idle, so the chip does not linger after the last shot.
  for (const auto p : {IntervalShootPhase::idle, IntervalShootPhase::finished}) {
    phase = p;
    chip.refresh();
    EXPECT_FALSE(chip.isVisible());
  }
}

TEST_F(CameraActivityChipTest, AHeldShutterCountsUp) {
  // One second short of an hour is the longest time written without an hours part; the 3600 s step
  // below adds it.
  heldSince = std::chrono::system_clock::now() - 3599s;
  EnglishWindow window({220, 50});
  auto* chip = new CameraActivityChip(&window);
  chip->move(8, 8);
  chip->adjustSize();
  window.show();
  EXPECT_TRUE(chip->isVisible());
  EXPECT_EQ(chip->labelText(), QStringLiteral("Shutter held"));
  EXPECT_EQ(chip->valueText(), QStringLiteral("59:59"));
  EXPECT_TRUE(chip->ticking());
  window.grab().save(common::testing::snapshotDir() + "/camera_activity_chip_held.png");
  heldSince = std::chrono::system_clock::now() - 3600s;
  chip->refresh();
  EXPECT_EQ(chip->valueText(), QStringLiteral("1:00:00"));
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  // With no held time and an idle phase the chip has nothing to show, so the ticking has to stop
  // as well as the chip hide.
  heldSince.reset();
  chip->refresh();
  EXPECT_FALSE(chip->ticking());
  EXPECT_FALSE(chip->isVisible());
}

TEST_F(CameraActivityChipTest, AnIntervalRunShowsItsShots) {
  // The pause between two shots still belongs to the run, so the chip stays up.
  phase = IntervalShootPhase::gap;
  taken = 4;
  EnglishWindow window({100, 50});
  CameraActivityChip chip(&window);
  EXPECT_EQ(chip.labelText(), QStringLiteral("Interval Shooting"));
  EXPECT_EQ(chip.valueText(), QStringLiteral("4"));
  // Until here the planned count was 0, which is written as no total: "4" and not "4/0".
  planned = 10;
  chip.refresh();
  EXPECT_EQ(chip.valueText(), QStringLiteral("4/10"));
  // Ticking belongs to the held shutter; the shot count changed through refresh() alone.
  EXPECT_FALSE(chip.ticking());
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST(HomeMapChrome, ShowsWhatIsActiveInTheMapsCorner) {
  HomeMapController controller;
  user_data::SceneHistory history;
  EnglishWindow window({400, 300});
  auto* chrome = new HomeMapChrome(&window, controller, history);
  window.show();
  EXPECT_FALSE(chrome->compass()->isVisible());
  EXPECT_FALSE(chrome->historyPill()->isVisible());
  controller.camera().publishCameraOrientation(30, 0);
  history.undoEntries.push_back({.kind = user_data::SceneChangeKind::scenePin});
  history.notifyChanged();
  // The pill was hidden while the history was empty and this flag untouched; the test supplies
  // both before it expects the pill.
  history.controlsVisible.setValue(true);
  platform::drainMicrotasks();
  EXPECT_TRUE(chrome->compass()->isVisible());
  EXPECT_TRUE(chrome->historyPill()->isVisible());
  // The position is relative to the window: 12 px from its left edge and 84 px from its top.
  EXPECT_EQ(chrome->pos(), QPoint(12, 84));
  window.grab().save(common::testing::snapshotDir() + "/home_map_chrome.png");
}

}  // namespace
}  // namespace orvane::map
