// The Canon and Fujifilm drivers over real PTP/IP on 127.0.0.1 against the
// simulated camera, started as a child process in the make's personality.
#include <gtest/gtest.h>

#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/core/canon_property_state.h"
#include "camera/drivers/fujifilm_camera_driver.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::failureOf;
using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

// Looks only at the markers, FF D8 in front and FF D9 at the end. The size test comes first, so
// the indexes counted from the end cannot run past the start; four bytes or fewer do not count as
// a picture.
bool isJpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
         bytes.back() == 0xD9;
}

// Each test gets its own child process and a driver that has already connected to it. The driver
// is declared after the process and so is destroyed first, while the process object still exists.
class SimulatedCanonBody : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed start returns from SetUp here; gtest then skips the test's body but still runs
    // TearDown, with a null driver.
    ASSERT_TRUE(sim.start("canon")) << sim.startError();
    driver = std::make_unique<CanonCameraDriver>(CanonCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
    runTask(driver->connect());
  }
  void TearDown() override {
    // Null when the simulator did not start. The close is awaited before dispose, so the link has
    // ended by then.
    if (driver) {
      runTask(driver->close());
      driver->dispose();
    }
  }

  PtpCameraSimProcess sim;
  std::unique_ptr<CanonCameraDriver> driver;
};

// No read is asked for here: whatever the status holds came with connect() in SetUp.
TEST_F(SimulatedCanonBody, TheEventStreamGivesTheWholeStatusAtConnect) {
  EXPECT_EQ(driver->cameraName(), "Canon EOS R6");
  const CameraStatus& status = driver->latestStatus();
  EXPECT_EQ(status.iso, 0x58);
  EXPECT_EQ(status.aperture, 0x30);
  EXPECT_EQ(status.shutter, 0x68);
  EXPECT_EQ(status.batteryLevel, 100);
  EXPECT_EQ(status.exposureProgram, 3);
  EXPECT_EQ(status.writable, (CameraStatusWritable{true, true, true})) << "manual";
  EXPECT_EQ(status.isoChoices, (std::vector<std::int64_t>{0x00, 0x48, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78}));
  EXPECT_EQ(status.focusModeWritable, true);
  EXPECT_EQ(driver->driveMode(), 0);
  EXPECT_TRUE(driver->driveModeSettable());
  EXPECT_TRUE(driver->properties().dumpDone());
}

// Eight code steps make one stop. From 0x10 to 0xA0 are 144 steps or 18 stops, so 32 s becomes 32
// / 2^18 = 1/8192 s; from 0x18 to 0x50 are 7 stops, so f/2 becomes 2 * 2^3.5 = 22.627. The larger
// value stands first in each range.
TEST_F(SimulatedCanonBody, TheRangesAreThoseOfTheOfferedListsWithoutAutoAndBulb) {
  // The body offers ISO auto to 6400, f/2 (0x18) to about f/22 (0x50) and
  // bulb (0x0C) then 30 s (0x10) to 1/8000 s (0xA0).
  EXPECT_EQ(driver->exposureRanges(), (CameraExposureRanges{.shutter = CameraValueRange<double>{32, 1.0 / 8192},
                                                            .aperture = CameraValueRange<double>{22.627416997969522, 2},
                                                            .iso = CameraValueRange<std::int64_t>{6400, 100}}));
}

TEST_F(SimulatedCanonBody, AWriteReachesTheBodyAndComesBackThroughTheEventStream) {
  runTask(driver->setIso(0x60));
  EXPECT_EQ(sim.propertyValue(0xD103), 0x60);
  EXPECT_EQ(driver->latestStatus().iso, 0x60);

  // The driver repeats a busy write by itself, so the task ends without an error although the body
  // turned it away twice.
  sim.answerBusy(2);
  runTask(driver->setAperture(0x28));
  EXPECT_EQ(sim.propertyValue(0xD101), 0x28) << "taken after two busy answers";

  // 0x61 is missing from the ISO choices the body offers. The refusal is the body's own: its
  // response code ends up in the error text.
  const auto refused = failureOf<CameraError>(driver->setIso(0x61));
  ASSERT_TRUE(refused);
  EXPECT_STREQ(refused->what(), "set failed: 0x201c") << "a value off the list";

  // Changed at the body and not through the driver, so the driver learns of it only from the
  // events that the next read collects.
  sim.changeProperty(0xD105, 2);
  runTask(driver->readStatus());
  EXPECT_EQ(driver->latestStatus().writable, (CameraStatusWritable{true, true, false})) << "aperture priority";
}

// Pressing and letting go are two separate calls, and the end of the release is noted by the
// second. The new file is counted once a later read has fetched the body's events.
TEST_F(SimulatedCanonBody, AShotIsReportedAsANewFile) {
  runTask(driver->pressShutter(true));
  runTask(driver->pressShutter(false));
  EXPECT_TRUE(driver->lastReleaseEnd().has_value());
  runTask(driver->readStatus());
  EXPECT_EQ(driver->properties().filesAdded(), 1);
}

TEST_F(SimulatedCanonBody, LiveViewShowsFramesAndSurvivesABodyThatIsNotReady) {
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription =
      driver->frameStream().listen([&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); });
  // Set before live view starts, so that the first frame requests meet the refusal. The log
  // capture must also be open by then, or the first failure line would be missed.
  sim.require("evf-not-ready 2");
  LogCapture log;
  runTask(driver->startLiveView());
  // This driver runs on real time; the 10 s are only an upper bound, and the loop ends as soon as
  // two frames are there.
  ASSERT_TRUE(runLoopUntil([&] { return frames.size() >= 2; }, 10s));
  EXPECT_TRUE(isJpeg(frames[0]));
  EXPECT_TRUE(driver->liveViewWorked());
  EXPECT_TRUE(log.contains("ridizu[canon]: live view frame failed (1): GetViewFinderData -> 0xa102 data=null"));
  EXPECT_TRUE(log.contains("ridizu[canon]: live view recovered ("));

  runTask(driver->setCanonZoom(50));
  EXPECT_EQ(driver->latestStatus().magnification, 50);
  driver->stopCanonLiveView();
  EXPECT_FALSE(driver->liveViewRunning());
}

// The drop happens at the reply, so the read is already under way when the link goes. It must
// surface as notConnected, the kind that tells a lost link from a refused command.
TEST_F(SimulatedCanonBody, ADroppedLinkFailsTheNextPoll) {
  sim.dropLinkAtNextReply();
  const auto error = failureOf<CameraError>(driver->readStatus());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
}

// Follows the same order as the Canon fixture: start, connect, and a guarded close before dispose.
class SimulatedFujifilmBody : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.start("fuji")) << sim.startError();
    driver =
        std::make_unique<FujifilmCameraDriver>(FujifilmCameraDriver::wifiTransportOpener("127.0.0.1", sim.port()));
    runTask(driver->connect());
  }
  void TearDown() override {
    if (driver) {
      runTask(driver->close());
      driver->dispose();
    }
  }

  PtpCameraSimProcess sim;
  std::unique_ptr<FujifilmCameraDriver> driver;
};

TEST_F(SimulatedFujifilmBody, ConnectingHandsTheBodyToTheComputerAndReadsItsDescriptors) {
  EXPECT_EQ(driver->cameraName(), "X-T5");
  // Both values are read at the body, not from the driver's status, so they show what connecting
  // left there.
  EXPECT_EQ(sim.propertyValue(0xD38C), 1) << "PC mode";
  EXPECT_EQ(sim.propertyValue(0xD207), 2) << "USB priority";
  const CameraStatus& status = driver->latestStatus();
  // ISO is the plain number, the aperture is in hundredths (560 is f/5.6) and the shutter in
  // microseconds (8000 is 1/125 s, 1000000 is 1 s).
  EXPECT_EQ(status.iso, 400);
  EXPECT_EQ(status.aperture, 560);
  EXPECT_EQ(status.shutter, 8000);
  EXPECT_EQ(status.exposureCompensation, 0);
  EXPECT_EQ(status.batteryLevel, 80);
  EXPECT_EQ(status.writable, (CameraStatusWritable{true, true, true}));
  EXPECT_EQ(status.isoChoices.size(), 14u);
  EXPECT_EQ(status.shutterChoices.front(), 1000000);
}

// The driver turns the raw units into seconds and f-numbers: 0.00025 s stands for 250
// microseconds, and f/16 to f/2.8 for 1600 to 280.
TEST_F(SimulatedFujifilmBody, TheRangesComeFromTheDescriptorsEnumerations) {
  EXPECT_EQ(driver->exposureRanges(), (CameraExposureRanges{.shutter = CameraValueRange<double>{1, 0.00025},
                                                            .aperture = CameraValueRange<double>{16, 2.8},
                                                            .iso = CameraValueRange<std::int64_t>{12800, 160}}));
}

TEST_F(SimulatedFujifilmBody, AWriteIsTakenAndReadBack) {
  runTask(driver->setIso(800));
  EXPECT_EQ(sim.propertyValue(0x500F), 800);
  EXPECT_EQ(driver->latestStatus().iso, 800);
  runTask(driver->setShutterSpeed(4000));
  EXPECT_EQ(driver->latestStatus().shutter, 4000);
}

TEST_F(SimulatedFujifilmBody, LiveViewIsPacedAndAWriteClosesItsCaptureFirst) {
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription =
      driver->frameStream().listen([&](const std::vector<std::uint8_t>& frame) { frames.push_back(frame); });
  sim.require("fuji-frame-delay 2");
  runTask(driver->startLiveView());
  ASSERT_TRUE(runLoopUntil([&] { return frames.size() >= 3; }, 10s));
  EXPECT_TRUE(isJpeg(frames[0]));
  EXPECT_TRUE(driver->liveViewWorked());

  // The body takes no setting while its live-view capture is open.
  runTask(driver->setAperture(800));
  // The count is taken after the write has ended, so each further frame comes from live view
  // running again and not from before the write.
  EXPECT_EQ(sim.propertyValue(0x5007), 800);
  const std::size_t before = frames.size();
  ASSERT_TRUE(runLoopUntil([&] { return frames.size() > before; }, 10s)) << "live view opens its capture again";

  LogCapture log;
  runTask(driver->stopFujifilmLiveView());
  EXPECT_TRUE(log.contains("ridizu[fuji]: live view stopped"));
  const auto received = sim.receivedOperations();
  // Holds only if stopping closes the open capture and nothing is sent after it; a capture left
  // open would block later settings.
  EXPECT_EQ(received.back(), kPtpTerminateOpenCapture);
}

}  // namespace
}  // namespace orvane::camera
