/*
 * Checks how wheel, mouse drag and pinch change the viewfinder's camera pose, and who holds the
 * scene history meanwhile. Wheel and mouse events go to the scene canvas, while pinches call the
 * gesture functions directly. Expected values come from the pinhole relation between pixels and
 * angles, so they hold at any layer size. Camera values and the scene history are shared by the
 * process, and the fixture resets the first and checks that no hold on the second is left.
 */
#include "viewfinder/page/ui/viewport_gestures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "user_data/scene_history/scene_history.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// Degrees in one radian: the pose is in radians, the home map's camera in degrees.
constexpr double kDegrees = 180 / std::numbers::pi;

// A page without a camera position: the sky alone, which the gestures turn
// and zoom all the same.
class ViewportGesturesTest : public ::testing::Test {
 protected:
  ViewportGesturesTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    // The field of view must start from a known focal length, whatever an earlier test published.
    map::homeMapCameraState().cameraFocalMm.setValue(35);
    page = new ViewfinderPage({.key = "vr"}, &window);
    window.layout()->addWidget(page);
    window.show();
    // EXPECT and not ASSERT, because an ASSERT returns from its function in a way a constructor
    // does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    platform::drainMicrotasks();
    QApplication::processEvents();
    // Found by object name and then cast. Either step can give null, which is why tests that use
    // the layer check it first.
    layer = dynamic_cast<ViewfinderGestureSurface*>(page->findChild<QWidget*>("viewfinderViewportGestures"));
  }
  ~ViewportGesturesTest() override {
    // The page goes before the hold count is read below, as closing it gives back a hold still
    // taken. Deleting null is harmless after a test that closed the page itself.
    delete page;
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    map::homeMapCameraState().cameraPitchDeg.setValue(0);
    map::homeMapCameraState().cameraFocalMm.setValue(35);
    EXPECT_EQ(user_data::sceneHistory().suspendCount(), 0) << "the page gave its hold back";
  }

  // Takes a position in the layer's coordinates but sends the event to the canvas, which works
  // because the canvas fills the layer. Delivery is synchronous, so the result tells at once
  // whether the event was accepted. An angle of 120 is one notch.
  bool wheel(QPointF at, QPoint angle) {
    QWheelEvent event(at, layer->mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->sceneCanvas(), &event);
    return event.isAccepted();
  }
  QWidget* canvas() const { return page->sceneCanvas(); }
  QPointF centre() const { return QRectF(layer->rect()).center(); }
  // Zooming multiplies this tangent and not the angle itself, so ratios of it can be compared
  // directly with zoom factors.
  double halfTangent() const { return std::tan(page->state().pose.fieldOfView / 2); }

  QWidget window;
  ViewfinderPage* page = nullptr;
  ViewfinderGestureSurface* layer = nullptr;
};

TEST_F(ViewportGesturesTest, TheGestureLayerHoldsTheSceneAndTakesItsPointers) {
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->hitBehavior(), HitBehavior::opaque);
  EXPECT_EQ(layer->size(), page->sceneCanvas()->size());
  EXPECT_GT(layer->width(), 0);
  EXPECT_EQ(page->sceneCanvas()->parentWidget(), layer);
  EXPECT_TRUE(layer->hasDoubleTapRecognizer());
  // The canvas's own taps still come: one leaves fullscreen.
  page->update([](ViewfinderPageState& state) { state.fullscreen = true; });
  QTest::mouseClick(canvas(), Qt::LeftButton, Qt::NoModifier, centre().toPoint());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().fullscreen; }, 5000));
}

TEST_F(ViewportGesturesTest, WheelNotchesZoomAboutThePointerAndTheViewIsPublishedAfterThem) {
  ASSERT_NE(layer, nullptr);
  const ViewfinderCameraPose start = page->state().pose;
  const double tangent = halfTangent();
  window.grab().save(common::testing::snapshotDir() + "/viewport_wheel_start.png");
  // At the centre a notch towards the user widens the half-field tangent by
  // e^0.2 and keeps the direction.
  EXPECT_TRUE(wheel(centre(), {0, -120}));
  EXPECT_NEAR(halfTangent() / tangent, 1.2214028, 1e-6);
  EXPECT_NEAR(page->state().pose.yaw, start.yaw, 1e-12);
  EXPECT_NEAR(page->state().pose.pitch, start.pitch, 1e-12);
  EXPECT_TRUE(wheel(centre(), {0, 120}));
  // The opposite notch multiplies by e^-0.2, which cancels the first one and leaves the tangent
  // saved at the start valid for the sums below.
  EXPECT_NEAR(halfTangent(), tangent, 1e-12);

  // A sideways step changes nothing.
  const ViewfinderCameraPose before = page->state().pose;
  // The event is still accepted although it changes nothing.
  EXPECT_TRUE(wheel(centre(), {120, 0}));
  EXPECT_EQ(page->state().pose, before);

  // Away from the centre the point's direction stays: right of the centre a
  // zoom in turns the view right, below it down.
  EXPECT_TRUE(wheel(centre() + QPointF(200, 100), {0, 120}));
  const double h = layer->height();
  // The focal lengths in pixels before and after the zoom. A point x pixels off the centre lies
  // atan(x / focal) away from the view direction, and the view turns by the difference. With e =
  // 400, for example, g is 488.6, and 200 pixels give 0.4636 - 0.3886, about 0.075 rad to the
  // right.
  const double e = h / 2 / tangent;
  const double g = h / 2 / halfTangent();
  EXPECT_NEAR(page->state().pose.yaw - before.yaw, std::atan(200 / e) - std::atan(200 / g), 1e-9);
  EXPECT_NEAR(page->state().pose.pitch - before.pitch, -(std::atan(100 / e) - std::atan(100 / g)), 1e-9);

  window.grab().save(common::testing::snapshotDir() + "/viewport_wheel_zoomed_in.png");
  // 250 ms after the last step the view goes to the home map's camera.
  const double expectedFocal = 24 / (2 * halfTangent());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return std::abs(map::homeMapCameraState().cameraFocalMm.value() - expectedFocal) < 0.01; }, 5000));
  EXPECT_NEAR(map::homeMapCameraState().cameraDirectionDeg.value(), page->state().pose.yaw * kDegrees, 1e-6);
}

TEST_F(ViewportGesturesTest, AMouseDragTurnsTheViewWhileTheSceneHistoryIsHeld) {
  ASSERT_NE(layer, nullptr);
  const ViewfinderCameraPose start = page->state().pose;
  // The focal length in pixels, here the number of pixels a drag needs to turn the view by one
  // radian.
  const double k = layer->height() / 2 / std::tan(start.fieldOfView / 2);
  const QPoint from = centre().toPoint();
  QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(canvas(), from + QPoint(30, 0));
  QTest::mouseMove(canvas(), from + QPoint(60, -40));
  EXPECT_TRUE(page->state().holdsInteraction);
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 1);
  QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(60, -40));
  EXPECT_FALSE(page->state().holdsInteraction);
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 0);
  // The scene follows the pointer: right lowers the yaw, up the pitch.
  EXPECT_NEAR(page->state().pose.yaw, start.yaw - 60 / k, 1e-9);
  EXPECT_NEAR(page->state().pose.pitch, start.pitch - 40 / k, 1e-9);
  EXPECT_EQ(page->state().pose.fieldOfView, start.fieldOfView);

  // Dragged far up: the pitch stops 0.7 rad below the horizon.
  const int bottom = layer->height() - 5;
  // One sweep turns the view by less than twice the half-field tangent, about 0.69 rad at a focal
  // length of 35, so it is repeated until the limit is surely reached.
  for (int i = 0; i < 4; ++i) {
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), bottom));
    QTest::mouseMove(canvas(), QPoint(from.x(), bottom - 20));
    QTest::mouseMove(canvas(), QPoint(from.x(), 5));
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), 5));
  }
  EXPECT_DOUBLE_EQ(page->state().pose.pitch, -0.7);
}

// The scale in an update counts from the start of the gesture, and the page keeps the last one it
// used as a baseline. The focal point stays in the middle, so only the zoom changes.
TEST_F(ViewportGesturesTest, APinchZoomsByTheChangeSinceTheLastUpdate) {
  beginViewportGesture(*page);
  const double tangent = halfTangent();
  const GestureOffset middle{centre().x(), centre().y()};
  updateViewportGesture(*page, {.focalPoint = middle, .localFocalPoint = middle, .scale = 2, .pointerCount = 2});
  EXPECT_NEAR(halfTangent(), tangent / 2, 1e-12);
  // Back at 1 does not zoom (nor move the baseline); at 3 the ratio is 3 / 2.
  updateViewportGesture(*page, {.focalPoint = middle, .localFocalPoint = middle, .scale = 1, .pointerCount = 2});
  EXPECT_NEAR(halfTangent(), tangent / 2, 1e-12);
  // The baseline is still 2, so 3 zooms by 1.5, and the tangent ends at a third of where it began.
  updateViewportGesture(*page, {.focalPoint = middle, .localFocalPoint = middle, .scale = 3, .pointerCount = 2});
  EXPECT_NEAR(halfTangent(), tangent / 2 / 1.5, 1e-12);
  endViewportGesture(*page);
  // A new gesture starts from a scale of 1 again.
  beginViewportGesture(*page);
  EXPECT_EQ(page->state().pinchScaleBaseline, 1);
  endViewportGesture(*page);
}

TEST_F(ViewportGesturesTest, WhileAPanoramaRendersOrTheSkyIsDraggedGesturesAreDroppedWhole) {
  ASSERT_NE(layer, nullptr);
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (const auto block : {+[](ViewfinderPageState& state) { state.panorama.rendering = true; },
                           +[](ViewfinderPageState& state) { state.skyDragOn = true; }}) {
    // Both flags are cleared first, so each round tests one reason alone.
    page->update([](ViewfinderPageState& state) {
      state.panorama.rendering = false;
      state.skyDragOn = false;
    });
    page->update(block);
    const ViewfinderCameraPose before = page->state().pose;
    // The wheel event is accepted even though the zoom is dropped.
    EXPECT_TRUE(wheel(centre(), {0, 120}));
    const QPoint from = centre().toPoint();
    QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(canvas(), from + QPoint(30, 0));
    QTest::mouseMove(canvas(), from + QPoint(60, 20));
    // Checked while the button is still down: a blocked drag must not take the hold at all, not
    // merely give it back at the end.
    EXPECT_FALSE(page->state().holdsInteraction);
    QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 20));
    EXPECT_EQ(page->state().pose, before);
    EXPECT_EQ(user_data::sceneHistory().suspendCount(), 0);
  }
  page->update([](ViewfinderPageState& state) {
    state.panorama.rendering = false;
    state.skyDragOn = false;
  });
}

TEST_F(ViewportGesturesTest, TheHoldIsGivenBackOnceForOneTouch) {
  // Another holder keeps its own hold.
  user_data::sceneHistory().suspend();
  // The second begin adds no hold of its own: the count is 2, one for the other holder and one for
  // the page, and not 3.
  beginViewportGesture(*page);
  beginViewportGesture(*page);
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 2);
  releaseInteractionHold(*page);
  // The second release finds nothing to give back. Resuming again would take away the other
  // holder's hold and bring the count to 0.
  releaseInteractionHold(*page);
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 1);
  user_data::sceneHistory().resume();

  // Closing the page gives back a hold still taken.
  takeInteractionHold(*page);
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 1);
  delete page;
  // The fixture's destructor deletes this pointer as well, so it must not be left pointing at the
  // closed page.
  page = nullptr;
  EXPECT_EQ(user_data::sceneHistory().suspendCount(), 0);
}

}  // namespace
}  // namespace orvane::viewfinder
