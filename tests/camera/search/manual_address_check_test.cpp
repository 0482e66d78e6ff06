#include "camera/search/manual_address_check.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

// A port on 127.0.0.1 that refuses connections.
std::uint16_t closedPort() {
  QTcpServer server;
  EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  const std::uint16_t port = server.serverPort();
  server.close();
  return port;
}

// Settings that knock on `port` for both channels, wait for nothing between
// identify attempts, find no connected camera unless told, and record the
// addresses the check announced.
struct CheckFixture {
  ManualAddressCheckSettings settings(std::uint16_t port) {
    ManualAddressCheckSettings s;
    s.ptpIpPort = port;
    s.sshPort = port;
    s.identify.identified = &identified;
    s.identify.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    s.connectedSavedCameraAt = [this](const std::string&) { return connected; };
    s.checking = [this](const std::string& address) { checked.push_back(address); };
    return s;
  }
  SonyIdentifyClock identified;
  std::optional<SavedCamera> connected;
  std::vector<std::string> checked;
};

TEST(FormCredentials, NeedTheSwitchATrimmedUserAndAPasswordAsTyped) {
  struct Case {
    bool on;
    const char* user;
    const char* password;
    std::optional<SonyAccessAuth> credentials;
  };
  const std::vector<Case> cases{
      {true, "owner", "s3cret", SonyAccessAuth{"owner", "s3cret"}},
      {true, "  owner ", "   ", SonyAccessAuth{"owner", "   "}},  // a password of spaces is a password
      {true, "   ", "s3cret", std::nullopt},
      {true, "owner", "", std::nullopt},
      {false, "owner", "s3cret", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formCredentials(
                  {.address = "192.168.1.20", .needAuthentication = c.on, .user = c.user, .password = c.password}),
              c.credentials)
        << c.user << "/" << c.password;
  }
}

TEST(ManualAddressCheck, TypingMistakesStopBeforeAnyTraffic) {
  struct Case {
    ManualAddressEntry entry;
    ManualAddressFailure failure;
  };
  const std::vector<Case> cases{
      {{.address = "192.168.1"}, ManualAddressFailure::invalidAddress},
      {{.address = "192.168.1."}, ManualAddressFailure::invalidAddress},
      {{.address = "192.168.1.256"}, ManualAddressFailure::invalidAddress},
      {{.address = "192.168.1.x"}, ManualAddressFailure::invalidAddress},
      {{.address = "127.0.0.1", .needAuthentication = true, .user = "owner"}, ManualAddressFailure::credentialsMissing},
      {{.address = "127.0.0.1", .needAuthentication = true, .user = "  ", .password = "s3cret"},
       ManualAddressFailure::credentialsMissing},
  };
  CheckFixture fixture;
  // A connected camera at the address does not excuse a mistake.
  fixture.connected = SavedCamera{.id = "wifi:127.0.0.1", .model = "ILCE-7M4", .host = "127.0.0.1"};
  for (const Case& c : cases) {
    const ManualAddressOutcome outcome = runTask(checkManualAddress(c.entry, fixture.settings(closedPort())));
    EXPECT_EQ(outcome.failure, c.failure) << c.entry.address;
    EXPECT_EQ(outcome.camera, std::nullopt);
  }
  EXPECT_TRUE(fixture.checked.empty());
}

TEST(ManualAddressCheck, TheConnectedCameraAtTheAddressAnswersFromItsSavedEntry) {
  CheckFixture fixture;
  fixture.connected = SavedCamera{.id = "wifi:127.0.0.1",
                                  .model = "ILCE-7M4",
                                  .brand = CameraBrand::sony,
                                  .link = CameraLink::wifi,
                                  .host = "127.0.0.1",
                                  .accessAuthUsername = "saved",
                                  .accessAuthPassword = "old"};
  // Nothing listens there: an answer proves that no knock was made.
  const std::uint16_t port = closedPort();
  ManualAddressOutcome outcome = runTask(checkManualAddress({.address = " 127.0.0.1 "}, fixture.settings(port)));
  EXPECT_EQ(outcome.camera, (DiscoveredCamera{.name = "ILCE-7M4",
                                         .brand = CameraBrand::sony,
                                         .link = CameraLink::wifi,
                                         .host = "127.0.0.1",
                                         .accessAuthUsername = "saved",
                                         .accessAuthPassword = "old"}));
  outcome = runTask(
      checkManualAddress({.address = "127.0.0.1", .needAuthentication = true, .user = " typed ", .password = "new"},
                         fixture.settings(port)));
  ASSERT_TRUE(outcome.camera);
  EXPECT_EQ(outcome.camera->accessAuthUsername, "typed");
  EXPECT_EQ(outcome.camera->accessAuthPassword, "new");
  EXPECT_TRUE(fixture.checked.empty());
}

TEST(ManualAddressCheck, TheConnectedSavedCameraIsTheManagersWifiEntryAtExactlyThatHost) {
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  const SavedCamera atHost{.id = "wifi:192.168.1.20", .model = "ILCE-7M4", .host = "192.168.1.20"};
  const SavedCamera overUsb{.id = "usb:1-2", .model = "EOS R6", .link = CameraLink::usb, .host = "192.168.1.21"};
  const std::vector<SavedCamera> saved{overUsb, atHost};
  EXPECT_EQ(connectedSavedCameraAt("192.168.1.20", manager, saved), std::nullopt);  // nothing connected

  runTask(manager.connectWithDriver(
      [&clock] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
      CameraLink::wifi));
  ASSERT_NE(manager.driver(), nullptr);
  struct Case {
    const char* connectedId;
    const char* address;
    std::optional<SavedCamera> found;
  };
  const std::vector<Case> cases{
      {"wifi:192.168.1.20", "192.168.1.20", atHost},
      {"wifi:192.168.1.20", "192.168.1.2", std::nullopt},
      {"usb:1-2", "192.168.1.21", std::nullopt},  // not a Wi-Fi link
      {"wifi:192.168.1.99", "192.168.1.20", std::nullopt},
  };
  for (const Case& c : cases) {
    manager.setActiveSavedCameraId(c.connectedId);
    EXPECT_EQ(connectedSavedCameraAt(c.address, manager, saved), c.found) << c.connectedId << " " << c.address;
  }
  runTask(manager.disconnectAllCameras());
}

class ManualAddressSimTest : public ::testing::Test {
 protected:
  CheckFixture fixture;
  LogCapture log;
};

TEST_F(ManualAddressSimTest, ACameraThatTellsAKnownNameIsFound) {
  PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("canon", "Canon EOS R6")) << camera.startError();
  const ManualAddressOutcome outcome =
      runTask(checkManualAddress({.address = "  127.0.0.1\t"}, fixture.settings(camera.port())));
  EXPECT_EQ(outcome.camera,
            (DiscoveredCamera{
                .name = "Canon EOS R6", .brand = CameraBrand::canon, .link = CameraLink::wifi, .host = "127.0.0.1"}));
  EXPECT_EQ(outcome.failure, std::nullopt);
  EXPECT_EQ(fixture.checked, std::vector<std::string>{"127.0.0.1"});
}

TEST_F(ManualAddressSimTest, ANameOfNoKnownMakeIsNotFound) {
  PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("generic", "PTP Test Body")) << camera.startError();
  const ManualAddressOutcome outcome =
      runTask(checkManualAddress({.address = "127.0.0.1"}, fixture.settings(camera.port())));
  EXPECT_EQ(outcome.failure, ManualAddressFailure::notFound);
  EXPECT_EQ(outcome.camera, std::nullopt);
}

TEST_F(ManualAddressSimTest, ACameraThatRefusesTheInitEveryTimeRejectedTheHandshake) {
  PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("sony", "ILCE-7M4")) << camera.startError();
  camera.refuseHandshakes(3);
  EXPECT_EQ(runTask(checkManualAddress({.address = "127.0.0.1"}, fixture.settings(camera.port()))).failure,
            ManualAddressFailure::rejected);
  // Two refusals leave the third attempt to answer.
  camera.refuseHandshakes(2);
  EXPECT_EQ(runTask(checkManualAddress({.address = "127.0.0.1"}, fixture.settings(camera.port()))).camera->name,
            "ILCE-7M4");
}

TEST_F(ManualAddressSimTest, AClosedPortIsToldApart) {
  const ManualAddressOutcome outcome =
      runTask(checkManualAddress({.address = "127.0.0.1"}, fixture.settings(closedPort())));
  EXPECT_EQ(outcome.failure, ManualAddressFailure::portClosed);
  EXPECT_EQ(fixture.checked, std::vector<std::string>{"127.0.0.1"});
}

TEST_F(ManualAddressSimTest, AServiceThatIsNoCameraIsNotFoundAndLogged) {
  // It greets like a web server and hangs up.
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QObject::connect(&server, &QTcpServer::newConnection, [&server] {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
      socket->disconnectFromHost();
    }
  });
  const ManualAddressOutcome outcome =
      runTask(checkManualAddress({.address = "127.0.0.1"}, fixture.settings(server.serverPort())));
  EXPECT_EQ(outcome.failure, ManualAddressFailure::notFound);
  EXPECT_TRUE(log.contains("ridizu[find]: manual wifi identify failed for 127.0.0.1: "));
}

TEST_F(ManualAddressSimTest, WithCredentialsTheAccessAuthChannelDecidesAndNoIdentifyRuns) {
  // The SSH channel's port only has to open; the camera tells its name after the login.
  QTcpServer ssh;
  ASSERT_TRUE(ssh.listen(QHostAddress::LocalHost, 0));
  ManualAddressCheckSettings settings = fixture.settings(closedPort());
  settings.sshPort = ssh.serverPort();
  const ManualAddressEntry entry{
      .address = "127.0.0.1", .needAuthentication = true, .user = " owner ", .password = "s3cret"};
  EXPECT_EQ(runTask(checkManualAddress(entry, settings)).camera, (DiscoveredCamera{.name = "Sony Camera",
                                                                              .brand = CameraBrand::sony,
                                                                              .link = CameraLink::wifi,
                                                                              .host = "127.0.0.1",
                                                                              .accessAuthUsername = "owner",
                                                                              .accessAuthPassword = "s3cret"}));
  // Without them the PTP/IP port is the one knocked on.
  settings = fixture.settings(closedPort());
  settings.sshPort = ssh.serverPort();
  EXPECT_EQ(runTask(checkManualAddress({.address = "127.0.0.1"}, settings)).failure, ManualAddressFailure::portClosed);
  ssh.close();
  settings = fixture.settings(ssh.serverPort());
  EXPECT_EQ(runTask(checkManualAddress(entry, settings)).failure, ManualAddressFailure::portClosed);
}

TEST_F(ManualAddressSimTest, AFormClosedDuringTheCheckTakesNothing) {
  PtpCameraSimProcess camera;
  ASSERT_TRUE(camera.start("canon", "Canon EOS R6")) << camera.startError();
  for (const std::uint16_t port : {camera.port(), closedPort()}) {
    ManualAddressCheckSettings settings = fixture.settings(port);
    bool open = true;
    settings.checking = [&open](const std::string&) { open = false; };
    settings.stillOpen = [&open] { return open; };
    const ManualAddressOutcome outcome = runTask(checkManualAddress({.address = "127.0.0.1"}, settings));
    EXPECT_EQ(outcome.camera, std::nullopt) << port;
    EXPECT_EQ(outcome.failure, std::nullopt) << port;
  }
}

}  // namespace
}  // namespace orvane::camera
