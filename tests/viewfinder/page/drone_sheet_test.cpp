#include "viewfinder/page/ui/drone_sheet.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <numbers>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/ui/aerial_angle_editors.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/heading_dial.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// The drone sheet's editors open in sheets of the page's navigator.
class DroneSheetTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    openWindow({960, 600});
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
    resetDronePresetListForTesting();
    map::homeMapCameraState().cameraDirectionDeg.setValue(40);
    page = new ViewfinderPage({.key = "vr"}, home);
    page->resize(home->size());
    page->show();
    settle();
    toggleAerialSimulation(*page);
    settle();
  }
  void TearDown() override {
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    ViewTest::TearDown();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
  template <typename T>
  T* shown() const {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(child); found != nullptr && found->isVisible()) return found;
    }
    return nullptr;
  }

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
  QTest::mousePress(dial, Qt::LeftButton, {}, centre + QPoint(80, 0));
  QTest::mouseMove(dial, centre + QPoint(0, 80));
  // A preview: the view turns, the sheet still shows the shot it had.
  EXPECT_NEAR(page->state().pose.yaw * kDegrees, 180, 1);
  EXPECT_NEAR(aerialShotOf(*page).headingDeg, 180, 1);
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::direction)->value(), "40°");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/drone_sheet_heading_editor.png"));
  QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(0, 80));
  EXPECT_NEAR(aerialShotOf(*page).headingDeg, 180, 1);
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
  EXPECT_EQ(aerialShotOf(*page).rollDeg, 90);
  EXPECT_NEAR(page->state().pose.roll * kDegrees, 90, 1e-9);
  EXPECT_EQ(droneSheetOf(*page)->tile(DroneSheetTile::roll)->value(), "90°");
}

}  // namespace
}  // namespace orvane::viewfinder
