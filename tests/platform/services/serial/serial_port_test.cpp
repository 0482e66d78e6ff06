#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/services/serial/serial_error.h"
#include "platform/services/serial/serial_ports.h"
#include "support/async_test_helpers.h"
#include "support/devices/pty_endpoint.h"

namespace orvane::platform {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::devices::PtyEndpoint;
using std::chrono::milliseconds;

constexpr milliseconds kGenerous{5000};

// A mount-like simulator on a pseudo-terminal: answers "1#" to every ":Q#".
class SerialPortTest : public ::testing::Test {
 protected:
  SerialPortTest() {
    endpoint.onReceived([this](const QByteArray&) {
      while (endpoint.received().mid(answered).contains("#")) {
        answered = endpoint.received().indexOf('#', answered) + 1;
        endpoint.answer("1#");
      }
    });
  }

  // Reads until `count` bytes came or the generous limit passed.
  static QByteArray readAll(SerialPort& port, qsizetype count) {
    QByteArray got;
    while (got.size() < count) {
      const QByteArray chunk = port.read(64, kGenerous);
      if (chunk.isEmpty()) break;
      got += chunk;
    }
    return got;
  }

  // The line settings the terminal holds now, as the kernel reports them.
  termios modeOf() const {
    const int fd = ::open(endpoint.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios mode{};
    tcgetattr(fd, &mode);
    ::close(fd);
    return mode;
  }

  PtyEndpoint endpoint;
  qsizetype answered = 0;
};

TEST_F(SerialPortTest, APseudoTerminalOpensThroughTermiosAndCarriesCommandsAndAnswers) {
  auto port = openSerialPort(endpoint.slavePath(), {});
  EXPECT_EQ(port->path(), endpoint.slavePath());
  port->write(":Q#", kGenerous);
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.received() == ":Q#"; }));
  EXPECT_EQ(readAll(*port, 2), "1#");
  EXPECT_TRUE(port->read(64, milliseconds(20)).isEmpty()) << "nothing more came: empty at the limit";
}

TEST_F(SerialPortTest, ASymbolicLinkToAPseudoTerminalOpensToo) {
  // The link socat makes with link=…: libserialport refuses it as it
  // refuses the terminal itself.
  QTemporaryDir dir;
  const std::string link = dir.filePath("ttyMOUNT").toStdString();
  std::filesystem::create_symlink(endpoint.slavePath(), link);
  auto port = openSerialPort(link, {});
  port->write(":Q#", kGenerous);
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.received() == ":Q#"; }));
  EXPECT_EQ(readAll(*port, 2), "1#");
}

// Linux's pseudo-terminals keep 8 data bits and drop the parity-enable bit
// whatever is set (there is no line to frame), so parity shows only as odd
// or not, and the data bits not at all.
TEST_F(SerialPortTest, SettingsReachTheTerminal) {
  struct Case {
    SerialSettings settings;
    speed_t speed;
    tcflag_t size;
    tcflag_t cflagSet;
    tcflag_t cflagClear;
    tcflag_t iflagSet;
  };
  const Case cases[] = {
      {{9600, 8, SerialParity::none, SerialStopBits::one, SerialFlowControl::none}, B9600, CS8, 0,
       PARENB | CSTOPB | CRTSCTS, 0},
      {{115200, 8, SerialParity::odd, SerialStopBits::two, SerialFlowControl::rtsCts}, B115200, CS8,
       PARODD | CSTOPB | CRTSCTS, 0, 0},
      {{4800, 8, SerialParity::even, SerialStopBits::one, SerialFlowControl::xonXoff}, B4800, CS8, 0,
       PARODD | CSTOPB | CRTSCTS, IXON | IXOFF},
  };
  for (const Case& c : cases) {
    auto port = openSerialPort(endpoint.slavePath(), c.settings);
    const termios mode = modeOf();
    EXPECT_EQ(cfgetospeed(&mode), c.speed) << c.settings.baudRate;
    EXPECT_EQ(mode.c_cflag & CSIZE, c.size) << c.settings.baudRate;
    EXPECT_EQ(mode.c_cflag & c.cflagSet, c.cflagSet) << c.settings.baudRate;
    EXPECT_EQ(mode.c_cflag & c.cflagClear, 0u) << c.settings.baudRate;
    EXPECT_EQ(mode.c_iflag & (IXON | IXOFF), c.iflagSet) << c.settings.baudRate;
    EXPECT_EQ(mode.c_lflag & (ECHO | ICANON), 0u) << "raw";
  }
}

TEST_F(SerialPortTest, AStalledAnswerIsAnEmptyReadUntilTheSimulatorReleasesIt) {
  auto port = openSerialPort(endpoint.slavePath(), {});
  endpoint.faults().stall();
  port->write(":Q#", kGenerous);
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.faults().heldAnswers() == 1; }));
  EXPECT_TRUE(port->read(64, milliseconds(50)).isEmpty());
  endpoint.releaseStalled();
  EXPECT_EQ(readAll(*port, 2), "1#");
}

TEST_F(SerialPortTest, ADroppedLinkReadsAsDisconnectedAndAClosedPortAsClosed) {
  auto port = openSerialPort(endpoint.slavePath(), {});
  endpoint.dropLink();
  try {
    port->read(64, kGenerous);
    ADD_FAILURE() << "read after a hang-up";
  } catch (const SerialError& error) {
    EXPECT_EQ(error.kind(), SerialErrorKind::disconnected) << error.what();
  }
  port->close();
  try {
    port->write("x", kGenerous);
    ADD_FAILURE() << "write after close";
  } catch (const SerialError& error) {
    EXPECT_EQ(error.kind(), SerialErrorKind::closed);
  }
}

TEST_F(SerialPortTest, OpeningFailsWithAKindThatSaysWhy) {
  QTemporaryDir dir;
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  struct Case {
    std::string path;
    SerialSettings settings;
    SerialErrorKind kind;
  };
  const Case cases[] = {
      {dir.filePath("absent").toStdString(), {}, SerialErrorKind::notFound},
      {dir.filePath("plain").toStdString(), {}, SerialErrorKind::notASerialPort},
      {endpoint.slavePath(), {12345}, SerialErrorKind::invalidSettings},
      {endpoint.slavePath(), {9600, 9}, SerialErrorKind::invalidSettings},
  };
  for (const Case& c : cases) {
    try {
      openSerialPort(c.path, c.settings);
      ADD_FAILURE() << c.path << " opened";
    } catch (const SerialError& error) {
      EXPECT_EQ(error.kind(), c.kind) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << "names the port: " << error.what();
    }
  }
}

// Real ports go through libserialport: listed (pseudo-terminals are not),
// opened, read and closed. Writing is left out: something may be attached.
TEST_F(SerialPortTest, ListedPortsOpenThroughLibserialport) {
  const auto ports = listSerialPorts();
  for (const auto& port : ports) EXPECT_NE(port.path, endpoint.slavePath()) << "a pseudo-terminal is listed";
  if (ports.empty()) GTEST_SKIP() << "this machine lists no serial port";
  // Opening sets the line and swallows input: only a port the runner offers
  // for it, never a mount or focuser that happens to be attached.
  const char* offered = std::getenv("ORVANE_TEST_SERIAL_PORT");
  if (offered == nullptr || ports.front().path != offered) {
    GTEST_SKIP() << "set ORVANE_TEST_SERIAL_PORT=" << ports.front().path << " to open it";
  }
  std::unique_ptr<SerialPort> port;
  try {
    port = openSerialPort(ports.front().path, {19200});
  } catch (const SerialError& error) {
    if (error.kind() != SerialErrorKind::accessDenied) throw;
    GTEST_SKIP() << error.what();
  }
  EXPECT_EQ(port->path(), ports.front().path);
  port->read(16, milliseconds(10));
  port->close();
  try {
    port->read(16, milliseconds(10));
    ADD_FAILURE() << "read after close";
  } catch (const SerialError& error) {
    EXPECT_EQ(error.kind(), SerialErrorKind::closed);
  }
}

}  // namespace
}  // namespace orvane::platform
