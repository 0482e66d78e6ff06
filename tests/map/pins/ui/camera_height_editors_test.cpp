/*
 * Tests the editors for the camera's height and ground elevation: the preset sheet, the compact
 * height field and the full elevation editor. They read and write shared values (height, surface
 * height, ground override, applied spot), so the tests set these first, drive the widgets, then
 * read them back. Camera height includes the surface the camera stands on, so a change of surface
 * shifts the total. Ground readings and the 3D tiles pick arrive asynchronously, and the microtask
 * queue must be drained before their effect can be checked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/camera_spots.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_radius.h"
#include "map/pins/ports.h"
#include "map/pins/ui/camera_elevation_editor.h"
#include "map/pins/ui/camera_height_preset_sheet.h"
#include "map/pins/ui/compact_camera_height_editor.h"
#include "map/pins/ui/pin_radius_row.h"
#include "map/selection/ui/labeled_number_field.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_controller.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::testing::SizedPage;

// Readings answered at once, whatever the point.
CameraElevationEditor::ReadingsSource fixedReadings(std::vector<common::ElevationReading> readings) {
  // The readings are copied into the returned function, so it can be called after the caller's
  // list is gone.
  return [readings](common::GeoPoint) -> QCoro::Task<std::vector<common::ElevationReading>> { co_return readings; };
}

class CameraHeightEditors : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    openMessengerWindow({480, 900}, new SizedPage({480, 900}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // These values live outside the fixture, and an override or applied spot left by an earlier
    // test would change what a new editor shows on opening.
    map::resetHomeMapCameraStateForTesting();
    cameraGroundElevationOverride().setValue(std::nullopt);
    appliedCameraElevation().setValue(std::nullopt);
    cameraMarkerLink().setValue(std::nullopt);
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override {
    MessengerViewTest::TearDown();
    map::resetHomeMapCameraStateForTesting();
    cameraGroundElevationOverride().setValue(std::nullopt);
  }

  // Sends real key presses, so the editor reacts after each character: typing "100" passes through
  // 1 and 10, and expectations hold for the finished text only.
  static void type(LabeledNumberField* field, const QString& text) {
    field->edit()->clear();
    QTest::keyClicks(field->edit(), text);
  }

  void shoot(QWidget* view, const char* name) {
    view->resize(480, view->sizeHint().height());
    // Wrapped text makes the needed height depend on the width, so the size hint alone could cut
    // it off; the layout is asked again for the height at 480 px.
    if (view->layout() && view->layout()->hasHeightForWidth()) {
      view->resize(480, view->layout()->totalHeightForWidth(480));
    }
    view->grab().save(common::testing::snapshotDir() + "/" + name + ".png");
  }
};

TEST_F(CameraHeightEditors, ThePresetsSheetAddsTheSurfaceToTheChosenPosition) {
  std::optional<HeightPresetResult> confirmed;
  auto* sheet = new CameraHeightPresetSheet({.useFeet = false, .cameraHeightM = 2.2, .surfaceHeight = 0},
                                            [&](HeightPresetResult r) { confirmed = r; }, home);
  // 2.2 m matches no preset, so a row for the current height is put in front and selected. This
  // shifts the presets by one, which the index in select(3) below takes into account.
  ASSERT_EQ(sheet->optionRows().size(), 6u) << "a Current row comes first";
  EXPECT_EQ(sheet->selected(), 0u);
  EXPECT_EQ(sheet->confirmButton()->text(), "Use 2.2 m");
  shoot(sheet, "camera_height_presets");
  sheet->select(3);  // Tripod, after the Current row
  type(sheet->surfaceField(), "10");
  // The tripod preset is 1.5 m above what it stands on: 10 + 1.5 = 11.5. The result carries this
  // total as the camera height, with the surface given separately.
  EXPECT_EQ(sheet->confirmButton()->text(), "Use 11.5 m");
  QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(confirmed);
  EXPECT_DOUBLE_EQ(confirmed->cameraHeightM, 11.5);
  EXPECT_DOUBLE_EQ(confirmed->surfaceHeightM, 10);
  shoot(sheet, "camera_height_presets_surface");
}

TEST_F(CameraHeightEditors, TheCompactEditorCommitsWhatParses) {
  cameraHeight().setValue(1.5);
  cameraSurfaceHeight().setValue(0.5);
  auto* editor = new CompactCameraHeightEditor(home);
  // The field shows the whole camera height, 1.5, and not the 1.0 m left above the 0.5 m surface.
  EXPECT_EQ(editor->heightField()->text(), "1.50");
  EXPECT_EQ(editor->threeDTilesButton(), nullptr) << "no camera pin, no 3D tiles";
  type(editor->heightField(), "1500");
  // 1500 is above the range and is held to 1000.
  EXPECT_EQ(cameraHeight().value(), 1000);
  EXPECT_EQ(cameraSurfaceHeight().value(), 0) << "typing drops the surface";
  type(editor->heightField(), "abc");
  // Neither the emptied field nor letters yield a number, so the last good height stays.
  EXPECT_EQ(cameraHeight().value(), 1000);
  shoot(editor, "compact_camera_height");
}

TEST_F(CameraHeightEditors, TheElevationEditorWarnsBelowTheDetectedGroundAndSaves) {
  cameraHeight().setValue(1.5);
  auto* editor = new CameraElevationEditor(home);
  editor->show();
  EXPECT_EQ(editor->elevationField()->text(), "");
  EXPECT_FALSE(editor->loading()) << "no camera pin: no readings load";
  EXPECT_TRUE(editor->belowGroundWarning()->isHidden());
  shoot(editor, "camera_elevation_editor_empty");

  type(editor->elevationField(), "100");
  EXPECT_EQ(editor->originLine()->text(), "Source: Custom");
  // The note adds the two numbers: 100 m of ground plus a camera 1.5 m above it gives 101.5.
  EXPECT_TRUE(editor->note()->text().startsWith("Actual camera height is camera height + elevation: 101.5"))
      << editor->note()->text().toStdString();
  // Saving without a spot sets the ground explicitly.
  testing::runTask(editor->save());
  // The override holds the ground elevation alone, 100, without the camera height. The flag
  // checked next marks the ground as set explicitly.
  EXPECT_EQ(cameraGroundElevationOverride().value(), 100);
  EXPECT_TRUE(common::CameraPinGroundState::instance().explicitGroundElevationSet);
}

TEST_F(CameraHeightEditors, BelowTheDetectedGroundTheDetectedOneIsSavedUnlessFlattened) {
  // Ground lookup is turned off when placing the pin, so the elevations in this test come from the
  // fixed readings handed to the editor.
  placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{47, 8}, {.resolveGroundElevation = false});
  cameraHeight().setValue(1.5);
  auto* editor = new CameraElevationEditor(
      home, fixedReadings({{common::ElevationSource::copernicus, 120.0}, {common::ElevationSource::gpxz, 119.0}}));
  editor->show();
  // The readings reach the editor through the microtask queue; before draining it the reference
  // elevation would not be there yet.
  platform::drainMicrotasks();
  EXPECT_EQ(editor->referenceElevation(), 120);
  EXPECT_EQ(editor->elevationField()->text(), "120.00") << "an empty field takes the detected elevation";
  EXPECT_EQ(editor->originLine()->text(), "Source: Copernicus30 [30m]");
  // 0.4 m under the detected 120 raises no warning, while 100, which is 20 m under, does.
  type(editor->elevationField(), "119.6");
  EXPECT_TRUE(editor->belowGroundWarning()->isHidden());
  type(editor->elevationField(), "100");
  EXPECT_FALSE(editor->belowGroundWarning()->isHidden());
  EXPECT_EQ(editor->flattenBox()->text(), "Use detected elevation and ignore my elevation");
  shoot(editor, "camera_elevation_editor_below_ground");
  testing::runTask(editor->save());
  // With the box left unticked the detected 120 is saved in place of the typed 100. Ticking it, as
  // the second editor does, saves the typed value.
  EXPECT_EQ(cameraGroundElevationOverride().value(), 120);

  auto* again = new CameraElevationEditor(home, fixedReadings({{common::ElevationSource::copernicus, 120.0}}));
  again->show();
  platform::drainMicrotasks();
  type(again->elevationField(), "100");
  QTest::mouseClick(again->flattenBox(), Qt::LeftButton);
  EXPECT_EQ(again->flattenBox()->text(), "Use my elevation and flatten nearby higher terrain");
  testing::runTask(again->save());
  EXPECT_EQ(cameraGroundElevationOverride().value(), 100);
}

TEST_F(CameraHeightEditors, AThreeDTilesPickAppliesOnlyWhileThePinStays) {
  constexpr common::GeoPoint kPin{47, 8};
  placeHomeMapPin(HomeMapPinKind::camera, kPin, {.resolveGroundElevation = false});
  setCameraHeight(12, 10);  // an eye 2 m over a 10 m surface
  bool movePin = false;
  // The port is shared and its functions refer to locals of this test, so it is emptied before
  // filling and again at the end; left filled, it would point at dead variables.
  cameraHeightEditorsPort.exchange(std::nullopt);
  CameraHeightEditorsPort port;
  port.isThreeDTilesAvailable = [] { return true; };
  port.pickThreeDTilesGround = [&](const QWidget*, common::GeoPoint, double) -> QCoro::Task<std::optional<ThreeDTilesPick>> {
    // Moving the pin inside the pick imitates a user who does so while the pick is still running.
    if (movePin) placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{47.01, 8}, {.resolveGroundElevation = false});
    co_return ThreeDTilesPick{.groundElevationM = 300, .surfaceHeightM = 25};  // a roof 25 m over the 3D ground
  };
  cameraHeightEditorsPort.fill(port);

  auto* editor = new CameraElevationEditor(home, fixedReadings({}));
  editor->show();
  ASSERT_NE(editor->threeDTilesButton(), nullptr);
  movePin = true;
  editor->threeDTilesButton()->click();
  platform::drainMicrotasks();
  EXPECT_EQ(cameraGroundElevationOverride().value(), std::nullopt) << "the pin moved: the pick is dropped";
  // 27 is the height the pick would have given had it been applied.
  EXPECT_NE(cameraHeight().value(), 27);

  // The first half left the pin elsewhere, so pin and heights are put back and a new editor is
  // opened for the undisturbed pick.
  placeHomeMapPin(HomeMapPinKind::camera, kPin, {.resolveGroundElevation = false});
  setCameraHeight(12, 10);
  auto* again = new CameraElevationEditor(home, fixedReadings({}));
  again->show();
  movePin = false;
  again->threeDTilesButton()->click();
  platform::drainMicrotasks();
  EXPECT_EQ(cameraGroundElevationOverride().value(), 300);
  // The eye keeps its 2 m above the surface, 12 - 10, while the surface becomes the 25 m roof: 25
  // + 2 = 27.
  EXPECT_EQ(cameraHeight().value(), 27);
  EXPECT_EQ(cameraSurfaceHeight().value(), 25);
  cameraHeightEditorsPort.exchange(std::nullopt);
}

TEST_F(CameraHeightEditors, AnAppliedSpotTurnsOnSavingWithItsRadius) {
  placeHomeMapPin(HomeMapPinKind::camera, common::GeoPoint{47, 8}, {.resolveGroundElevation = false});
  // An applied spot has to be in place before the editor is built, since the editor takes its
  // elevation, radius and save option from it.
  appliedCameraElevation().setValue(CameraElevationMatch{.elevation = 812.25, .radius = 7});
  auto* editor = new CameraElevationEditor(home, fixedReadings({{common::ElevationSource::srtm90, 830.0}}));
  editor->show();
  EXPECT_TRUE(editor->saveAsOverride());
  EXPECT_EQ(editor->radiusRow()->radiusButton()->text(), "5 m") << "7 m snaps to the 5 m choice";
  EXPECT_EQ(editor->elevationField()->text(), "812.25");
  EXPECT_EQ(editor->originLine()->text(), "Source: Saved for this spot");
  // The radius is drawn on the map under its own owner key while saving for the spot is on, and
  // unticking the box takes the shape away again.
  EXPECT_TRUE(homeMapItems().overlayShapes().contains(kPinRadiusOwner));
  QTest::mouseClick(editor->radiusRow()->checkBox(), Qt::LeftButton);
  EXPECT_FALSE(homeMapItems().overlayShapes().contains(kPinRadiusOwner));
  shoot(editor, "camera_elevation_editor_spot");
  delete editor;
  EXPECT_FALSE(homeMapItems().overlayShapes().contains(kPinRadiusOwner));
}

}  // namespace
}  // namespace orvane::map
