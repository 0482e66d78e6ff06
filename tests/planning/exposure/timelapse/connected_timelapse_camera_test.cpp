/*
 * Checks how the connected camera is turned into the camera the timelapse sheet uses, and how its
 * settings become a readiness answer. A scripted driver is connected through a manager that
 * belongs to the test, its status fields are set, and the readiness read through the resulting
 * object is compared. The object stays tied to the body it was made for, so its read fails once
 * another body has taken over.
 */
#include "planning/exposure/timelapse/connected_timelapse_camera.h"

#include <gtest/gtest.h>

#include "camera/camera_error.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "common/state/hardware_lease_registry.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;
using camera::testing::ScriptedCameraDriver;
using orvane::testing::runTask;

class ConnectedTimelapseCameraTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Time on this clock moves when the test advances it, so a minute is let pass before the
    // cameras are disconnected.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }
  // The factory hands the manager the same object that is returned, so a test can change the
  // status or count reads on the body in use.
  std::shared_ptr<ScriptedCameraDriver> connect(const std::string& name) {
    auto body = std::make_shared<ScriptedCameraDriver>(name, camera::CameraBrand::sony);
    runTask(manager.connectWithDriver([body] { return body; }, camera::CameraLink::usb));
    return body;
  }

  // The clock and the registry are declared before the manager, which is given pointers to them;
  // members are destroyed in reverse order, so both outlive it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
};

// Returns the error text, or "read" when nothing was thrown, so an unexpected success also fails
// the comparison.
std::string failureOf(QCoro::Task<CameraExposureReadiness> read) {
  try {
    runTask(std::move(read));
  } catch (const std::exception& error) {
    return error.what();
  }
  return "read";
}

TEST_F(ConnectedTimelapseCameraTest, TheSheetReadsTheCameraItOpenedWithUntilAnotherTakesItsPlace) {
  EXPECT_FALSE(connectedTimelapseCamera(manager)) << "no camera connected";

  const auto body = connect("Opened body");
  // Sony codes: 1/200 s, f/5.6, ISO 800, program M, manual focus.
  body->status.shutter = 0x0001'00C8;
  // The aperture is given in hundredths, so 560 is f/5.6. The shutter code holds 1 in its upper
  // half and 0xC8 = 200 in its lower half: 1/200 = 0.005 seconds.
  body->status.aperture = 560;
  body->status.iso = 800;
  body->status.exposureProgram = 1;
  body->status.focusMode = 1;
  const std::optional<AdaptiveTimelapseCamera> opened = connectedTimelapseCamera(manager);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->brand, camera::CameraBrand::sony);
  EXPECT_EQ(opened->brandName, "Sony");
  EXPECT_FALSE(opened->takePretest);
  ASSERT_TRUE(opened->readReadiness);

  // Connecting may already have read the status, so the count is compared with this starting point
  // and not with zero.
  const int reads = body->statusReads;
  const CameraExposureReadiness readiness = runTask(opened->readReadiness());
  EXPECT_EQ(body->statusReads, reads + 1) << "the status is refreshed first";
  ASSERT_TRUE(readiness.currentExposure);
  EXPECT_EQ(readiness.currentExposure->iso, 800);
  EXPECT_DOUBLE_EQ(readiness.currentExposure->fNumber, 5.6);
  EXPECT_DOUBLE_EQ(readiness.currentExposure->shutterSeconds, 0.005);
  EXPECT_EQ(readiness.exposureModeName, "M");
  EXPECT_TRUE(readiness.manualExposure);
  EXPECT_EQ(readiness.focusModeName, "MF");
  EXPECT_FALSE(readiness.manualFocus) << "the body tells no focus state";
  EXPECT_FALSE(readiness.jpegPhotoReturn);

  connect("Another body");
  // The object made for the first body reports the change instead of returning the second body's
  // settings.
  EXPECT_EQ(failureOf(opened->readReadiness()), "camera_changed_during_probe");
}

// Converts a snapshot directly, without a manager or driver. Fields left unset have to stay empty,
// and a missing mode counts as not manual.
TEST(ConnectedTimelapseCamera, ASnapshotWithoutAModeIsNotManualExposure) {
  camera::CameraSettingsSnapshot snapshot;
  snapshot.focusModeLabel = "AF-S";
  snapshot.capturedFrameReturn = true;
  const CameraExposureReadiness readiness = readinessOf(snapshot);
  EXPECT_EQ(readiness.currentExposure, std::nullopt);
  EXPECT_EQ(readiness.exposureModeName, std::nullopt);
  EXPECT_FALSE(readiness.manualExposure);
  EXPECT_EQ(readiness.focusModeName, "AF-S");
  EXPECT_TRUE(readiness.jpegPhotoReturn);
}

}  // namespace
}  // namespace orvane::planning
