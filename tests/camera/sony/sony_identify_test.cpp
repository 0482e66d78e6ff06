#include "camera/sony/sony_identify.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "camera/ptp/ptp_ip_transport.h"
#include "camera/sony/sony_wifi_connect.h"
#include "platform/core/preferences.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;
using std::chrono::milliseconds;

constexpr std::int64_t kStart = 1'800'000'000'000'000;

// A simulated Sony body; each test has its own identify clock and a time it
// sets, and the pauses are recorded instead of waited.
class SonyIdentifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(camera.start("sony", "ILCE-7M4")) << camera.startError();
    settings.ptpIpPort = camera.port();
    settings.identified = &identified;
    settings.nowMicros = [this] { return now; };
    settings.wait = [this](milliseconds pause) -> QCoro::Task<> {
      pauses.push_back(pause);
      co_return;
    };
  }

  SonyWifiSettings connectSettings() {
    SonyWifiSettings s;
    s.ptpIpPort = camera.port();
    s.identified = &identified;
    s.nowMicros = [this] { return now; };
    s.wait = settings.wait;
    return s;
  }

  PtpCameraSimProcess camera;
  SonyIdentifyClock identified;
  std::int64_t now = kStart;
  SonyIdentifySettings settings;
  std::vector<milliseconds> pauses;
  LogCapture log;
};

TEST_F(SonyIdentifyTest, TheCameraTellsItsNameWhichTheIdentifyClockNotes) {
  EXPECT_EQ(runTask(identifySonyCamera("127.0.0.1", settings)), "ILCE-7M4");
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: identify as \"" + ptpIpClientName() + "\""));
  EXPECT_EQ(identified.settlingWait("127.0.0.1", kStart), milliseconds(2000));
  // Only the command connection was opened, and no session.
  EXPECT_TRUE(camera.receivedOperations().empty());
}

TEST_F(SonyIdentifyTest, ANameOfBlanksIsNoNameAndLeavesTheClockAlone) {
  camera.require("model    ");
  EXPECT_EQ(runTask(identifySonyCamera("127.0.0.1", settings)), std::nullopt);
  EXPECT_EQ(identified.settlingWait("127.0.0.1", kStart), std::nullopt);
}

TEST_F(SonyIdentifyTest, RefusedInitsAreTriedThreeTimes) {
  camera.refuseHandshakes(2);
  EXPECT_EQ(runTask(identifyCameraName("127.0.0.1", settings)), "ILCE-7M4");
  EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(1200), milliseconds(2400)}));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: identify init failed for 127.0.0.1 (attempt 2/3, reason="));

  pauses.clear();
  camera.refuseHandshakes(3);
  EXPECT_TRUE(orvane::testing::failureOf<PtpIpInitRefused>(identifyCameraName("127.0.0.1", settings)));
  EXPECT_EQ(pauses, (std::vector<milliseconds>{milliseconds(1200), milliseconds(2400)}));
  EXPECT_TRUE(log.contains("(attempt 3/3, reason="));

  camera.refuseHandshakes(3);
  EXPECT_EQ(runTask(identifySonyCameraOrNull("127.0.0.1", settings)), std::nullopt);
}

TEST_F(SonyIdentifyTest, AnAddressWithoutACameraFailsAtOnceWithoutRetry) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  settings.ptpIpPort = closed.serverPort();
  closed.close();
  EXPECT_TRUE(orvane::testing::failureOf<CameraError>(identifyCameraName("127.0.0.1", settings)));
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(runTask(identifySonyCameraOrNull("127.0.0.1", settings)), std::nullopt);
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: identify failed for 127.0.0.1: "));
}

TEST_F(SonyIdentifyTest, AFullConnectionSoonAfterAnIdentifyWaitsTheRestOfTwoSeconds) {
  struct Case {
    milliseconds after;
    std::vector<milliseconds> pauses;
  };
  const std::vector<Case> cases{
      {milliseconds(500), {milliseconds(1500)}},
      {milliseconds(1999), {milliseconds(1)}},
      {milliseconds(2000), {}},
      {milliseconds(3000), {}},
  };
  for (const Case& c : cases) {
    now = kStart;
    ASSERT_EQ(runTask(identifySonyCamera("127.0.0.1", settings)), "ILCE-7M4");
    now = kStart + std::chrono::microseconds(c.after).count();
    pauses.clear();
    auto transport = runTask(connectSonyWifi("127.0.0.1", std::nullopt, connectSettings()), std::chrono::seconds(20));
    EXPECT_EQ(pauses, c.pauses) << c.after.count();
    const bool logged =
        log.contains("ridizu[sony-wifi]: waiting " +
                     std::to_string(c.after.count() < 2000 ? 2000 - c.after.count() : 0) + "ms after identify");
    EXPECT_EQ(logged, !c.pauses.empty()) << c.after.count();
    runTask(transport->close());
  }
}

TEST(SonyAccessAuthFor, NeedsATrimmedUserNameAndAPassword) {
  struct Case {
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<SonyAccessAuth> auth;
  };
  const std::vector<Case> cases{
      {"owner", "s3cret", SonyAccessAuth{"owner", "s3cret"}},
      {"  owner\t", " s3cret ", SonyAccessAuth{"owner", " s3cret "}},
      {"   ", "s3cret", std::nullopt},
      {"owner", "", std::nullopt},
      {std::nullopt, "s3cret", std::nullopt},
      {"owner", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SavedCamera saved;
    saved.accessAuthUsername = c.user;
    saved.accessAuthPassword = c.password;
    EXPECT_EQ(sonyAccessAuthFor(saved), c.auth) << c.user.value_or("(none)") << "/" << c.password.value_or("(none)");
  }
}

}  // namespace
}  // namespace orvane::camera
