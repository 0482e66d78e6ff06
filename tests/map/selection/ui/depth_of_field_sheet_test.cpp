/*
 * Drives the depth of field, lens and direction sheets against the shared camera state and the
 * stored preferences. Each sheet is placed in the map view, its controls are clicked or dragged,
 * and the result is read from the state, the preferences or the sheet's own texts. The state
 * outlives a single test, so the fixture sets the values the tests start from. Changes made to the
 * state from outside are usually followed by settle() before a widget is read.
 */
#include "map/selection/ui/camera/depth_of_field_sheet.h"

#include <QTest>
#include <cmath>
#include <limits>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "map/pins/camera_orientation.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ui/aim_direction_dial.h"
#include "map/pins/ui/camera_orientation_toggle.h"
#include "map/pins/ui/details_toggle_button.h"
#include "map/pins/ui/distance_readout_row.h"
#include "map/pins/ui/option_chip.h"
#include "map/regions/map_view_fixture.h"
#include "map/selection/ui/camera/direction_sheet.h"
#include "map/selection/ui/camera/focus_distance_row.h"
#include "map/selection/ui/camera/lens_sheet.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"

namespace orvane::map {
namespace {

// Focus at infinity is held in the state as a real infinity; the stored preference uses -1 for it
// instead.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Starts each test from a 35 mm lens at f/8, focused at 10 m in landscape, with no camera body
// chosen. The expected numbers below rest on these values, so a change here shifts them.
class CameraSheetsTest : public testing::MapViewTest {
 protected:
  void SetUp() override {
    MapViewTest::SetUp();
    auto& s = map::homeMapCameraState();
    s.cameraFocalMm.setValue(35);
    s.cameraFocusDistanceM.setValue(10);
    s.focusTracksScene.setValue(false);
    s.cameraPortrait.setValue(false);
    s.cameraDirectionDeg.setValue(0);
    common::exposureAperture().setValue(8);
    common::selectedCameraNotifier().setValue(std::nullopt);
    common::cocPixelLevel().setValue(false);
  }
  // Popups are closed and settled while the map view still exists, and the pins are removed
  // because they would otherwise carry over into the next test. The base fixture is torn down
  // last.
  void TearDown() override {
    common::dismissAllPopups();
    settle();
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
    MapViewTest::TearDown();
  }
  // Puts the sheet into the map view at a fixed width of 380 and its own preferred height, then
  // settles so that the layout is done before the test reads it. The Qt parent owns the view from
  // here on, so tests must not delete it.
  template <typename T>
  T* shown(T* view) {
    view->setParent(home);
    view->resize(380, view->sizeHint().height());
    view->show();
    settle();
    return view;
  }
};

TEST_F(CameraSheetsTest, DepthOfFieldOfAFullFrameBodyAtF8) {
  // 36 x 24 mm without a body: c = diagonal / 1500 = 0.0288 mm.
  const DepthOfField dof = currentDepthOfField();
  const double c = std::hypot(36.0, 24.0) / 1500;
  // The hyperfocal distance is f² / (N c) + f in millimetres, divided by 1000 for metres: 1225 /
  // (8 × 0.02884) + 35 is about 5344 mm, or 5.34 m. The focus of 10 m lies beyond that, which is
  // why the far limit is infinite.
  EXPECT_NEAR(dof.hyperfocalM, (35.0 * 35 / (8 * c) + 35) / 1000, 1e-9);
  EXPECT_EQ(dof.farM, kInf);
  // The distance needs both the camera pin and the scene pin, and none is placed here.
  EXPECT_FALSE(cameraToSceneDistance());
}

TEST_F(CameraSheetsTest, SheetFollowsItsInputsAndShowsDetailsOnRequest) {
  auto* sheet = shown(new DepthOfFieldSheet);
  FocusDistanceRow* row = sheet->focusRow();
  EXPECT_EQ(row->valueButton()->text(), "10 m");
  EXPECT_TRUE(row->valueButton()->isEnabled());
  EXPECT_FALSE(row->sceneChip()->isVisible());
  EXPECT_FALSE(sheet->detailsShown());
  EXPECT_EQ(sheet->details()->nearRow()->label(), "Near sharp limit");

  QTest::mouseClick(row->detailsToggle(), Qt::LeftButton);
  // The details open over time, so the clock is moved on by 300 ms before their state is read.
  clock.advance(std::chrono::milliseconds(300));
  EXPECT_TRUE(sheet->detailsShown());
  EXPECT_TRUE(row->detailsToggle()->isExpanded());
  EXPECT_EQ(sheet->details()->farRow()->valueText(), "∞");

  // A scene pin makes the Scene chip appear; a far focus inside H gives a far limit.
  placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{46, 7});
  // The pins lie 0.01 degrees of latitude apart, roughly 1.1 km.
  placeHomeMapPin(HomeMapPinKind::scene, common::GeoPoint{46.01, 7});
  settle();
  EXPECT_TRUE(row->sceneChip()->isVisible());
  // 2 m is nearer than the hyperfocal distance of about 5.34 m, so the far limit becomes finite.
  map::homeMapCameraState().cameraFocusDistanceM.setValue(2);
  settle();
  EXPECT_NE(sheet->details()->farRow()->valueText(), "∞");
  EXPECT_TRUE(sheet->grab().save(snapshotPath("depth_of_field_sheet")));

  QTest::mouseClick(row->infinityChip(), Qt::LeftButton);
  EXPECT_EQ(map::homeMapCameraState().cameraFocusDistanceM.value(), kInf);
  // The preference holds -1 for infinity, so code that reads it back has to translate that value.
  EXPECT_DOUBLE_EQ(platform::Preferences::instance().getDouble(user_data::kPrefCameraFocusDistanceM).value_or(0), -1);
  settle();
  EXPECT_EQ(row->valueButton()->text(), "∞");
  EXPECT_FALSE(row->valueButton()->isEnabled());
  // With the focus at infinity, the near limit of sharpness is the hyperfocal distance itself.
  EXPECT_DOUBLE_EQ(sheet->details()->nearRow()->value(), currentDepthOfField().hyperfocalM);

  QTest::mouseClick(row->hyperfocalChip(), Qt::LeftButton);
  EXPECT_NEAR(map::homeMapCameraState().cameraFocusDistanceM.value(), currentDepthOfField().hyperfocalM, 1e-9);

  QTest::mouseClick(row->sceneChip(), Qt::LeftButton);
  EXPECT_TRUE(map::homeMapCameraState().focusTracksScene.value());
  // Choosing the scene turns tracking on and also sets the focus at once, before settle(). The
  // distance can be dereferenced because both pins were placed above.
  EXPECT_NEAR(map::homeMapCameraState().cameraFocusDistanceM.value(), *cameraToSceneDistance(), 1e-6);
  settle();
  EXPECT_TRUE(row->sceneChip()->isSelected());

  // Without a scene pin there is nothing to focus on, so the chip disappears again.
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  settle();
  EXPECT_FALSE(row->sceneChip()->isVisible());
}

TEST_F(CameraSheetsTest, FocusSliderScalesFromItsBaseAndStoresOnRelease) {
  auto* sheet = shown(new DepthOfFieldSheet);
  FocusDistanceRow* row = sheet->focusRow();
  map::homeMapCameraState().focusTracksScene.setValue(true);
  settle();
  row->dragStart();
  // Taking hold of the slider ends scene tracking; otherwise the tracked distance would compete
  // with the dragged one.
  EXPECT_FALSE(map::homeMapCameraState().focusTracksScene.value());
  row->dragMove(1.0);
  // The focus is the base times exp(3.9 × position). From 10 m, the right end gives 10 × 49.4,
  // about 494 m.
  EXPECT_NEAR(map::homeMapCameraState().cameraFocusDistanceM.value(), 10 * std::exp(3.9), 1e-6);
  EXPECT_DOUBLE_EQ(row->sliderPosition(), 1.0);
  row->dragMove(-1.0);
  // The base stays the 10 m found at the start of the drag, not the 494 m of the previous move, so
  // the left end gives about 0.2 m.
  EXPECT_NEAR(map::homeMapCameraState().cameraFocusDistanceM.value(), 10 * std::exp(-3.9), 1e-9);
  row->dragEnd();
  // Letting go returns the slider to the middle while the chosen distance stays, so the next drag
  // scales from there.
  EXPECT_DOUBLE_EQ(row->sliderPosition(), 0);
  EXPECT_NEAR(platform::Preferences::instance().getDouble(user_data::kPrefCameraFocusDistanceM).value_or(0),
              10 * std::exp(-3.9), 1e-9);
  // From infinity the drag scales the hyperfocal distance.
  map::homeMapCameraState().cameraFocusDistanceM.setValue(kInf);
  settle();
  row->dragStart();
  // Infinity cannot be scaled, so the hyperfocal distance serves as the base; position 0
  // multiplies it by exp(0) = 1.
  row->dragMove(0);
  EXPECT_NEAR(map::homeMapCameraState().cameraFocusDistanceM.value(), currentDepthOfField().hyperfocalM, 1e-9);
  row->dragEnd();
}

TEST_F(CameraSheetsTest, ApertureChoiceSnapsToThirdStops) {
  auto* sheet = shown(new DepthOfFieldSheet);
  common::setExposureApertureSnapped(5.8);
  // 5.8 lies between the third stops 5.6 and 6.3 and goes to the nearer one.
  EXPECT_DOUBLE_EQ(common::exposureAperture().value(), 5.6);
  common::setExposureApertureSnapped(NAN);
  // A value that is not a number falls back to f/8.
  EXPECT_DOUBLE_EQ(common::exposureAperture().value(), 8);
  common::setExposureApertureSnapped(2.8);
  settle();
  EXPECT_DOUBLE_EQ(sheet->aperturePicker()->params().value, 2.8);
  EXPECT_EQ(sheet->aperturePicker()->params().labelOf(2.8), "f/2.8");
  EXPECT_EQ(sheet->aperturePicker()->params().values.size(), 31u);
}

TEST_F(CameraSheetsTest, OpeningTheSheetRaisesTheOpenFlagUntilItCloses) {
  // The task is started without waiting for it, because the test has to go on while the sheet is
  // open.
  platform::runDetached(openDepthOfFieldSheet(home));
  settle();
  EXPECT_TRUE(depthOfFieldSheetOpen().value());
  ASSERT_NE(window->findChild<QWidget*>("home.selection.camera.dof"), nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("depth_of_field_sheet_open")));
  common::dismissAllPopups();
  settle();
  EXPECT_FALSE(depthOfFieldSheetOpen().value());
}

TEST_F(CameraSheetsTest, LensSheetShowsTheAngleOfViewAndSetsTheLens) {
  // Each angle is 2 atan(side / (2 f)): 36 / 70 gives 54.4° and 24 / 70 gives 37.8°.
  EXPECT_EQ(angleOfViewCaption(35, 36, 24, false), "54.4° × 37.8°");
  auto* sheet = shown(new LensSheet);
  EXPECT_EQ(sheet->caption()->text(), "54.4° × 37.8°");
  EXPECT_EQ(standardFocalLengths().front(), 8);
  sheet->picker()->params().onChanged(5000);
  // The picker's callback is called directly with a value out of range, which is limited to 3000
  // mm.
  EXPECT_DOUBLE_EQ(map::homeMapCameraState().cameraFocalMm.value(), 3000);
  // Back to 35 mm, so that the caption after the turn can be compared with the first one.
  map::homeMapCameraState().cameraFocalMm.setValue(35);
  QTest::mouseClick(sheet->orientation()->portraitButton(), Qt::LeftButton);
  EXPECT_TRUE(map::homeMapCameraState().cameraPortrait.value());
  EXPECT_TRUE(platform::Preferences::instance().getBool(user_data::kPrefCameraPortrait).value_or(false));
  settle();
  // Portrait exchanges the two sides of the sensor, and with them the two angles.
  EXPECT_EQ(sheet->caption()->text(), "37.8° × 54.4°");
  EXPECT_TRUE(sheet->orientation()->portraitButton()->isChecked());
  // Typed entry by the horizontal angle of view gives the focal length back.
  const auto& kinds = sheet->picker()->params().customUnits;
  ASSERT_EQ(kinds.size(), 4u);
  // The angle is rounded when written as text, so the focal length only comes back to within half
  // a millimetre.
  EXPECT_NEAR(*kinds[1].parse(kinds[1].format(50)), 50, 0.5);
  EXPECT_TRUE(sheet->grab().save(snapshotPath("lens_sheet")));
}

TEST_F(CameraSheetsTest, DirectionSheetPublishesWhileDraggingAndStoresAtTheEnd) {
  auto* sheet = shown(new DirectionSheet);
  AimDirectionDial* dial = sheet->dial();
  dial->dragStart();
  dial->dragUpdate(-40);
  // The drag of -40 turns the direction from 0 to 10 degrees, a quarter of a degree per unit, and
  // the state follows before the drag ends.
  EXPECT_DOUBLE_EQ(map::homeMapCameraState().cameraDirectionDeg.value(), 10);
  // A value left in the preferences from earlier is allowed; it just must not be the new 10 yet.
  EXPECT_FALSE(platform::Preferences::instance().getDouble(user_data::kPrefCameraDirectionDeg).has_value() &&
               platform::Preferences::instance().getDouble(user_data::kPrefCameraDirectionDeg).value() == 10);
  dial->dragEnd(0);
  EXPECT_DOUBLE_EQ(platform::Preferences::instance().getDouble(user_data::kPrefCameraDirectionDeg).value_or(-1), 10);
  map::homeMapCameraState().cameraDirectionDeg.setValue(200);
  // The dial also follows changes that did not come from its own drag.
  EXPECT_DOUBLE_EQ(dial->value(), 200);
}

}  // namespace
}  // namespace orvane::map
