/*
 * Checks the TCP, UDP and pseudo-terminal endpoints with real sockets and a real file descriptor.
 * Each endpoint is made an echo, so a single write tests the way in and the way back. Endpoints
 * work only while the event loop runs, so the tests wait for a condition with runLoopUntil before
 * they look at the result.
 */
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/async_test_helpers.h"
#include "support/devices/pty_endpoint.h"
#include "support/devices/tcp_endpoint.h"
#include "support/devices/udp_endpoint.h"

namespace orvane::testing::devices {
namespace {

// An echo simulator: answers every chunk with "re:" and the chunk.
void echo(SimulatorEndpoint& endpoint) {
  endpoint.onReceived([&endpoint](const QByteArray& bytes) { endpoint.answer("re:" + bytes); });
}

TEST(TcpEndpoint, AnswersThroughTheSwitchesAndTakesAReconnectAfterADrop) {
  TcpEndpoint endpoint;
  echo(endpoint);
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, endpoint.port());
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.connected(); }));
  QByteArray got;
  QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
  client.write("a");
  ASSERT_TRUE(runLoopUntil([&] { return got == "re:a"; })) << got.toStdString();

  endpoint.faults().stall();
  client.write("b");
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.faults().heldAnswers() == 1; }));
  endpoint.releaseStalled();
  ASSERT_TRUE(runLoopUntil([&] { return got == "re:are:b"; })) << got.toStdString();

  endpoint.faults().dropLinkAtNextAnswer();
  client.write("c");
  ASSERT_TRUE(runLoopUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
  // The answer to "c" went down with the link, so nothing was added.
  EXPECT_EQ(got, "re:are:b");

  QTcpSocket again;
  again.connectToHost(QHostAddress::LocalHost, endpoint.port());
  // The count includes the dropped link, so 2 tells the new connection from the old one.
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.connections() == 2 && endpoint.connected(); }));
}

TEST(UdpEndpoint, AnswersTheLatestSenderUntilTheLinkIsDropped) {
  UdpEndpoint endpoint;
  echo(endpoint);
  QUdpSocket client;
  ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
  QByteArray got;
  QObject::connect(&client, &QUdpSocket::readyRead, [&] {
    while (client.hasPendingDatagrams()) got += client.receiveDatagram().data();
  });
  client.writeDatagram("x", QHostAddress::LocalHost, endpoint.port());
  ASSERT_TRUE(runLoopUntil([&] { return got == "re:x"; }));
  endpoint.dropLink();
  // The drop made the endpoint forget its sender, so this answer reaches nobody; the datagram "y"
  // gives it an address again.
  endpoint.answer("lost");
  client.writeDatagram("y", QHostAddress::LocalHost, endpoint.port());
  ASSERT_TRUE(runLoopUntil([&] { return got == "re:xre:y"; })) << got.toStdString();
}

TEST(PtyEndpoint, TheSlaveIsATerminalThatCarriesBothWaysAndHangsUpOnADrop) {
  PtyEndpoint endpoint;
  echo(endpoint);
  // O_NOCTTY keeps the terminal from becoming the controlling one of the test process, which a
  // hang-up could then signal.
  const int port = ::open(endpoint.slavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(port, 0) << endpoint.slavePath();
  EXPECT_TRUE(isatty(port));
  ASSERT_EQ(::write(port, "ping", 4), 4);
  // The read below blocks this thread and with it the event loop, so the endpoint must have taken
  // the ping before.
  ASSERT_TRUE(runLoopUntil([&] { return endpoint.received() == "ping"; }));
  char buffer[16] = {};
  // Three bytes of "re:" and four of "ping"; the zeroed buffer ends the text.
  ASSERT_EQ(::read(port, buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "re:ping") << "raw mode: no echo, no line editing";
  endpoint.dropLink();
  EXPECT_LT(::read(port, buffer, sizeof buffer), 1) << "a hang-up reads as end of file or EIO";
  ::close(port);
}

}  // namespace
}  // namespace orvane::testing::devices
