/*
 * Drives the drone sheet on a real viewfinder page: a tile is clicked, the editor or list it opens
 * is operated, and the shot, the camera pose and the tile texts are compared. The aerial shot
 * belongs to the page, while the preset list, the chosen drone, the flight speed and the map's
 * camera direction are shared values that the fixture sets up before the page is built. A choice
 * travels from the editor to the page's shot and from there back to the tiles. Opening a sheet
 * takes a settle() before its widgets can be found.
 */
#include "viewfinder/page/ui/drone_sheet.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "support/uncaught_error_capture.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/ui/aerial_angle_editors.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/heading_dial.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

// The pose holds its angles in radians and the shot in degrees; multiplying by this converts the
// former.
constexpr double kDegrees = 180 / std::numbers::pi;

// The drone sheet's editors open in sheets of the page's navigator.
class DroneSheetTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({960, 600});
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
    resetDronePresetListForTesting();
    // Set before the page is created, because the heading test expects the simulation to start
    // from 40°.
    map::homeMapCameraState().cameraDirectionDeg.setValue(40);
    page = new ViewfinderPage({.key = "vr"}, home);
    page->resize(home->size());
    page->show();
    settle();
    // Turns the aerial simulation on; the drone sheet and the shot settings used below belong to
    // that mode.
    toggleAerialSimulation(*page);
    settle();
  }
  void TearDown() override {
    // The direction is a shared map value, so it is put back to 0 for the tests that follow.
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    ViewTest::TearDown();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
  // Searches the whole window and not just the page, and returns the first visible widget of the
  // type, or null. Checking visibility keeps out editors that are closed but not yet deleted.
  template <typename T>
  T* shown() const {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(child); found != nullptr && found->isVisible()) return found;
    }
    return nullptr;
  }

  // Owned by home through the parent given in SetUp, so it is not deleted here.
  ViewfinderPage* page = nullptr;
};

TEST_F(DroneSheetTest, TheHeadingDialTurnsTheViewWhileDraggedAndAppliesTheHeadingWhenLetGo) {
  DroneSheet& sheet = openDroneSheet(*page);
  click(sheet.tile(DroneSheetTile::direction));
  settle();
  auto* editor = shown<HeadingEditor>();
  ASSERT_NE(editor, nullptr);
  HeadingDial* dial = editor->dial();
  const QPoint centre = dial->rect().center();
  // The press is to the right of the centre, at 90°, and the move ends straight below it, at 180°,
  // since y grows downwards in a widget.
  QTest::mousePress(dial, Qt::LeftButton, {}, centre + QPoint(80, 0));
  QTest::mouseMove(dial, centre + QPoint(0, 80));
  // A preview: the view turns, the sheet still shows the shot it had.
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 180, 1);
  EXPECT_NEAR(aerialShotOf(*page).headingDeg, 180, 1);
  // During the drag the tile keeps the old heading even though the shot read from the page already
  // gives the new one.
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::direction)->value(), "40°");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/drone_sheet_heading_editor.png"));
  QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(0, 80));
  EXPECT_NEAR(aerialShotOf(*page).headingDeg, 180, 1);
  // The expected text is formatted from the heading itself, because whole-pixel positions around
  // the centre may leave it slightly off 180°.
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::direction)->value(),
            QString::fromStdString(formatAngleDeg(aerialShotOf(*page).headingDeg)));
}

TEST_F(DroneSheetTest, TheRollEditorsQuickPickAppliesAtOnceWithinTheCustomDronesRange) {
  DroneSheet& sheet = openDroneSheet(*page);
  QWidget* tile = sheet.tile(DroneSheetTile::roll);
  click(tile);
  settle();
  auto* editor = shown<RollEditor>();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->chips().size(), 4u);
  click(editor->chips()[1]);
  // There is no release, confirmation or settle() between the click and these checks: the pick has
  // to take effect within the click.
  EXPECT_EQ(aerialShotOf(*page).rollDeg, 90);
  EXPECT_NEAR(page->state().pose.roll * kDegrees, 90, 1e-9);
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::roll)->value(), "90°");
}

TEST_F(DroneSheetTest, ADroneChosenOnTheSheetFitsTheShotToItAndAPresetWithoutALensChangesNothing) {
  dronePresetList().setValue(
      {customDronePreset(),
       {.presetId = "mini4", .label = "DJI Mini 4 Pro", .focalOptions35mm = {24, 48}, .brand = AerialDroneBrand::dji},
       {.presetId = "bare", .label = "Bare", .focalOptions35mm = {}}});
  AerialShotSettings custom = aerialShotOf(*page);
  custom.presetId = kCustomDronePresetId;
  custom.focalMm = 50;
  custom.portrait = true;
  // These values suit the custom drone but not the mini4, which has only 24 and 48 mm lenses, so
  // choosing it must change each of them.
  custom.rollDeg = 90;
  applyAerialShotSettings(*page, custom);
  DroneSheet& sheet = openDroneSheet(*page);
  // Opens the drone list from the current sheet's tile and picks a row. A failed ASSERT leaves
  // only the lambda, so the checks after a call still run.
  const auto pickRow = [&](std::size_t row) {
    click(droneSheetOf(*page)->tile(DroneSheetTile::drone));
    settle();
    auto* list = shown<common::SingleChoiceSheet>();
    ASSERT_NE(list, nullptr);
    click(list->row(row));
    settle();
  };
  pickRow(1);
  // No rotating camera: portrait goes off, and so does the roll.
  AerialShotSettings fitted = aerialShotOf(*page);
  EXPECT_EQ(fitted.presetId, "mini4");
  // 50 mm is not among the new drone's lenses. The shot falls back to the first one, 24, and not
  // to the nearest, 48.
  EXPECT_EQ(fitted.focalMm, 24);
  EXPECT_FALSE(fitted.portrait);
  EXPECT_EQ(fitted.rollDeg, 0);
  EXPECT_EQ(selectedDronePresetId().value(), "mini4");
  // The sheet is updated in place, so the reference taken before the pick stays valid.
  EXPECT_EQ(&sheet, droneSheetOf(*page));
  EXPECT_EQ(sheet.tile(DroneSheetTile::drone)->value(), "Mini 4 Pro");

  // Installed only now, so that the single error expected below can come from the second pick
  // alone.
  testing::UncaughtErrorCapture errors;
  pickRow(2);
  // Must hold before front() is used on the next line.
  ASSERT_EQ(errors.errors().size(), 1u);
  EXPECT_THROW(std::rethrow_exception(errors.errors().front()), AerialPresetError);
  // The whole shot is compared: the error has to come before any part of it is changed, so no
  // half-applied drone is left.
  EXPECT_EQ(aerialShotOf(*page), fitted);
  EXPECT_EQ(selectedDronePresetId().value(), "mini4");
}

TEST_F(DroneSheetTest, TheLensAndSpeedPickersMarkTheCurrentChoiceAndApplyThePick) {
  dronePresetList().setValue(
      {customDronePreset(), {.presetId = "mini4", .label = "Mini 4", .focalOptions35mm = {24, 48}}});
  AerialShotSettings shot = aerialShotOf(*page);
  shot.presetId = "mini4";
  shot.focalMm = 48;
  applyAerialShotSettings(*page, shot);
  DroneSheet& sheet = openDroneSheet(*page);
  click(sheet.tile(DroneSheetTile::lens));
  settle();
  auto* lenses = shown<common::SingleChoiceSheet>();
  ASSERT_NE(lenses, nullptr);
  ASSERT_EQ(lenses->params().options.size(), 2u);
  EXPECT_EQ(lenses->params().options[0].label, "24mm");
  // The mark is a row number: 48 mm is the second lens, hence 1.
  EXPECT_EQ(lenses->params().selectedId, 1);
  click(lenses->row(0));
  settle();
  EXPECT_EQ(aerialShotOf(*page).focalMm, 24);
  EXPECT_EQ(aerialShotOf(*page).shotMode, AerialShotMode::single);
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::lens)->value(), "24mm");

  click(droneSheetOf(*page)->tile(DroneSheetTile::speed));
  settle();
  auto* speeds = shown<common::SingleChoiceSheet>();
  ASSERT_NE(speeds, nullptr);
  std::vector<QString> labels;
  for (const common::ChoiceOption& option : speeds->params().options) labels.push_back(option.label);
  EXPECT_EQ(labels, (std::vector<QString>{"1×", "2×", "3×", "4×"}));
  // Row 1 is 2×, the speed in force after the reset.
  EXPECT_EQ(speeds->params().selectedId, 1);
  click(speeds->row(2));
  settle();
  // Rows start at zero and speeds at one, so row 2 stores a multiplier of 3.
  EXPECT_EQ(viewfinderSettingValues().aerialSpeedMultiplier.value(), 3);
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::speed)->value(), "3×");
}

}  // namespace
}  // namespace orvane::viewfinder
