// The SBS receiver client against a simulated decoder on the loopback:
// polls, a shared connection, time-outs, dropped links, garbage and the idle
// disconnect.
#include "aerospace/aircraft/sbs_receiver_client.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "support/async_test_helpers.h"
#include "support/sbs_simulator.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using namespace std::chrono_literals;
using testing::SbsSimulator;
using testing::runLoopUntil;
using testing::runTask;

// Dublin, and two aircraft: one 5 NM away, one 120 NM away.
constexpr double kLatitude = 53.42;
constexpr double kLongitude = -6.27;
// 53.50 - 53.42 = 0.08 degrees of latitude, or 4.8 NM, so within the usual radius of 10. The hex
// is in lower case here, while a poll gives it as 4CA9B2.
const SbsSimulator::Aircraft kNear{.hex = "4ca9b2", .callsign = "RYR12", .latitude = 53.5, .longitude = -6.27,
                                   .altitudeFt = 12000, .groundSpeedKt = 310, .trackDeg = 270,
                                   .verticalRateFtMin = -640};
// 55.40 - 53.42 = 1.98 degrees, about 119 NM: outside a radius of 10, inside one of 200.
const SbsSimulator::Aircraft kFar{.hex = "400F01", .callsign = "BAW9", .latitude = 55.4, .longitude = -6.27,
                                  .altitudeFt = 36000, .groundSpeedKt = 480, .trackDeg = 90};

// Each test's own receiver: a simulator on a new port, so a new client.
struct Receiver {
  SbsSimulator simulator;
  // Refers to the shared client for this port, which the receiver does not own. It stands after
  // the simulator because it needs the simulator's port.
  SbsReceiverClient& client = sbsClientFor("127.0.0.1", simulator.port());

  // Set before the first poll. The long idle time keeps the idle disconnect out of tests that do
  // not shorten it.
  Receiver() { client.timings = {.connectTimeout = 2000ms, .idleTimeout = 30000ms, .firstLineWait = 300ms}; }
  // Runs before the members are destroyed, so the client lets go of its link while the simulator
  // still exists.
  ~Receiver() { sbsIdleDisconnect(client); }

  SbsPollResult poll(double radiusNm = 10) {
    return runTask(pollSbsReceiver(simulator.address(), kLatitude, kLongitude, radiusNm));
  }
};

TEST(SbsReceiverClient, APollGivesTheAircraftWithinRange) {
  Receiver receiver;
  receiver.simulator.setAircraft({kNear, kFar});
  receiver.simulator.streamLines(400);
  // Opens the connection. Its aircraft are not checked, since the lines may only just have begun
  // to come.
  const SbsPollResult first = receiver.poll();
  EXPECT_FALSE(first.failure);
  // SBS sends callsign, position and velocity in separate lines, so 2 aircraft * 3 lines = 6 are
  // awaited before the fields are checked.
  ASSERT_TRUE(runLoopUntil([&] { return receiver.client.goodLines >= 6; }));

  const SbsPollResult result = receiver.poll();
  ASSERT_FALSE(result.failure);
  ASSERT_EQ(result.aircraft.size(), 1u);
  const LiveAircraft& aircraft = result.aircraft[0];
  EXPECT_EQ(aircraft.icao, "4CA9B2");
  EXPECT_EQ(aircraft.callsign, "RYR12");
  EXPECT_EQ(aircraft.latitude, 53.5);
  EXPECT_EQ(aircraft.barometricAltitude, 12000);
  EXPECT_EQ(aircraft.groundSpeed, 310);
  EXPECT_EQ(aircraft.track, 270);
  EXPECT_EQ(aircraft.verticalRate, -640);
  EXPECT_EQ(receiver.client.states.size(), 2u) << "the far one is kept, only filtered out";
  // The wider radius finds both in the kept states; nothing new has to be received for it.
  EXPECT_EQ(receiver.poll(200).aircraft.size(), 2u);
  // Three polls, one connection: an open link is used again.
  EXPECT_EQ(receiver.simulator.connectionsAccepted(), 1);
}

TEST(SbsReceiverClient, AnEmptySnapshotWaitsForTheFirstLine) {
  Receiver receiver;
  // Longer than the 3 s allowed for the result below, so running out of this wait cannot make the
  // test pass.
  receiver.client.timings.firstLineWait = 5000ms;
  receiver.simulator.setAircraft({kNear});
  // Shared with the coroutine, which may finish after the test has left early and still needs
  // somewhere to write.
  auto poll = std::make_shared<std::optional<SbsPollResult>>();
  // Everything goes in as a parameter, because parameters are copied into the coroutine while
  // captures would end with the temporary lambda. The task is not awaited; it starts at once and
  // continues on the event loop.
  [](auto poll, std::string address) -> QCoro::Task<> {
    *poll = co_await pollSbsReceiver(address, kLatitude, kLongitude, 10);
  }(poll, receiver.simulator.address());
  // A line sent before the client is connected would reach nobody.
  ASSERT_TRUE(runLoopUntil([&] { return receiver.simulator.connectedPeers() == 1; }));
  // A position alone is a good line that completes the wait.
  receiver.simulator.sendLine(SbsSimulator::messageLine(kNear, 3));
  ASSERT_TRUE(runLoopUntil([&] { return poll->has_value(); }, 3000ms)) << "the line ends the wait, not the limit";
  ASSERT_EQ((*poll)->aircraft.size(), 1u);
  EXPECT_EQ((*poll)->aircraft[0].groundSpeed, 0) << "no velocity line yet";
}

TEST(SbsReceiverClient, TwoPollsWhileDisconnectedOpenOneConnection) {
  Receiver receiver;
  receiver.simulator.setAircraft({kNear});
  receiver.simulator.streamLines(200);
  int done = 0;
  // It captures by reference, and so must stay in scope until both polls are done, which the wait
  // for done == 2 sees to.
  const auto pollOnce = [&]() -> QCoro::Task<> {
    const SbsPollResult result = co_await pollSbsReceiver(receiver.simulator.address(), kLatitude, kLongitude, 10);
    EXPECT_FALSE(result.failure);
    ++done;
  };
  // Neither task is awaited, so the second poll begins while the first is still connecting.
  pollOnce();
  pollOnce();
  ASSERT_TRUE(runLoopUntil([&] { return done == 2; }));
  EXPECT_EQ(receiver.simulator.connectionsAccepted(), 1);
}

TEST(SbsReceiverClient, AConnectThatHangsTimesOut) {
  testing::UnansweredTcpPort port;
  // The poll below names the same host and port, so it meets this client and its shortened limit.
  SbsReceiverClient& client = sbsClientFor("127.0.0.1", port.port());
  client.timings.connectTimeout = 300ms;
  const SbsPollResult result =
      runTask(pollSbsReceiver("tcp://127.0.0.1:" + std::to_string(port.port()), kLatitude, kLongitude, 10));
  EXPECT_EQ(result.failure, FetchOutcome::timeout);
  EXPECT_FALSE(client.socket);
  EXPECT_FALSE(client.connecting) << "the attempt is over";
}

TEST(SbsReceiverClient, ARefusedConnectionIsUnreachable) {
  quint16 closedPort = 0;
  {
    // Port 0 lets the system choose a free port. The server closes at the end of the block, which
    // leaves a port number where nobody listens.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    closedPort = server.serverPort();
  }
  const SbsPollResult result =
      runTask(pollSbsReceiver("127.0.0.1:" + std::to_string(closedPort), kLatitude, kLongitude, 10));
  EXPECT_EQ(result.failure, FetchOutcome::unreachable);
}

TEST(SbsReceiverClient, AnAddressThatDoesNotReadIsBadData) {
  // No host before the port.
  EXPECT_EQ(runTask(pollSbsReceiver("tcp://:5002", kLatitude, kLongitude, 10)).failure, FetchOutcome::badData);
  // A port number ends at 65535.
  EXPECT_EQ(runTask(pollSbsReceiver("host:70000", kLatitude, kLongitude, 10)).failure, FetchOutcome::badData);
}

TEST(SbsReceiverClient, ADroppedLinkKeepsTheAircraftAndTheNextPollReconnects) {
  Receiver receiver;
  receiver.simulator.setAircraft({kNear});
  receiver.simulator.streamLines(300);
  receiver.poll();
  ASSERT_TRUE(runLoopUntil([&] { return receiver.client.goodLines >= 3; }));
  receiver.simulator.dropConnections();
  // Waits until the client itself has noticed the end, so the next poll really starts without a
  // link.
  ASSERT_TRUE(runLoopUntil([&] { return !receiver.client.socket; }));
  EXPECT_FALSE(receiver.client.failure) << "the end of the stream is no failure";
  EXPECT_EQ(receiver.client.states.size(), 1u);

  // The counter goes on across connections, so new lines show only against the value from before.
  const std::int64_t before = receiver.client.goodLines;
  const SbsPollResult result = receiver.poll();
  EXPECT_EQ(result.aircraft.size(), 1u) << "the states survived the drop";
  EXPECT_EQ(receiver.simulator.connectionsAccepted(), 2);
  ASSERT_TRUE(runLoopUntil([&] { return receiver.client.goodLines > before; })) << "lines flow again";
}

TEST(SbsReceiverClient, BytesThatAreNotTextCloseTheLinkAsAServerFault) {
  Receiver receiver;
  // Long enough that the garbage surely comes within the poll's wait.
  receiver.client.timings.firstLineWait = 1500ms;
  receiver.simulator.setAircraft({kNear});
  auto poll = std::make_shared<std::optional<SbsPollResult>>();
  [](auto poll, std::string address) -> QCoro::Task<> {
    *poll = co_await pollSbsReceiver(address, kLatitude, kLongitude, 10);
  }(poll, receiver.simulator.address());
  ASSERT_TRUE(runLoopUntil([&] { return receiver.simulator.connectedPeers() == 1; }));
  // The bytes FF and FE never occur in UTF-8. The line is properly ended, so its content is at
  // fault and not its framing.
  receiver.simulator.sendRaw(QByteArray("MSG,3,\xff\xfe\x80\r\n"));
  ASSERT_TRUE(runLoopUntil([&] { return poll->has_value(); }));
  EXPECT_EQ((*poll)->failure, FetchOutcome::server) << "no line came, so the recorded failure";
  EXPECT_FALSE(receiver.client.socket);

  // The next poll connects again and clears the failure with its first good line.
  receiver.simulator.streamLines(300);
  // Connects again; what it returns is left unchecked, as the failure is cleared only once a good
  // line has come.
  receiver.poll();
  ASSERT_TRUE(runLoopUntil([&] { return receiver.client.goodLines >= 3; }));
  EXPECT_FALSE(receiver.client.failure);
  EXPECT_EQ(receiver.poll().aircraft.size(), 1u);
}

TEST(SbsReceiverClient, AReceiverSendingOnlyOtherLinesIsBadData) {
  Receiver receiver;
  receiver.client.timings.firstLineWait = 1500ms;
  auto poll = std::make_shared<std::optional<SbsPollResult>>();
  [](auto poll, std::string address) -> QCoro::Task<> {
    *poll = co_await pollSbsReceiver(address, kLatitude, kLongitude, 10);
  }(poll, receiver.simulator.address());
  ASSERT_TRUE(runLoopUntil([&] { return receiver.simulator.connectedPeers() == 1; }));
  // Three ways to be no good line: another message type, a MSG line cut short, and bytes without a
  // line end.
  receiver.simulator.sendLine("STA,,1,1,4CA9B2,1,2026/12/29,09:00:00.000,2026/12/29,09:00:00.000,RM");
  receiver.simulator.sendLine("MSG,3,1,1,4CA9B2,1,short");
  receiver.simulator.sendRaw(QByteArray("garbage without an end"));
  ASSERT_TRUE(runLoopUntil([&] { return poll->has_value(); }));
  EXPECT_EQ((*poll)->failure, FetchOutcome::badData);
  // The unfinished bytes are not counted, as a line counts only once its end has come.
  EXPECT_EQ(receiver.client.totalLines, 2);
  EXPECT_EQ(receiver.client.goodLines, 0);
}

TEST(SbsReceiverClient, AnIdleClientDisconnectsAndKeepsItsAircraft) {
  Receiver receiver;
  // Replaces the 30 s of the fixture, and is set before the poll that opens the link.
  receiver.client.timings.idleTimeout = 200ms;
  receiver.simulator.setAircraft({kNear});
  receiver.simulator.streamLines(300);
  receiver.poll();
  ASSERT_TRUE(runLoopUntil([&] { return receiver.client.goodLines >= 3; }));
  // No poll is made from here on, so the client falls idle although it has received lines.
  ASSERT_TRUE(runLoopUntil([&] { return receiver.simulator.connectedPeers() == 0; }, 5000ms))
      << "the idle timer closed the link";
  EXPECT_FALSE(receiver.client.socket);
  EXPECT_FALSE(receiver.client.idleTimer->isActive());
  // Closing the link leaves the known aircraft in place, as a dropped link does.
  EXPECT_EQ(receiver.client.states.size(), 1u);
}

TEST(SbsReceiverClient, ClientsAreSharedByAddressWhateverTheCaseOfTheHost) {
  // Looking a client up does not connect it, so no receiver is needed at these addresses.
  SbsReceiverClient& a = sbsClientFor("Receiver.Local", 30003);
  EXPECT_EQ(&a, &sbsClientFor("receiver.local", 30003));
  EXPECT_NE(&a, &sbsClientFor("receiver.local", 30004));
  // The spelling of the first caller stays, even after the lookup in lower case.
  EXPECT_EQ(a.host, "Receiver.Local");
  EXPECT_EQ(a.goodLines, 0);
  EXPECT_EQ(a.totalLines, 0);
  EXPECT_FALSE(a.socket);
}

}  // namespace
}  // namespace orvane::aerospace
