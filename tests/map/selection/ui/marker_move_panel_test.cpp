/*
 * Drives a real MarkerMovePanel and checks what it reports through its callbacks. The callbacks
 * write into the fixture's fields, so the fixture must outlive the panel, even when the panel
 * finishes leaving on a later turn of the event loop. ModelPlacementSession is a singleton holding
 * the id being moved, so it is reset around each test.
 */
#include "map/selection/ui/markers/marker_move_panel.h"

#include <QTest>

#include "map/overlays/model_placement_session.h"
#include "marker_sheet_test_window.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

class MarkerMovePanelTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    ModelPlacementSession::instance().resetForTesting();
  }
  void TearDown() override {
    MarkerSheetWindowTest::TearDown();
    // A changed panel leaves after it is gone; that runs while this test still stands.
    QTest::qWait(20);
    // The reset comes last because a leaving panel still changes the session; done earlier, that
    // work could leak into the next test.
    ModelPlacementSession::instance().resetForTesting();
  }

  MarkerMovePanel::Options options() {
    return {.pinId = "um_m1",
            .startPoint = {35, 139},
            .onMoved = [this](const common::GeoPoint& point, const common::GeoPoint&) { moves.push_back(point); },
            .onSave = [this]() -> QCoro::Task<> {
              ++saves;
              co_return;
            },
            .onDone = [this](nlohmann::json) { done = true; },
            .hasPlacedModel = true,
            .startRotation = 10,
            .onRotate = [this](double degrees) { rotations.push_back(degrees); },
            .onScale = {},
            .onCancel = [this] { cancelled = true; },
            .clearHomeSelection = [this] { cleared = true; }};
  }

  std::vector<common::GeoPoint> moves;
  std::vector<double> rotations;
  int saves = 0;
  bool done = false;
  bool cancelled = false;
  bool cleared = false;
};

TEST_F(MarkerMovePanelTest, NudgesMoveTheMarkerAndShowTheDistance) {
  auto* panel = new MarkerMovePanel(options(), window.get(), window.get());
  panel->show();
  EXPECT_TRUE(ModelPlacementSession::instance().isMoving("um_m1"));
  const QString still = panel->distanceText();
  panel->nudge(40, 0);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_GT(moves[0].longitude, 139);
  EXPECT_NE(panel->distanceText(), still);
  EXPECT_TRUE(panel->changed());
  snapshot(*panel, "marker_move_panel");
}

// The start rotation is 10, so 10.005 is off by 0.005 and ignored, while 10.02 is off by 0.02 and
// counts. Both angles still reach onRotate.
TEST_F(MarkerMovePanelTest, SmallTurnsDoNotCountAsChanges) {
  auto* panel = new MarkerMovePanel(options(), window.get(), window.get());
  panel->rotateMarker(10.005);
  EXPECT_FALSE(panel->changed());
  panel->rotateMarker(10.02);
  EXPECT_TRUE(panel->changed());
  EXPECT_EQ(rotations, (std::vector{10.005, 10.02}));
}

TEST_F(MarkerMovePanelTest, SaveCommitsAndLeavingAfterItAsksNothing) {
  auto* panel = new MarkerMovePanel(options(), window.get(), window.get());
  panel->nudge(0, 20);
  orvane::testing::runTask(panel->saveMarkerMovePanel());
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(panel->saved());
  EXPECT_FALSE(ModelPlacementSession::instance().movingId().value());
  EXPECT_FALSE(panel->changed());
  delete panel;
  // Leaving finishes on a later turn, so without this wait the two checks below would pass before
  // a wrong cancel could arrive.
  QTest::qWait(10);
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(cleared);
}

// The third constructor argument is left out here. The rotation callbacks end with 10 after 30,
// and the last move returns to longitude 139.
TEST_F(MarkerMovePanelTest, LeavingChangedWithoutAWindowDiscards) {
  auto* panel = new MarkerMovePanel(options(), window.get());
  panel->nudge(10, 10);
  panel->rotateMarker(30);
  delete panel;
  QTest::qWait(10);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(rotations.back(), 10) << "the rotation goes back to where it began";
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(cleared);
  EXPECT_FALSE(ModelPlacementSession::instance().movingId().value());
  EXPECT_NEAR(moves.back().longitude, 139, 1e-9) << "the marker goes back to its start";
}

}  // namespace
}  // namespace orvane::map
