/*
 * Checks the frame the user draws over the map to choose a download area. The overlay keeps the
 * area both as a pixel rectangle and as a region in degrees and publishes them through the flow
 * state, while the map view turns one into the other. Entering the framing step creates the frame,
 * dragging a handle changes it, a map move carries it along and leaving the step clears it. The
 * map is a grid with a fixed scale, so each expected value can be worked out by hand.
 */
#include "user_data/offline_regions/ui/area_frame_overlay.h"

#include <QTest>

#include "map/state/home_map_controller.h"
#include "offline_flow_fixture.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

// A map of 800 x 600 with 100 pixels a degree, its north-west corner at 50° N, 10° E.
class AreaFrameOverlayTest : public testing::OfflineFlowTest {
 protected:
  void SetUp() override {
    OfflineFlowTest::SetUp();
    // The controller lives for the process: a cover left by another test would shrink the frame.
    controller().obstructions().bottomInset().setValue(0);
    map = new QWidget(home);
    map->setGeometry(0, 0, 800, 600);
    map->show();
    view = std::make_unique<testing::GridMapView>(map, 50, 10, 100);
    controller().camera().attachMapView(*view);
    controller().camera().setCameraZoom(10);
    frame = new AreaFrameOverlay(map);
    pump();
  }
  void TearDown() override {
    // The overlay goes before the view it measures with is detached and before the base class
    // clears its widgets. A test that has already deleted it sets the pointer to null, which makes
    // this a no-op.
    delete frame;
    controller().camera().detachMapView(*view);
    OfflineFlowTest::TearDown();
  }
  static map::HomeMapController& controller() { return map::HomeMapController::instance(); }
  // Enters the framing step and pumps twice; the tests read the frame and its region after both.
  void frameArea() {
    flow.offlineFlowStep.setValue(OfflineFlowStep::selectRegion);
    pump();
    pump();
  }

  QWidget* map = nullptr;
  std::unique_ptr<testing::GridMapView> view;
  AreaFrameOverlay* frame = nullptr;
};

TEST_F(AreaFrameOverlayTest, TheFirstFrameIsTheMiddleHalfOfTheUncoveredMap) {
  EXPECT_FALSE(frame->isVisible()) << "not drawn outside the framing step";
  // Set before the framing step, because the first frame is taken from the part of the map left
  // uncovered at that moment.
  controller().obstructions().bottomInset().setValue(200);
  frameArea();
  // Width 800, uncovered height 400: the rectangle (200, 100, 600, 300).
  ASSERT_TRUE(flow.areaFrameRegion.value().has_value());
  const OfflineRegion region = *flow.areaFrameRegion.value();
  // At 100 pixels a degree from 50° N, 10° E, the top edge at y = 100 is 49° and the bottom at 300
  // is 47°; x = 200 and 600 give 12° and 16°.
  EXPECT_NEAR(region.north, 49, 1e-9);
  EXPECT_NEAR(region.south, 47, 1e-9);
  EXPECT_NEAR(region.west, 12, 1e-9);
  EXPECT_NEAR(region.east, 16, 1e-9);
  ASSERT_TRUE(frame->frameRect().has_value());
  EXPECT_EQ(*frame->frameRect(), (FrameRect{200, 100, 600, 300}));
  EXPECT_EQ(flow.areaFrameRect.value(), frame->frameRect());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(flow.areaFrameOffScreen.value());
  window->grab().save(snapshotPath("area_frame"));
}

TEST_F(AreaFrameOverlayTest, HandleDragsResizeAndCommitTheAreaAndTheFrameFollowsTheMap) {
  frameArea();
  // Drag the e handle far to the left: the frame stops 56 pixels wide.
  QWidget* east = frame->handleTarget(FrameHandle::e);
  const QPoint start = east->rect().center();
  QTest::mousePress(east, Qt::LeftButton, {}, start);
  // A move with the left button held, as in a drag: no button changes, but the left one is down.
  // The distance of 900 is more than the frame's width of 400 and would turn it inside out without
  // the minimum.
  QMouseEvent move(QEvent::MouseMove, QPointF(start) + QPointF(-900, 0), east->mapToGlobal(QPointF(start) + QPointF(-900, 0)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(east, &move);
  EXPECT_EQ(frame->frameRect()->width(), 56);
  QTest::mouseRelease(east, Qt::LeftButton, {}, start + QPoint(-900, 0));
  pump();
  ASSERT_TRUE(flow.areaFrameRegion.value().has_value());
  // The region follows on release: 56 pixels at 100 a degree are 0.56 degrees.
  EXPECT_NEAR(flow.areaFrameRegion.value()->east - flow.areaFrameRegion.value()->west, 0.56, 1e-9);

  // The map moves 10 degrees west: the frame goes off the view, then comes back.
  view->pan(0, 10);
  // The revision announces that the map moved, and the overlay then places its region anew. Ten
  // degrees are 1000 pixels, more than the map's width of 800, so no part of the frame stays in
  // view.
  controller().camera().bumpCameraMoveRevision();
  pump();
  EXPECT_TRUE(flow.areaFrameOffScreen.value());
  view->pan(0, -10);
  controller().camera().bumpCameraMoveRevision();
  pump();
  EXPECT_FALSE(flow.areaFrameOffScreen.value());
  // The region in degrees stays fixed while the map moves, so coming back gives the same width and
  // not a new default frame.
  EXPECT_NEAR(frame->frameRect()->width(), 56, 1e-6);
}

TEST_F(AreaFrameOverlayTest, TheMapTurnsBackNorthUpAndTheFrameIsForgottenWhenTheFlowEnds) {
  frameArea();
  // Drops the moves made so far, so that the count below covers keepMapNorthUp alone.
  view->moves.clear();
  // 359.95 degrees is 0.05 from north when measured across the wrap at 360. A plain comparison
  // with 0 would turn the map.
  controller().camera().publishCameraOrientation(359.95, 0);
  frame->keepMapNorthUp();
  EXPECT_TRUE(view->moves.empty()) << "within 0.1 degree of north";
  controller().camera().publishCameraOrientation(30, 0);
  frame->keepMapNorthUp();
  ASSERT_EQ(view->moves.size(), 1u);
  EXPECT_EQ(view->moves[0].bearing, 0.0);
  EXPECT_EQ(view->moves[0].tilt, 0.0);

  flow.offlineFlowStep.setValue(OfflineFlowStep::none);
  pump();
  EXPECT_FALSE(flow.areaFrameRegion.value().has_value());
  EXPECT_FALSE(flow.areaFrameRect.value().has_value());
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(AreaFrameOverlayTest, FittingARegionFillsSixtyPercentOfTheTighterSide) {
  frameArea();
  view->moves.clear();
  // Two degrees wide and one high: 200 x 100 pixels at zoom 10 in 800 x 600.
  orvane::testing::runTask(frame->fitOfflineRegionInFrame({48, 47, 14, 12}));
  ASSERT_EQ(view->moves.size(), 1u);
  // Width allows a scale of 0.6 * 800 / 200 = 2.4 and height 0.6 * 600 / 100 = 3.6. The smaller
  // one fits both, and each zoom level doubles the scale, hence log2(2.4), about 1.26 levels.
  EXPECT_NEAR(*view->moves[0].zoom, 10 + std::log2(2.4), 1e-9);
  EXPECT_NEAR(view->moves[0].target->longitude, 13, 1e-9);
  EXPECT_NEAR(view->moves[0].target->latitude, 47.5, 1e-9);
}

TEST_F(AreaFrameOverlayTest, AFitWhoseOverlayWentWhileThePointWasAskedFliesToTheRegion) {
  frameArea();
  view->moves.clear();
  const platform::Completer<void> firstPoint;
  // The view holds back its answer until this completer fires, which leaves the fit suspended
  // halfway.
  view->pointGate = firstPoint;
  QCoro::Task<> fitting = frame->fitOfflineRegionInFrame({48, 47, 14, 12});
  // The flow closes its frame before the map has answered.
  delete frame;
  // Keeps TearDown from deleting the overlay a second time.
  frame = nullptr;
  firstPoint.complete();
  // The coroutine goes on after its overlay is gone, so past the wait it must not use the
  // overlay's members without checking that it still exists.
  orvane::testing::runTask(std::move(fitting));
  ASSERT_EQ(view->moves.size(), 1u) << "no frame to fit: the map flies to the region";
  EXPECT_NEAR(view->moves[0].target->latitude, 47.5, 1e-9);
  EXPECT_NEAR(view->moves[0].target->longitude, 13, 1e-9);
}

}  // namespace
}  // namespace orvane::user_data
