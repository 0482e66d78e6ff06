/*
 * Runs the Nikon, Panasonic and Olympus drivers against a simulated PTP/IP body in a separate
 * process, reached over loopback. The fixture starts the body and supplies an opener that connects
 * to its port and opens the session. Tests drive the coroutines to completion with runTask, then
 * compare the driver's state with the operations the body received. The last test puts a
 * connection manager on top and moves its heartbeats with a manual clock.
 */
#include "camera/drivers/standard_ptp_camera_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/nikon_camera_driver.h"
#include "camera/drivers/olympus_camera_driver.h"
#include "camera/drivers/panasonic_camera_driver.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "platform/core/async.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

constexpr std::uint16_t kInitiateCapture = 0x100E;
constexpr std::uint16_t kGetDevicePropValue = 0x1015;

// Taking the port by value keeps it in the coroutine frame across both waits. The session is
// opened here, so the driver receives a transport that is ready for operations.
QCoro::Task<std::shared_ptr<PtpTransport>> openSimulated(quint16 port) {
  std::shared_ptr<PtpTransport> transport = co_await connectPtpIp("127.0.0.1", 8s, port);
  co_await transport->openSession();
  co_return transport;
}

class StandardPtpCameraDriverTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test tries to connect to a
  // body that did not start.
  void SetUp() override { ASSERT_TRUE(sim.start("generic", "Z 6_2")) << sim.startError(); }

  PtpTransportOpener opener() {
    // Only the number is captured, not the fixture, so the opener stays valid wherever a driver
    // stores it.
    const quint16 port = sim.port();
    return [port] { return openSimulated(port); };
  }

  orvane::testing::devices::PtpCameraSimProcess sim;
};

TEST_F(StandardPtpCameraDriverTest, ConnectsReadsItsDeviceInfoAndTheBatteryAndTakesAPicture) {
  NikonCameraDriver driver(opener());
  // Before connecting, the name is a generic one for the brand; the model name replaces it once
  // the body has reported its device info.
  EXPECT_EQ(driver.cameraName(), "Nikon camera");
  EXPECT_EQ(driver.latestStatus(), kEmptyCameraStatus);
  runTask(driver.connect());
  EXPECT_TRUE(driver.connected());
  EXPECT_EQ(driver.cameraName(), "Z 6_2");
  ASSERT_TRUE(rememberedDeviceInfo(driver));
  EXPECT_EQ(rememberedDeviceInfo(driver)->model, "Z 6_2");

  const CameraStatus status = runTask(driver.readStatus());
  EXPECT_EQ(status.batteryLevel, 80);
  EXPECT_EQ(driver.latestStatus().batteryLevel, 80);

  runTask(driver.pressShutter(true));
  runTask(driver.pressShutter(false));
  const std::vector<std::uint16_t> received = sim.receivedOperations();
  // Counted after both calls, so the single capture also shows that letting go of the shutter
  // sends no second one.
  EXPECT_EQ(std::count(received.begin(), received.end(), kInitiateCapture), 1);
  runTask(driver.close());
  EXPECT_FALSE(driver.connected());
}

TEST_F(StandardPtpCameraDriverTest, ABusyBodyRefusesThePictureAndAnUnsupportedSettingRefusesAtOnce) {
  PanasonicCameraDriver driver(opener());
  runTask(driver.connect());
  // Set after connecting, so that the one busy answer meets the shutter press and not a step of
  // the connection.
  sim.answerBusy(1);
  const std::optional<CameraError> busy = orvane::testing::failureOf<CameraError>(driver.pressShutter(true));
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->kind(), CameraErrorKind::refused);
  EXPECT_STREQ(busy->what(), "InitiateCapture -> 0x2019");
  // The body offers no exposure control; a caller asking for it gets the refusal.
  EXPECT_EQ(driver.exposureControl(), nullptr);
  // The lambda captures by reference and is a coroutine, so its closure must outlive the run. As a
  // temporary in this full expression, it lasts until failureOf returns.
  const std::optional<CameraError> iso = orvane::testing::failureOf<CameraError>([&]() -> QCoro::Task<> {
    co_await requireCapability(driver, driver.exposureControl(), "setIso").setIso(400);
  }());
  ASSERT_TRUE(iso);
  EXPECT_EQ(iso->kind(), CameraErrorKind::unsupported);
  runTask(driver.close());
}

TEST_F(StandardPtpCameraDriverTest, WithoutASessionTheStatusReadFailsNotConnected) {
  OlympusCameraDriver driver(opener());
  EXPECT_EQ(driver.isoPropertyCode(), 0xD1C0);
  const std::optional<CameraError> error = orvane::testing::failureOf<CameraError>(driver.readStatus());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), CameraErrorKind::notConnected);
}

TEST_F(StandardPtpCameraDriverTest, TheManagerDropsAWifiBodyWhoseLinkWentAfterFiveMissedHeartbeats) {
  // The manager holds pointers to the clock and the registry, so both are declared first and
  // destroyed after it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager(CameraConnectionServices{&clock, &hardware});
  const quint16 port = sim.port();
  const CameraDriverFactory factory = [port] {
    return std::make_shared<NikonCameraDriver>([port] { return openSimulated(port); });
  };
  runTask(manager.connectWithDriver(factory, CameraLink::wifi));
  ASSERT_EQ(manager.linkState(), CameraLinkState::connected);
  EXPECT_EQ(manager.driver()->cameraName(), "Z 6_2");

  clock.advance(CameraConnectionManager::kHeartbeatPeriod);
  // The count covers everything since the body started, so exactly one read means that the
  // heartbeat's own read has arrived.
  ASSERT_TRUE(runLoopUntil([&] {
    const auto received = sim.receivedOperations();
    return std::count(received.begin(), received.end(), kGetDevicePropValue) == 1;
  }));
  EXPECT_EQ(manager.heartbeatMisses(), 0);

  sim.dropLinkAtNextReply();
  // Each period waits for its miss to register before the clock moves again, so the misses are
  // counted one by one. The wait also accepts a disconnected link, since the manager may let the
  // camera go before the predicate sees the fifth count.
  for (int miss = 1; miss <= 5; ++miss) {
    clock.advance(CameraConnectionManager::kHeartbeatPeriod);
    ASSERT_TRUE(runLoopUntil([&] {
      return manager.heartbeatMisses() == miss || manager.linkState() == CameraLinkState::disconnected;
    })) << miss;
  }
  // Over Wi-Fi the fifth miss lets the camera go.
  EXPECT_EQ(manager.linkState(), CameraLinkState::disconnected);
  EXPECT_EQ(manager.driver(), nullptr);
}

}  // namespace
}  // namespace orvane::camera
