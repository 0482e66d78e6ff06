/*
 * Checks how the home map's camera is framed around its pins and how the corner controls follow
 * pins, selection and map style. There is no map view, so the tests set shared notifiers and
 * controller values, call the framing function or tap the control, and read the camera move left
 * pending in the controller. Expected zooms and offsets are worked out from the window size. As
 * the state is shared by the process, it is reset before and after each test.
 */
#include "home/shell/map_corner_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "common/geo/web_mercator.h"
#include "common/l10n/message_lookup.h"
#include "home/shell/camera_framing.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/home_scale_bar.h"
#include "map/surface/pin_status_row.h"

namespace orvane::home {
namespace {

using common::GeoPoint;

// The process's home map without a view, in a 1000 x 800 window; camera
// moves stay pending where the test reads them.
class MapCornerControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Runs on both sides of a test, so it neither inherits a pin, a selection or a pending move nor
  // leaves one behind. The provider and style choices are not covered here; a test that changes
  // them restores them itself.
  static void reset() {
    map::HomeMapController::instance().resetForTesting();
    map::resetHomeMapSelectionForTesting();
    map::resetHomeMapCameraStateForTesting();
    mapReserveNotifier().setValue(0);
  }
  static map::HomeMapController& controller() { return map::HomeMapController::instance(); }
  static map::HomeMapCameraState& pins() { return map::homeMapCameraState(); }
  static std::optional<map::HomeMapCamera::CameraMove> lastMove() { return controller().camera().pendingCameraMove(); }

  QWidget window;
};

// Fifteen is a lower limit, not a fixed zoom: 12 is raised to 15, while 17 is kept. Both pins are
// set, so the target also shows that the selected pin is framed alone.
TEST_F(MapCornerControlsTest, ASelectedPinIsFocusedAtLeastAtZoomFifteen) {
  window.resize(1000, 800);
  pins().scenePinPoint.setValue(GeoPoint{46.5, 7.9});
  pins().cameraPinPoint.setValue(GeoPoint{46.0, 7.0});
  pins().selectedPinKind.setValue(common::HomeMapPinKind::scene);
  for (const auto& [zoom, expected] : {std::pair{12.0, 15.0}, std::pair{17.0, 17.0}}) {
    controller().camera().setCameraZoom(zoom);
    frameCameraAndScene(&window);
    ASSERT_TRUE(lastMove());
    EXPECT_EQ(lastMove()->target, (GeoPoint{46.5, 7.9}));
    EXPECT_EQ(lastMove()->zoom, expected);
  }
}

TEST_F(MapCornerControlsTest, TwoPinsAreFittedAboveTheBottomReserve) {
  window.resize(1000, 800);
  // Both points lie on the equator, so the box around them has no height and its width alone
  // decides the zoom.
  const GeoPoint camera{0.0, 0.0};
  const GeoPoint scene{0.0, 0.09};
  pins().cameraPinPoint.setValue(camera);
  pins().scenePinPoint.setValue(scene);
  frameCameraAndScene(&window);
  ASSERT_TRUE(lastMove() && lastMove()->target && lastMove()->zoom);
  const double openZoom = *lastMove()->zoom;
  // 320 of the 1000 px are kept free at the sides, which leaves 680. The box is widened by 7/6,
  // from 0.09 to 0.105 degrees, and at zoom z it takes 256 * 2^z * 0.105 / 360 px. Setting that
  // equal to 680 gives a zoom of about 13.15.
  EXPECT_NEAR(openZoom, std::log2(680.0 / 256 / (0.09 * 7 / 6 / 360)), 1e-6);

  // A 400 px panel over the bottom raises the bottom inset to 336: the box's
  // middle sits 88 px higher, so the camera looks further south.
  mapReserveNotifier().setValue(400);
  frameCameraAndScene(&window);
  ASSERT_TRUE(lastMove() && lastMove()->target);
  // Multiplying by the world's width in pixels turns the Mercator fraction into a distance on
  // screen. The fraction grows towards the south, so the positive 88 means a camera centre south
  // of the pins. It is half the growth of the inset, from 160 to 336.
  const double world = 256 * std::exp2(*lastMove()->zoom);
  const double boxMiddleY = common::webMercatorFraction(GeoPoint{0.0, 0.0}).y;
  EXPECT_NEAR((common::webMercatorFraction(*lastMove()->target).y - boxMiddleY) * world, 88, 1e-6);
}

TEST_F(MapCornerControlsTest, TheThumbShowsNoPinStatusWhileASelectionIsActive) {
  window.resize(800, 600);
  controller().camera().setCameraTarget(GeoPoint{47.0, 8.0});
  controller().camera().setCameraZoom(12);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  const MapCornerControls controls = buildMapCornerControls(&window);
  ASSERT_NE(controls.pinStatus, nullptr);
  // The camera pin on another continent: far away, with the chip.
  pins().cameraPinPoint.setValue(GeoPoint{-33.9, 151.2});
  // The control is read without running the event loop, so it has to follow the notifiers
  // directly. The chip is fetched anew each time because it is removed once a selection is active.
  EXPECT_EQ(controls.pinStatus->zoomControl()->pinAlert(), common::HomeMapPinAlert::farAway);
  EXPECT_NE(controls.pinStatus->chip(), nullptr);
  map::selectedMapLocation().setValue(map::SelectedMapLocation{GeoPoint{47.1, 8.1}, "Selected point"});
  EXPECT_EQ(controls.pinStatus->zoomControl()->pinAlert(), common::HomeMapPinAlert::none);
  EXPECT_EQ(controls.pinStatus->chip(), nullptr);

  // Tapping the thumb now focuses the selected point.
  map::MapZoomControl* zoom = controls.pinStatus->zoomControl();
  const QPointF at = zoom->thumbRect().center();
  // The press and release are built by hand and sent straight to the control, as the window is
  // never shown. The position is in the control's own coordinates, and the release reports no
  // button still held.
  QMouseEvent press(QEvent::MouseButtonPress, at, zoom->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, zoom->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(zoom, &press);
  QApplication::sendEvent(zoom, &release);
  ASSERT_TRUE(lastMove());
  EXPECT_EQ(lastMove()->target, (GeoPoint{47.1, 8.1}));
  // The zoom was 12, so the limit of fifteen applies to a selected point as it does to a pin.
  EXPECT_EQ(lastMove()->zoom, 15);
}

TEST_F(MapCornerControlsTest, TheScaleBarTurnsLightOverImagery) {
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  // The earlier choices are kept for the end of the test. The checks in between are EXPECTs, which
  // do not return early, so the restoring lines are reached even when one fails.
  const geodata::HomeMapProvider savedProvider = map::homeMapProviderChoice().value();
  const map::HomeMapStyle savedStyle = map::rasterStyleChoice().value();
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  map::rasterStyleChoice().setValue(map::HomeMapStyle::osm);
  const MapCornerControls controls = buildMapCornerControls(&window);
  EXPECT_FALSE(controls.scaleBar->overDarkMap());
  // The style changes after the bar was built, so this also shows that an existing bar follows the
  // choice.
  map::rasterStyleChoice().setValue(map::HomeMapStyle::esriWorldImagery);
  EXPECT_TRUE(controls.scaleBar->overDarkMap());
  map::rasterStyleChoice().setValue(savedStyle);
  map::homeMapProviderChoice().setValue(savedProvider);
}

}  // namespace
}  // namespace orvane::home
