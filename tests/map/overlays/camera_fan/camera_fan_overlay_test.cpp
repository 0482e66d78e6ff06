// The camera fan over the running raster home map: what it shows, and how
// dragging it turns the camera and changes the focal length.
#include <QTest>
#include <cmath>
#include <numbers>

#include "common/settings/camera_preferences.h"
#include "map/overlays/camera_fan/camera_fan_overlay.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/overlays/raster_home_map_fixture.h"
#include "map/painters/camera_direction_arrow_painter.h"
#include "map/painters/camera_field_of_view_painter.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

// Drives the overlay with screen positions given relative to the pin. The tests start from a pin
// at 46.0, 7.5, a direction of 60° and a 35 mm lens, and the expected numbers below depend on
// these values.
class CameraFanOverlayTest : public testing_support::RasterHomeMapTest {
 protected:
  CameraFanOverlay& fan() { return map->layer<HomeMapSkyLayers>()->cameraFan(); }
  // The projected position is dereferenced unchecked, so call this, and along(), only after
  // showMap().
  QPointF pin() { return *map->screenOffsetOf({46.0, 7.5}); }
  // Angles run clockwise from the top of the screen. Screen y grows downward, hence the minus:
  // along(90, 80) is 80 px right of the pin, along(0, 80) is 80 px above it.
  QPointF along(double screenDeg, double distance) {
    const QPointF p = pin();
    return {p.x() + std::sin(screenDeg * kDeg) * distance, p.y() - std::cos(screenDeg * kDeg) * distance};
  }
};

TEST_F(CameraFanOverlayTest, ShowsTheFanTheArrowOrNothing) {
  showMap();
  const auto* painter = fan().fanPainter();
  ASSERT_TRUE(painter);
  EXPECT_NEAR(painter->fields().heading, 60 * kDeg, 1e-12);
  // Half the angle of view is atan(sensor width / (2 * focal length)): 36 mm over 2 * 35 gives
  // about 27.2°. The 23.5 mm sensor below gives about 18.6°.
  EXPECT_NEAR(painter->fields().halfAngle, std::atan(36 / 70.0), 1e-12);
  EXPECT_NEAR(painter->fields().length, 112.7, 0.1);
  EXPECT_NEAR(painter->fields().centre.x(), pin().x(), 1e-9);
  snapshot("camera_fan_normal");

  // A crop sensor narrows the fan.
  common::selectedCameraNotifier().setValue(common::CameraSensor{"crop", std::nullopt, 23.5, 15.6, 24});
  EXPECT_NEAR(fan().fanPainter()->fields().halfAngle, std::atan(23.5 / 70.0), 1e-12);
  // Back to no chosen camera, so the following steps and snapshots use the 36 mm width again.
  common::selectedCameraNotifier().setValue(std::nullopt);

  // With the fan switched off but the pin still set, the arrow takes over and shows the same 60°
  // direction.
  homeMapLayerFlags().cameraFan.setValue(false);
  EXPECT_FALSE(fan().fanPainter());
  ASSERT_TRUE(fan().arrowPainter());
  EXPECT_NEAR(fan().arrowPainter()->direction().x(), std::sin(60 * kDeg), 1e-9);
  snapshot("camera_fan_switched_off");

  // The flag goes back on first, so that the missing pin alone accounts for the absent fan and
  // arrow.
  homeMapLayerFlags().cameraFan.setValue(true);
  map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  EXPECT_FALSE(fan().fanPainter());
  EXPECT_FALSE(fan().arrowPainter());
  EXPECT_FALSE(map->overlayStack()->hasLayer(CameraFanOverlay::kLayer));
  snapshot("camera_fan_pin_missing");
}

TEST_F(CameraFanOverlayTest, DraggingInsideTurnsAndStoresTheDirection) {
  showMap();
  // toPoint() rounds to whole pixels, so the press is not at exactly 60°. The expected turn is
  // therefore worked out from the rounded points, not from 100 - 60.
  const QPoint start = along(60, 80).toPoint();
  QTest::mousePress(map->mapView(), Qt::LeftButton, {}, start);
  EXPECT_TRUE(fan().drag().active());
  EXPECT_TRUE(fanDragActive().value());
  QTest::mouseMove(map->mapView(), along(100, 80).toPoint());
  auto& camera = map::homeMapCameraState();
  // The grab point's offset from the fan centre is kept.
  const double startAngle = std::atan2(start.x() - pin().x(), -(start.y() - pin().y())) / kDeg;
  const QPoint moved = along(100, 80).toPoint();
  const double movedAngle = std::atan2(moved.x() - pin().x(), -(moved.y() - pin().y())) / kDeg;
  EXPECT_NEAR(camera.cameraDirectionDeg.value(), 60 + movedAngle - startAngle, 1e-6);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(user_data::kPrefCameraDirectionDeg))
      << "nothing is stored while the pointer moves";
  QTest::mouseRelease(map->mapView(), Qt::LeftButton, {}, along(100, 80).toPoint());
  EXPECT_FALSE(fanDragActive().value());
  // The release stores the direction. The fallback of -1 makes a missing key fail, since the
  // direction is near 100 here.
  EXPECT_NEAR(platform::Preferences::instance().getDouble(user_data::kPrefCameraDirectionDeg).value_or(-1),
              camera.cameraDirectionDeg.value(), 1e-9);
  EXPECT_DOUBLE_EQ(camera.cameraFocalMm.value(), 35);
}

TEST_F(CameraFanOverlayTest, EdgeDragSetsTheFocalLengthAndEscapeCancels) {
  showMap();
  auto& camera = map::homeMapCameraState();
  // The left edge lies at 60 - 27.2 = 32.8°. The press at 30.8° is 2° outside it, and that offset
  // is kept: a pointer at 50.8° puts the edge at 52.8°. With the right edge fixed at 87.2° the
  // opening shrinks to 34.4°, which takes about 58 mm.
  const double half = std::atan(36 / 70.0) / kDeg;
  // Just outside the left edge, then pulled toward the right one.
  ASSERT_TRUE(fan().beginDrag(along(60 - half - 2, 90)));
  EXPECT_EQ(fan().drag().mode(), FanDragMode::edge1);
  fan().moveDrag(along(60 - half + 18, 90));
  EXPECT_GT(camera.cameraFocalMm.value(), 50);
  fan().endDrag();
  EXPECT_NEAR(platform::Preferences::instance().getDouble(user_data::kPrefCameraFocalMm).value_or(-1),
              camera.cameraFocalMm.value(), 1e-9);

  // The first drag changed both values, so Escape has to return to these and not to the initial
  // 60° and 35 mm.
  const double focal = camera.cameraFocalMm.value();
  const double direction = camera.cameraDirectionDeg.value();
  const QPoint start = along(direction, 60).toPoint();
  QTest::mousePress(map->mapView(), Qt::LeftButton, {}, start);
  ASSERT_TRUE(fan().drag().active());
  QTest::mouseMove(map->mapView(), along(direction + 40, 60).toPoint());
  // Proves that the move took effect; without it the restore checks below would pass even if the
  // drag did nothing.
  EXPECT_NE(camera.cameraDirectionDeg.value(), direction);
  // Sent with the button still down, so the drag ends by cancelling and not by a release.
  QTest::keyClick(map->mapView(), Qt::Key_Escape);
  EXPECT_FALSE(fan().drag().active());
  EXPECT_DOUBLE_EQ(camera.cameraDirectionDeg.value(), direction);
  EXPECT_DOUBLE_EQ(camera.cameraFocalMm.value(), focal);
}

TEST_F(CameraFanOverlayTest, PressesAwayFromTheFanReachTheMap) {
  showMap();
  // Behind the fan, and on the pin itself.
  EXPECT_FALSE(fan().beginDrag(along(240, 80)));
  // A pointer on the pin has no angle around it, so there is no direction to grab.
  EXPECT_FALSE(fan().beginDrag(pin()));
  EXPECT_FALSE(fan().drag().active());
}

TEST_F(CameraFanOverlayTest, APinOffTheViewGetsItsEdgesTraced) {
  showMap();
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.0, 7.2});
  // The path is not there as soon as the pin moves. qWaitFor keeps processing events until it
  // appears, for at most 30 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fan().fanEdgePath().has_value(); }, 30000));
  EXPECT_LE(fan().fanEdgePath()->size(), 31u);
  EXPECT_GT(fan().fanEdgePath()->size(), 3u);
  ASSERT_TRUE(fan().fanPainter());
  // The painter has to draw the very path the overlay reports, or the visible edges and the
  // reported ones would differ.
  EXPECT_EQ(fan().fanPainter()->fields().outline, fan().fanEdgePath());
  // With the pin back in view the traced path has to be dropped, which is waited for in the same
  // way.
  map::homeMapCameraState().cameraPinPoint.setValue(common::GeoPoint{46.0, 7.5});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fan().fanEdgePath().has_value(); }, 30000));
}

}  // namespace
}  // namespace orvane::map
