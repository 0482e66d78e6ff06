/*
 * Feeds touch, mouse and wheel input to the gesture surface and checks what it reports: scale
 * gestures, taps, double taps and vertical scroll steps. The fixture's callbacks record their
 * arguments in lists, and events are sent to the scene widget lying inside the surface, so each
 * test also shows that the surface hears input aimed at its child. A test that needs other actions
 * builds a second surface with make(). The panel grab handle is tested here too, on its own and
 * without the fixture.
 */
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

class ViewfinderGestureSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No double-tap action is set, so with this surface a click is reported as a tap at once and
    // needs no wait for a second click.
    ViewfinderGestureActions actions;
    actions.onScaleStart = [this](const ScaleStartDetails& d) { starts.push_back(d); };
    actions.onScaleUpdate = [this](const ScaleUpdateDetails& d) { updates.push_back(d); };
    actions.onScaleEnd = [this](const ScaleEndDetails&) { ++ends; };
    actions.onTapUp = [this](QPointF at) { taps.push_back(at); };
    make(std::move(actions));
  }
  // Replaces the surface and its scene, first from SetUp and again in tests with other actions;
  // the earlier surface is destroyed by the assignment. The new scene becomes a child of the new
  // surface, which then owns it, so `scene` stays a plain pointer.
  void make(ViewfinderGestureActions actions) {
    scene = new QWidget;
    surface = std::make_unique<ViewfinderGestureSurface>(HitBehavior::opaque, std::move(actions), scene);
    surface->resize(300, 200);
    surface->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface.get()));
  }

  static QPointingDevice* touchScreen() {
    // The device is created once and shared by all tests, as it stands for the screen and keeps no
    // gesture of its own.
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
  }

  QWidget* scene = nullptr;
  std::unique_ptr<ViewfinderGestureSurface> surface;
  std::vector<ScaleStartDetails> starts;
  std::vector<ScaleUpdateDetails> updates;
  int ends = 0;
  std::vector<QPointF> taps;
};

TEST_F(ViewfinderGestureSurfaceTest, ATouchDragStartsAfterEightPixelsAndKeepsTheEarlierMovement) {
  EXPECT_EQ(scene->parentWidget(), surface.get());
  EXPECT_EQ(scene->geometry(), surface->rect()) << "the scene fills the surface";
  QTest::touchEvent(scene, touchScreen()).press(0, QPoint(100, 100));
  QTest::touchEvent(scene, touchScreen()).move(0, QPoint(107, 100));
  EXPECT_TRUE(starts.empty()) << "7 pixels are not yet a gesture";
  // The first update carries the whole way from the press, 109 - 100 = 9 pixels, not just the 2
  // since the last move, so the picture does not lag behind the finger by the starting distance.
  QTest::touchEvent(scene, touchScreen()).move(0, QPoint(109, 100));
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].focalPointDelta, (GestureOffset{9, 0}));
  QTest::touchEvent(scene, touchScreen()).move(0, QPoint(115, 104));
  ASSERT_EQ(updates.size(), 2u);
  // From then on each update holds only the step since the one before: 115 - 109 = 6 across and
  // 104 - 100 = 4 down.
  EXPECT_EQ(updates[1].focalPointDelta, (GestureOffset{6, 4}));
  QTest::touchEvent(scene, touchScreen()).release(0, QPoint(115, 104));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(taps.empty()) << "a press that became a scale gesture is no tap";
}

TEST_F(ViewfinderGestureSurfaceTest, ASecondFingerClaimsAtOnce) {
  QTest::touchEvent(scene, touchScreen()).press(0, QPoint(100, 100));
  // 3 pixels are too few to start a gesture with one finger, so the start seen below is due to the
  // second finger alone.
  QTest::touchEvent(scene, touchScreen()).move(0, QPoint(103, 100));
  QTest::touchEvent(scene, touchScreen()).stationary(0).press(1, QPoint(200, 100));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].pointerCount, 2);
  // Both fingers leave in one event and the gesture ends once, not once for each finger.
  QTest::touchEvent(scene, touchScreen()).release(0, QPoint(103, 100)).release(1, QPoint(200, 100));
  EXPECT_EQ(ends, 1);
}

TEST_F(ViewfinderGestureSurfaceTest, MouseDragsStartAfterTwoPixelsAndClicksAreTaps) {
  QTest::mousePress(scene, Qt::LeftButton, {}, QPoint(50, 50));
  // 2 pixels are still a click and the third makes it a drag, much sooner than the 8 allowed for a
  // finger. The delta again counts from the press at 50.
  QTest::mouseMove(scene, QPoint(52, 50));
  EXPECT_TRUE(starts.empty());
  QTest::mouseMove(scene, QPoint(53, 50));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(updates.back().focalPointDelta, (GestureOffset{3, 0}));
  QTest::mouseRelease(scene, Qt::LeftButton, {}, QPoint(53, 50));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(taps.empty()) << "the 3-pixel drag was claimed, so it is no tap";

  QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(40, 30));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], QPointF(40, 30));
  EXPECT_FALSE(surface->hasDoubleTapRecognizer()) << "no double-tap action, no double-tap recognizer";
}

TEST_F(ViewfinderGestureSurfaceTest, WithADoubleTapActionADoubleClickRunsIt) {
  int doubleTaps = 0;
  // Only these two actions are set, and the surface from SetUp is replaced, so scale gestures are
  // not recorded here.
  make({.onTapUp = [this](QPointF at) { taps.push_back(at); }, .onDoubleTap = [&] { ++doubleTaps; }});
  ASSERT_TRUE(surface->hasDoubleTapRecognizer());
  QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(40, 30));
  // The second click lands one pixel away and still counts as the same double tap. Neither click
  // may be reported as a tap as well.
  QTest::mouseClick(scene, Qt::LeftButton, {}, QPoint(41, 30));
  EXPECT_EQ(doubleTaps, 1);
  EXPECT_TRUE(taps.empty());
}

TEST(PanelGrabHandleTest, ABarWithItsSpacingReportingVerticalDrags) {
  std::vector<double> moves;
  int endsSeen = 0;
  PanelGrabHandle handle([&](double dy) { moves.push_back(dy); }, [&](double) { ++endsSeen; });
  // Only the width is chosen here; the height is the handle's own and is checked on the next line.
  handle.resize(200, handle.height());
  EXPECT_EQ(handle.height(), 32);
  handle.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&handle));
  const QImage image = handle.grab().toImage();
  const QColor dim = platform::ui::Theme::of(&handle).colors().dimText;
  // The bar is centred on x = 100 and 32 wide, so it covers about 84 to 116. The three probes sit
  // inside it, above it, and just past its right end at 117.
  EXPECT_EQ(image.pixelColor(100, 15), dim) << "the bar sits 14 below the top";
  EXPECT_NE(image.pixelColor(100, 12), dim);
  EXPECT_NE(image.pixelColor(100 + 17, 15), dim) << "the bar is 32 wide";
  QTest::mousePress(&handle, Qt::LeftButton, {}, QPoint(100, 16));
  QTest::mouseMove(&handle, QPoint(100, 40));
  QTest::mouseMove(&handle, QPoint(100, 50));
  QTest::mouseRelease(&handle, Qt::LeftButton, {}, QPoint(100, 50));
  ASSERT_FALSE(moves.empty());
  // The last move is 50 - 40 = 10, so the handle reports steps and not the 34 pixels since the
  // press. A caller has to add them up.
  EXPECT_DOUBLE_EQ(moves.back(), 10);
  EXPECT_EQ(endsSeen, 1);
}

TEST_F(ViewfinderGestureSurfaceTest, WheelStepsReachTheWheelActionInScrollUnitsDownward) {
  std::vector<std::pair<QPointF, double>> scrolls;
  ViewfinderGestureActions actions;
  actions.onScroll = [&](QPointF at, double deltaY) { scrolls.emplace_back(at, deltaY); };
  make(std::move(actions));
  // Sends one wheel event to the scene and returns whether it was accepted. An event left
  // unaccepted would travel on to the widgets around the surface.
  const auto wheel = [&](QPoint pixels, QPoint angle) {
    QWheelEvent event(QPointF(40, 30), surface->mapToGlobal(QPointF(40, 30)), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scene, &event);
    return event.isAccepted();
  };
  // A notch towards the user (−120 eighths of a degree) is 100 units down; a
  // pixel-scrolling device gives its pixels.
  EXPECT_TRUE(wheel({}, {0, -120}));
  // With both values given, the pixels win: 240 angle units would be 200 scroll units, but the
  // result is 30. The sign turns round, because Qt counts upward as positive and the action counts
  // downward.
  EXPECT_TRUE(wheel({0, 30}, {0, 240}));
  EXPECT_TRUE(wheel({}, {120, 0}));
  ASSERT_EQ(scrolls.size(), 3u);
  EXPECT_EQ(scrolls[0].first, QPointF(40, 30));
  EXPECT_DOUBLE_EQ(scrolls[0].second, 100);
  EXPECT_DOUBLE_EQ(scrolls[1].second, -30);
  EXPECT_DOUBLE_EQ(scrolls[2].second, 0) << "a sideways step has no vertical distance";
  EXPECT_TRUE(starts.empty() && updates.empty());
}

}  // namespace
}  // namespace orvane::viewfinder
