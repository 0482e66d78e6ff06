#include <gtest/gtest.h>

#include "camera/drivers/sony_camera_driver.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/sony/sony_wifi_connect.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/devices/ptp_camera_sim/sony_ssh_endpoint.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using orvane::testing::devices::SonySshEndpoint;
using std::chrono::milliseconds;

// A simulated Sony body on its PTP/IP port; the pauses between attempts are
// recorded instead of waited.
class SonyWifiConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(camera.start("sony", "ILCE-7M4")) << camera.startError();
    platform::Preferences::instance().setString(sonyHostKeyPinKey("127.0.0.1"), "");
    settings.ptpIpPort = camera.port();
    settings.wait = [this](milliseconds pause) -> QCoro::Task<> {
      pauses.push_back(pause);
      co_return;
    };
  }

  // Closes the driver and lets its last re-reads after property changes run.
  static void finish(SonyCameraDriver& driver) {
    runTask(driver.close());
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !driver.propertyReadPending(); }));
  }

  PtpCameraSimProcess camera;
  SonyWifiSettings settings;
  std::vector<milliseconds> pauses;
  LogCapture log;
};

TEST_F(SonyWifiConnectTest, TheDriverConnectsOverPtpIpAndReadsTheBody) {
  SonyCameraDriver driver(sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
  runTask(driver.connect(), std::chrono::seconds(20));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: full PTP/IP handshake accepted"));
  EXPECT_TRUE(log.contains("ridizu: connect complete"));
  EXPECT_EQ(driver.sonyModelName(), "ILCE-7M4");
  EXPECT_GE(driver.acceptedReads(), 1);
  EXPECT_TRUE(driver.latestSonyStatus().iso.has_value());
  EXPECT_FALSE(log.contains("SSH"));
  std::vector<std::vector<std::uint8_t>> frames;
  auto subscription = driver.frameStream().listen([&](const auto& frame) { frames.push_back(frame); });
  runTask(driver.sonyLiveViewTick());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], 0xFF);
  EXPECT_EQ(frames[0][1], 0xD8);
  finish(driver);
}

TEST_F(SonyWifiConnectTest, CredentialsRunPtpIpThroughTheAccessAuthTunnel) {
  SonySshEndpoint ssh({"owner", "s3cret", true, true, 1, camera.port(), {}});
  settings.tunnel.sshPort = ssh.port();
  auto transport = runTask(connectSonyWifi("127.0.0.1", SonyAccessAuth{"owner", "s3cret"}, settings),
                           std::chrono::seconds(20));
  EXPECT_EQ(transport->modelText(), "ILCE-7M4");
  // The command and the event connection each have their forwarded channel.
  EXPECT_EQ(ssh.forwardRequests(), (std::vector<std::string>{"127.0.0.1:15740", "127.0.0.1:15740"}));
  const PtpContainer info = runTask(transport->send(kPtpGetDeviceInfo));
  EXPECT_TRUE(info.ok());
  runTask(transport->close());
  // A user name of blanks means no tunnel.
  auto direct = runTask(connectSonyWifi("127.0.0.1", SonyAccessAuth{"   ", "s3cret"}, settings),
                        std::chrono::seconds(20));
  EXPECT_EQ(ssh.sessions(), 1);
  runTask(direct->close());
}

TEST_F(SonyWifiConnectTest, InitRefusalsAreRetriedWithGrowingPauses) {
  camera.refuseHandshakes(4);
  auto transport = runTask(connectSonyWifi("127.0.0.1", std::nullopt, settings), std::chrono::seconds(30));
  EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(1200), milliseconds(2400), milliseconds(3600),
                                               milliseconds(3600)}));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: connect init failed for 127.0.0.1 (attempt 1/15, reason="));
  EXPECT_TRUE(log.contains("(attempt 5/15, full PTP/IP)"));
  runTask(transport->close());
}

TEST_F(SonyWifiConnectTest, RefusalsOnEveryAttemptEndWithTheRefusalAfterFifteen) {
  camera.refuseHandshakes(15);
  const auto error = orvane::testing::failureOf<PtpIpInitRefused>(
      connectSonyWifi("127.0.0.1", std::nullopt, settings), std::chrono::seconds(60));
  ASSERT_TRUE(error);
  std::vector<milliseconds> expected{milliseconds(1200), milliseconds(2400)};
  expected.resize(14, milliseconds(3600));
  EXPECT_EQ(pauses, expected);
  EXPECT_TRUE(log.contains("(attempt 15/15, reason="));
  EXPECT_FALSE(log.contains("attempt 16/15"));
}

TEST_F(SonyWifiConnectTest, AWrongPasswordEndsTheConnectAtOnce) {
  SonySshEndpoint ssh({"owner", "s3cret", true, true, 1, camera.port(), {}});
  settings.tunnel.sshPort = ssh.port();
  EXPECT_TRUE(orvane::testing::failureOf<SshError>(
      connectSonyWifi("127.0.0.1", SonyAccessAuth{"owner", "wrong"}, settings), std::chrono::seconds(20)));
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(ssh.sessions(), 1);
}

TEST_F(SonyWifiConnectTest, AChangedHostKeyEndsTheConnectAtOnce) {
  SonySshEndpoint ssh({"owner", "s3cret", true, true, 1, camera.port(), {}});
  settings.tunnel.sshPort = ssh.port();
  runTask(runTask(connectSonyWifi("127.0.0.1", SonyAccessAuth{"owner", "s3cret"}, settings), std::chrono::seconds(20))
              ->close());
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH trusted first host key for 127.0.0.1: "));
  const std::string pinned = ssh.keyType() + " " + ssh.fingerprint();
  ssh.replaceHostKey();
  EXPECT_TRUE(orvane::testing::failureOf<SshError>(
      connectSonyWifi("127.0.0.1", SonyAccessAuth{"owner", "s3cret"}, settings), std::chrono::seconds(20)));
  EXPECT_TRUE(pauses.empty()) << "a refused key is not tried again";
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH host key mismatch for 127.0.0.1: saved=" + pinned +
                           " actual=" + ssh.keyType() + " " + ssh.fingerprint()));
  EXPECT_EQ(platform::Preferences::instance().getString(sonyHostKeyPinKey("127.0.0.1")), pinned);
}

TEST_F(SonyWifiConnectTest, APressOnAHostAndCardBodyIsConfirmedByItsJpeg) {
  SonyCameraDriver driver(sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
  runTask(driver.connect(), std::chrono::seconds(20));
  camera.changeProperty(0xD222, 0x11);
  runTask(driver.readSonyProperties());
  ASSERT_TRUE(driver.savesToHostAndCard());
  ASSERT_TRUE(runTask(driver.prepareSonyStillJpeg(), std::chrono::seconds(20)));
  runTask(driver.pressSonyShutter(true));
  const auto jpeg = runTask(driver.awaitSonyStillJpeg(), std::chrono::seconds(20));
  runTask(driver.pressSonyShutter(false));
  ASSERT_TRUE(jpeg) << "no JPEG was paired with the press";
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);
  EXPECT_EQ(driver.captureCount(), 1);
  EXPECT_TRUE(log.contains("ridizu[still]: matched capture #1 to handle 0x"));
  runTask(driver.disposeSonySession(), std::chrono::seconds(20));
  finish(driver);
}

TEST_F(SonyWifiConnectTest, TheIsoIsTurnedStopByStopToItsTarget) {
  SonyCameraDriver driver(sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
  runTask(driver.connect(), std::chrono::seconds(20));
  const CameraStatus status = driver.latestSonyStatus();
  const auto& stops = status.isoChoices;
  ASSERT_GE(stops.size(), 3u);
  const auto at = std::find(stops.begin(), stops.end(), status.iso.value_or(-1));
  ASSERT_NE(at, stops.end());
  const std::int64_t target = at + 2 < stops.end() ? *(at + 2) : *(at - 2);
  runTask(driver.stepSonyIsoDial(target), std::chrono::seconds(20));
  EXPECT_EQ(camera.propertyValue(0xD21E), target);
  EXPECT_EQ(driver.latestSonyStatus().iso, target);
  const auto error = orvane::testing::failureOf<CameraError>(driver.stepSonyIsoDial(123457));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Sony ISO target or current value is not enumerated");
  finish(driver);
}

TEST_F(SonyWifiConnectTest, TheShutterMovesToTheNextStop) {
  SonyCameraDriver driver(sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
  runTask(driver.connect(), std::chrono::seconds(20));
  const auto& stops = driver.latestSonyStatus().shutterChoices;
  const auto at = std::find(stops.begin(), stops.end(), driver.latestSonyStatus().shutter.value_or(-1));
  if (stops.size() < 3 || at == stops.end()) GTEST_SKIP() << "the simulated body offers no shutter dial here";
  const std::int64_t target = at + 1 < stops.end() ? *(at + 1) : *(at - 1);
  runTask(driver.setSonyShutterSpeed(target), std::chrono::seconds(20));
  EXPECT_EQ(camera.propertyValue(0xD20D), target);
  finish(driver);
}

}  // namespace
}  // namespace orvane::camera
