/*
 * Drives the started application from the settings index to the camera settings page with a mouse
 * click instead of pushing the target route. The index is opened by route name, its camera row is
 * found and clicked, and the page that results is checked by type, content and route name.
 */
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/overlays/settings_and_about/ui/settings_index_page.h"
#include "planning/photo_calculators/camera/ui/camera_settings_page.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "support/app_start_fixture.h"

namespace orvane::planning {
namespace {

// The settings index's camera row opens the camera settings page in the
// started application.
class CameraSettingsPathTest : public orvane::testing::AppStartTest {};

TEST_F(CameraSettingsPathTest, TheSettingsCameraRowOpensTheCameraSettingsPage) {
  auto opened = root->navigator().pushNamed(map::kSettingsIndexRoute);
  settle();
  QWidget* index = currentPage();
  ASSERT_NE(index, nullptr);
  QWidget* cameraRow = nullptr;
  for (QWidget* row : index->findChildren<QWidget*>(QStringLiteral("settingsEntry"))) {
    // The static_cast is unchecked, so this relies on each widget named settingsEntry being a
    // SettingsEntryRow.
    if (static_cast<map::SettingsEntryRow*>(row)->entry().anchorId == "settings.camera") cameraRow = row;
  }
  ASSERT_NE(cameraRow, nullptr);
  QTest::mouseClick(cameraRow, Qt::LeftButton, {}, cameraRow->rect().center());
  // Waits until the index has been replaced by a visible page, but for at most 20 rounds. If the
  // index never goes away, the cast below yields null and the test fails instead of hanging.
  for (int i = 0; i < 20 && (currentPage() == index || !currentPage()->isVisible()); ++i) settle();
  settle();
  auto* page = dynamic_cast<CameraSettingsPage*>(currentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->showsExposureLimits());
  EXPECT_EQ(root->navigator().currentRoute()->name(), kCameraSettingsRoute);
  snapshot("app_camera_settings");
}

}  // namespace
}  // namespace orvane::planning
