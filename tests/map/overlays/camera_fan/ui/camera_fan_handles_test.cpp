// The camera fan's drag handles over the web map.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <cmath>
#include <numbers>

#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/camera_fan/ui/camera_fan_handles.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

// Turns degrees into radians, so that settings kept in degrees can be compared with positions
// worked out by trigonometry.
constexpr double kRad = std::numbers::pi / 180;

// Sets up what the handles need before they appear: a shown map widget, an active web map, an
// untilted camera and a pin with a known screen point. The controller, the layer flags and the
// camera state outlive a test, so they are reset on both sides of it.
class CameraFanHandlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& controller = HomeMapController::instance();
    controller.resetForTesting();
    resetHomeMapLayerFlagsForTesting();
    // The web map answers the camera pin at (300, 240).
    controller.camera().setScreenPointQuery([](common::GeoPoint) -> QCoro::Task<std::optional<common::PlanePoint>> {
      co_return common::PlanePoint{300, 240};
    });
    controller.camera().webMapViewActive().setValue(true);
    auto& camera = map::homeMapCameraState();
    camera.cameraDirectionDeg.setValue(90);
    camera.cameraFocalMm.setValue(35);
    camera.cameraPortrait.setValue(false);
    camera.cameraPinPoint.setValue(common::GeoPoint{46.5, 7.9});
    map.resize(640, 480);
    // Qt reports a child as visible once its parent is shown, so without this the waits on
    // isVisible() would run out.
    map.show();
  }
  void TearDown() override {
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
    resetHomeMapLayerFlagsForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // Each test makes its handles on the stack as a child of this widget. They are destroyed first
  // and leave the child list, so the widget does not delete them a second time.
  QWidget map;
};

TEST_F(CameraFanHandlesTest, HandlesStandOnTheDirectionAndBeyondTheEdges) {
  CameraFanHandles handles(&map);
  // The pin's screen point comes from a coroutine, so the event loop has to run before the handles
  // can be placed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return handles.isVisible(); }, 30000));
  const auto centres = handles.handleCentres();
  ASSERT_EQ(centres.size(), 3u);
  // Half the angle of view of a 36 mm wide frame at 35 mm, about 27.2°. The handles stand 150
  // pixels from the pin, so the edge ones lie 150 * sin(27.2°) = 68.6 pixels above and below it,
  // at y = 171.4 and 308.6.
  const double half = std::atan(36 / 70.0);
  EXPECT_NEAR(centres[0].x(), 450, 1e-9);
  EXPECT_NEAR(centres[0].y(), 240, 1e-9);
  EXPECT_NEAR(centres[1].y(), 240 - 150 * std::cos(90 * kRad - half), 1e-9);
  EXPECT_NEAR(centres[2].y(), 240 + 150 * std::cos(90 * kRad - half), 1e-9);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  map.setStyleSheet("background: #223");
  EXPECT_TRUE(map.grab().save(folder + "/camera_fan_handles.png"));
  // A very long lens still keeps the edge handles 13° from the direction one.
  map::homeMapCameraState().cameraFocalMm.setValue(2000);
  // With x first and y negated, atan2 gives a bearing clockwise from up. At 2000 mm the half angle
  // is only about 0.5°, so the 13° minimum decides and the first edge handle stands at 90 - 13 =
  // 77°.
  EXPECT_NEAR(std::atan2(handles.handleCentres()[1].x() - 300, -(handles.handleCentres()[1].y() - 240)) / kRad, 77,
              1e-9);
  // Elsewhere the pointer reaches the map beneath.
  EXPECT_EQ(map.childAt(450, 240), &handles);
  EXPECT_EQ(map.childAt(100, 100), nullptr);
}

// Each condition is restored before the next one is broken, so a single cause is at work in each
// check.
TEST_F(CameraFanHandlesTest, HiddenOffTheWebMapWithoutThePinOrTheFanSwitch) {
  CameraFanHandles handles(&map);
  ASSERT_TRUE(QTest::qWaitFor([&] { return handles.isVisible(); }, 30000));
  homeMapCamera().webMapViewActive().setValue(false);
  EXPECT_FALSE(handles.isVisible());
  homeMapCamera().webMapViewActive().setValue(true);
  homeMapLayerFlags().cameraFan.setValue(false);
  EXPECT_FALSE(handles.isVisible());
  homeMapLayerFlags().cameraFan.setValue(true);
  homeMapCamera().publishCameraOrientation(0, 30);
  EXPECT_FALSE(handles.isVisible()) << "tilted";
  homeMapCamera().publishCameraOrientation(0, 0);
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !handles.isVisible(); }, 30000));
}

TEST_F(CameraFanHandlesTest, DraggingHandlesTurnsAndNarrowsTheFan) {
  CameraFanHandles handles(&map);
  ASSERT_TRUE(QTest::qWaitFor([&] { return handles.isVisible(); }, 30000));
  auto& camera = map::homeMapCameraState();
  // The direction handle a quarter turn up.
  QTest::mousePress(&handles, Qt::LeftButton, {}, QPoint(450, 240));
  EXPECT_TRUE(fanDragActive().value());
  QTest::mouseMove(&handles, QPoint(300, 90));
  // The pointer is now straight above the pin at (300, 240), which is bearing 0.
  EXPECT_NEAR(camera.cameraDirectionDeg.value(), 0, 1e-9);
  QTest::mouseRelease(&handles, Qt::LeftButton, {}, QPoint(300, 90));
  EXPECT_FALSE(fanDragActive().value());
  // The fallback of -1 makes a preference that was not stored fail the check.
  EXPECT_NEAR(platform::Preferences::instance().getDouble(user_data::kPrefCameraDirectionDeg).value_or(-1), 0, 1e-9);

  // The first edge handle toward the direction: the fan narrows around the other edge.
  const QPoint edge = handles.handleCentres()[1].toPoint();
  const double startFocal = camera.cameraFocalMm.value();
  QTest::mousePress(&handles, Qt::LeftButton, {}, edge);
  ASSERT_TRUE(handles.drag().handleDragging());
  // Ten pixels left of the pin and 150 above it is a bearing of about -3.8°, which is inside the
  // old edge, so the angle shrinks and the focal length grows.
  QTest::mouseMove(&handles, QPoint(300 - 10, 90));
  EXPECT_GT(camera.cameraFocalMm.value(), startFocal);
  QTest::keyClick(&handles, Qt::Key_Escape);
  EXPECT_FALSE(handles.drag().handleDragging());
  EXPECT_DOUBLE_EQ(camera.cameraFocalMm.value(), startFocal) << "cancelled";
  // Narrowing around the other edge shifts the middle of the fan too, so Escape has to bring back
  // the direction as well as the focal length.
  EXPECT_NEAR(camera.cameraDirectionDeg.value(), 0, 1e-9);
}

}  // namespace
}  // namespace orvane::map
