// An interval run on the user's path: the camera screen starts it on the
// connected (virtual) camera, and the home map's camera chip shows its count
// until it ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "camera/capture/manual_interval.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "home/shell/ui/home_side_split.h"
#include "map/overlays/map_chrome/ui/camera_activity_chip.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "support/typed_children.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

// Runs the whole application, since the chip on the home map and the interval run are joined only
// by what start-up connects.
class IntervalRunChipPathTest : public orvane::testing::AppStartTest {
 protected:
  void TearDown() override {
    // An accepted consent is kept in the preferences; removing it stops it from being carried into
    // other tests.
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  // The home page past the privacy consent, with its map.
  void openHome() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // The consent screen is there only while consent is still missing, so the click is made only
    // when it exists.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
};

TEST_F(IntervalRunChipPathTest, TheHomeMapChipCountsTheRunningInterval) {
  openHome();
  camera::CameraConnectionManager& manager = camera::CameraConnectionManager::instance();
  // The test keeps its own pointer to the camera that the driver factory returns, so it can ask
  // the same object how many frames were exposed.
  auto virtualCamera = std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera");
  orvane::testing::runTask(
      manager.connectWithDriver([virtualCamera] { return virtualCamera; }, camera::CameraLink::usb));
  ASSERT_EQ(manager.linkState(), camera::CameraLinkState::connected);

  map::CameraActivityChip* chip = orvane::testing::childOfType<map::CameraActivityChip>(view.get());
  ASSERT_NE(chip, nullptr);
  // isVisibleTo() asks whether the chip would show if the view did, so the answer does not depend
  // on the window being on screen.
  EXPECT_FALSE(chip->isVisibleTo(view.get()));

  const std::shared_ptr<camera::CaptureRunController>& run = camera::captureRunController();
  // Two frames with a gap of 0.3 seconds keep the real waiting short. The chip is checked straight
  // after the call, with no event loop run in between, so it has to follow the start at once.
  camera::startManualInterval(manager, run, {.gapSeconds = 0.3, .frameCount = 2});
  EXPECT_TRUE(chip->isVisibleTo(view.get()));
  EXPECT_EQ(chip->labelText(), "Interval Shooting");
  // Only the total is compared, so the check does not depend on how many frames are already done.
  EXPECT_TRUE(chip->valueText().endsWith("/2"));
  // The chip itself: the start-up splash still covers the map in this window.
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(chip->grab().save(dir + "/interval_run_chip.png"));

  ASSERT_TRUE(runLoopUntil([&] { return run->phase == camera::IntervalShootPhase::finished; }));
  EXPECT_EQ(virtualCamera->framesExposed(), 2);
  // The chip goes as soon as the run is finished, before anyone has acknowledged it.
  EXPECT_FALSE(chip->isVisibleTo(view.get()));
  // The run controller and the connection manager are shared by the whole process, so the finished
  // run is acknowledged and the camera disconnected for the tests that follow.
  camera::acknowledgeCaptureRunFinished(*run);
  orvane::testing::runTask(manager.disconnectAllCameras());
}

}  // namespace
}  // namespace orvane::root
