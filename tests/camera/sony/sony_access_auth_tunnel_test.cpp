#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "camera/sony/sony_access_auth_tunnel.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/sony_ssh_endpoint.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::SonySshEndpoint;

// A camera's PTP/IP port that echoes every byte back, on the UI loop.
class EchoPort {
 public:
  EchoPort() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* peer = server_.nextPendingConnection()) {
        ++connections;
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->write(peer->readAll()); });
      }
    });
  }
  int port() const { return server_.serverPort(); }
  int connections = 0;

 private:
  QTcpServer server_;
};

class SonyAccessAuthTunnelTest : public ::testing::Test {
 protected:
  SonyAccessAuthTunnelTest() { forgetPin(); }

  // Every endpoint makes its own key: a camera of another test, or a reset one.
  static void forgetPin() { platform::Preferences::instance().setString(sonyHostKeyPinKey("127.0.0.1"), ""); }

  SonySshEndpoint::Settings cameraSettings() {
    SonySshEndpoint::Settings s;
    s.user = "camera-user";
    s.password = "Pa55word";
    s.ptpIpPort = echo.port();
    return s;
  }
  SonyTunnelSettings tunnelTo(const SonySshEndpoint& camera) {
    SonyTunnelSettings settings = defaultSonyTunnelSettings();
    settings.sshPort = camera.port();
    return settings;
  }
  std::optional<std::string> pin() const {
    return platform::Preferences::instance().getString(sonyHostKeyPinKey("127.0.0.1"));
  }

  // Writes through the socket and waits for the echo.
  static std::string roundTrip(SshTunnelSocket& socket, const std::string& text) {
    std::string received;
    auto subscription = socket.incoming().listen(
        [&](const std::vector<std::uint8_t>& chunk) { received.append(chunk.begin(), chunk.end()); });
    socket.write(std::vector<std::uint8_t>(text.begin(), text.end()));
    runLoopUntil([&] { return received.size() >= text.size(); });
    return received;
  }

  EchoPort echo;
  LogCapture log;
};

TEST_F(SonyAccessAuthTunnelTest, APasswordLoginPinsTheKeyAndForwardsToTheCamerasPtpIpPort) {
  SonySshEndpoint camera(cameraSettings());
  const auto factory = runTask(openAccessAuthTunnel("127.0.0.1", {" camera-user ", " Pa55word\t"}, tunnelTo(camera)));
  const std::string actual = camera.keyType() + " " + camera.fingerprint();
  ASSERT_EQ(camera.keyType(), "ssh-ed25519");
  ASSERT_EQ(camera.fingerprint().rfind("SHA256:", 0), 0u);
  EXPECT_EQ(pin(), actual);
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH trusted first host key for 127.0.0.1: " + actual));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: opening SSH access-auth tunnel to 127.0.0.1"));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH tcp connected"));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH access authentication accepted"));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Pa55word"), std::string::npos) << line;

  const auto command = runTask(factory());
  const auto events = runTask(factory());  // PTP/IP's second connection
  EXPECT_EQ(roundTrip(*command, "init command"), "init command");
  EXPECT_EQ(roundTrip(*events, "init event"), "init event");
  EXPECT_EQ(camera.forwardRequests(), (std::vector<std::string>{"127.0.0.1:15740", "127.0.0.1:15740"}));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH forward accepted 127.0.0.1:15740"));
  EXPECT_EQ(echo.connections, 2);
}

TEST_F(SonyAccessAuthTunnelTest, TheSameKeyLaterIsAcceptedQuietlyAndAChangedKeyIsRefused) {
  SonySshEndpoint camera(cameraSettings());
  runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(camera)));
  const auto first = pin();
  const auto linesBefore = log.lines().size();
  runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(camera)));
  const auto lines = log.lines();
  for (std::size_t i = linesBefore; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("host key"), std::string::npos) << lines[i];
  }

  camera.replaceHostKey();
  const auto error = orvane::testing::failureOf<SshError>(
      openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(camera)));
  ASSERT_TRUE(error);
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH host key mismatch for 127.0.0.1: saved=" + *first +
                           " actual=" + camera.keyType() + " " + camera.fingerprint()));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH access-auth failed: "));
  EXPECT_EQ(pin(), first);  // never replaced automatically
  EXPECT_TRUE(runLoopUntil([&] { return camera.logins() == 2; })) << camera.logins();
  EXPECT_TRUE(runLoopUntil([&] { return camera.openSessions() == 0; }));
}

TEST_F(SonyAccessAuthTunnelTest, KeyboardInteractiveGetsTheTrimmedPasswordForEveryPrompt) {
  for (int prompts : {3, 1, 0}) {
    SCOPED_TRACE(prompts);
    forgetPin();
    auto settings = cameraSettings();
    settings.passwordLogin = false;
    settings.prompts = prompts;
    SonySshEndpoint camera(settings);
    runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word "}, tunnelTo(camera)));
    EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH keyboard-interactive prompts=" + std::to_string(prompts)));
    EXPECT_TRUE(runLoopUntil([&] { return camera.logins() == 1; })) << camera.logins();  // counted on the endpoint's thread
  }
}

TEST_F(SonyAccessAuthTunnelTest, AWrongPasswordFailsTheLoginAndClosesTheClient) {
  SonySshEndpoint camera(cameraSettings());
  const auto error = orvane::testing::failureOf<SshError>(
      openAccessAuthTunnel("127.0.0.1", {"camera-user", "wrong"}, tunnelTo(camera)));
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->what()).find("SSH authentication failed"), std::string::npos);
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH access-auth failed: SSH authentication failed"));
  EXPECT_TRUE(runLoopUntil([&] { return camera.logins() == 0; })) << camera.logins();
  EXPECT_TRUE(runLoopUntil([&] { return camera.openSessions() == 0; }));
}

TEST_F(SonyAccessAuthTunnelTest, ForwardingFallsBackToLocalhostAndFailsWhenBothAreRefused) {
  auto settings = cameraSettings();
  settings.refusedTargets = {"127.0.0.1"};
  SonySshEndpoint camera(settings);
  const auto factory = runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(camera)));
  const auto socket = runTask(factory());
  EXPECT_EQ(roundTrip(*socket, "x"), "x");
  EXPECT_EQ(camera.forwardRequests(), (std::vector<std::string>{"127.0.0.1:15740", "localhost:15740"}));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH forward failed 127.0.0.1:15740: "));

  forgetPin();
  auto closed = cameraSettings();
  closed.refusedTargets = {"127.0.0.1", "localhost"};
  SonySshEndpoint refusing(closed);
  const auto refusingFactory =
      runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(refusing)));
  EXPECT_TRUE(orvane::testing::failureOf<SshError>(refusingFactory()));
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH forward failed localhost:15740: "));
}

TEST_F(SonyAccessAuthTunnelTest, ClosingTheSocketEndsTheSshClient) {
  SonySshEndpoint camera(cameraSettings());
  const auto factory = runTask(openAccessAuthTunnel("127.0.0.1", {"camera-user", "Pa55word"}, tunnelTo(camera)));
  auto socket = runTask(factory());
  bool ended = false;
  auto subscription = socket->incoming().listen({}, {}, [&] { ended = true; });
  socket->close();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(runLoopUntil([&] { return camera.openSessions() == 0; }));
  const auto error = orvane::testing::failureOf<SshError>(factory());
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->what()).find("SSH client closed"), std::string::npos);
}

TEST_F(SonyAccessAuthTunnelTest, NoSshServerFailsTheTcpConnect) {
  int port = 0;
  {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port = probe.serverPort();
  }
  SonyTunnelSettings settings = defaultSonyTunnelSettings();
  settings.sshPort = port;
  const auto error =
      orvane::testing::failureOf<SshError>(openAccessAuthTunnel("127.0.0.1", {"u", "p"}, settings));
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->what()).find("SSH tcp connect 127.0.0.1:" + std::to_string(port)), std::string::npos);
  EXPECT_TRUE(log.contains("ridizu[sony-wifi]: SSH access-auth failed: SSH tcp connect"));
}

}  // namespace
}  // namespace orvane::camera
