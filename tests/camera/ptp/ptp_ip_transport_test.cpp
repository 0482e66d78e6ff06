/*
 * Runs the PTP/IP transport against a scripted peer in the same process and checks both ends: what
 * the peer received, and what the transport returned, threw or logged. The fixture gives each test
 * its own peer and an empty wire log; a test usually sets the peer's behaviour, connects, then
 * sends. Both ends share one event loop, so results that arrive on their own, such as events and
 * closed links, are waited for by running that loop. The last tests cover the vendor opener's
 * retries, the client ids kept in the preferences and the request for the camera's name.
 */
#include "camera/ptp/ptp_ip_transport.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/preferences.h"
#include "ptp_ip_test_peer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::failureOf;
using orvane::testing::LogCapture;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using testing::PtpIpTestPeer;
using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

// Gives 0x10 to 0x1F. No two bytes are equal, so a swapped or shifted GUID would not compare equal
// at the peer.
PtpIpGuid testGuid() {
  PtpIpGuid guid{};
  for (std::size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<std::uint8_t>(0x10 + i);
  return guid;
}

class PtpIpTransportTest : public ::testing::Test {
 protected:
  // The log is one instance for the process, so lines from an earlier test would shift the
  // positions checked here.
  PtpIpTransportTest() { clearWireLog(); }

  PtpIpConnectOptions options(milliseconds limit = milliseconds(5000)) {
    PtpIpConnectOptions connect;
    connect.host = "127.0.0.1";
    connect.port = peer.port();
    connect.guid = testGuid();
    // The last letter is outside ASCII: one 16-bit unit on the wire but two bytes in UTF-8, so the
    // name test also covers the conversion.
    connect.friendlyName = "Desk \u00e9";
    connect.timeLimit = limit;
    return connect;
  }

  std::shared_ptr<PtpIpTransport> connect() { return runTask(PtpIpTransport::connect(options())); }

  // Copies the entries without their elapsed time, which changes from run to run, so tests can
  // compare whole lines. An entry shorter than 11 bytes would make substr throw.
  static std::vector<std::string> wireLines() {
    const auto& entries = PtpWireLog::instance().entries();
    std::vector<std::string> lines;
    // Without the time field: "+ …ms " is 11 characters.
    for (const std::string& entry : entries) lines.push_back(entry.substr(11));
    return lines;
  }

  // A fixture member outlives the locals of the test body, so a transport is gone before the peer
  // it talks to.
  PtpIpTestPeer peer;
};

TEST_F(PtpIpTransportTest, TheInitsIntroduceTheClientAndNameTheCamera) {
  const auto transport = connect();
  EXPECT_EQ(peer.clientGuid(), testGuid());
  EXPECT_EQ(peer.clientName(), u"Desk \u00e9");
  EXPECT_EQ(peer.connectionsSeen(), 2) << "a command and an event channel";
  EXPECT_TRUE(peer.eventChannelOpen());
  EXPECT_TRUE(transport->isOpen());
  EXPECT_EQ(transport->host(), "127.0.0.1");
  EXPECT_EQ(transport->label(), "PTP/IP 127.0.0.1:" + std::to_string(peer.port()));
  EXPECT_EQ(transport->modelText(), "TestCam \u00c9");
  // The order matters: the event request follows the command ack because it repeats the connection
  // number from it, here 1, which ties the two channels together.
  EXPECT_EQ(wireLines(), (std::vector<std::string>{"tx   PTP/IP InitCommandRequest \"Desk \u00e9\"",
                                                   "rx   PTP/IP InitCommandAck connection 1 \"TestCam \u00c9\"",
                                                   "tx   PTP/IP InitEventRequest connection 1",
                                                   "rx   PTP/IP InitEventAck"}));
}

TEST_F(PtpIpTransportTest, OperationsCarryDataBothWaysAndAreLogged) {
  const Bytes deviceInfo(3000, 0x42);
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code == kPtpGetDeviceInfo) {
      // With chunks of 1024 the peer sends 3000 bytes as Data packets of 1024 and 1024 and an
      // EndData of 952, so the transport has to join three parts.
      answer.data = deviceInfo;
      answer.chunk = 1024;
    }
    if (operation.code == 0x9205) answer.parameters = {7, 8};
    return answer;
  });
  const auto transport = connect();
  // Drops the init lines, so index 0 below is the OpenSession request.
  clearWireLog();
  runTask(transport->openSession());
  const PtpContainer info = runTask(transport->send(kPtpGetDeviceInfo));
  const PtpContainer write = runTask(transport->sendData(0x9205, {0xD222}, Bytes{0x10, 0x00}));
  const PtpContainer bare = runTask(transport->send(0x1004, {}, milliseconds(2000)));

  ASSERT_EQ(peer.operations().size(), 4u);
  EXPECT_EQ(peer.operations()[0].code, kPtpOpenSession);
  EXPECT_EQ(peer.operations()[0].transactionId, 0u) << "OpenSession is transaction 0";
  EXPECT_EQ(peer.operations()[0].parameters, std::vector<std::uint32_t>{1});
  EXPECT_EQ(peer.operations()[1].transactionId, 1u);
  // Phase 1 stands for no data as well as data coming in; sending data out is what changes it to
  // 2.
  EXPECT_EQ(peer.operations()[1].dataPhase, 1u);
  EXPECT_EQ(peer.operations()[2].dataPhase, 2u);
  // The length announced in StartData must match the two bytes that follow.
  EXPECT_EQ(peer.operations()[2].announcedOut, 2u);
  EXPECT_EQ(peer.operations()[2].dataOut, (Bytes{0x10, 0x00}));
  EXPECT_EQ(peer.operations()[3].transactionId, 3u);

  EXPECT_TRUE(info.ok());
  EXPECT_EQ(info.data, deviceInfo) << "StartData, Data chunks and EndData join";
  EXPECT_EQ(write.parameters, (std::vector<std::uint32_t>{7, 8}));
  EXPECT_FALSE(write.data) << "no data phase in";
  EXPECT_FALSE(bare.data);

  const std::vector<std::string> lines = wireLines();
  // Four transactions with a request and a response line each.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "tx   op 0x1002 txid 0 params 0x1");
  EXPECT_EQ(lines[1], "rx   op 0x1002 txid 0 -> 0x2001");
  EXPECT_EQ(lines[2], "tx   op 0x1001 txid 1 params ");
  // The first 38 characters end right after the size, which leaves the dump of the data out of the
  // comparison.
  EXPECT_EQ(lines[3].substr(0, 38), "rx   op 0x1001 txid 1 -> 0x2001 [3000B") << lines[3];
  EXPECT_EQ(lines[4], "tx   op 0x9205 txid 2 params 0xd222 [2B] 10 00");
  // Data sent out is logged with size and bytes. The response line that follows shows the code but
  // not the returned parameters 7 and 8.
  EXPECT_EQ(lines[5], "rx   op 0x9205 txid 2 -> 0x2001");
  EXPECT_EQ(lines[6], "tx   op 0x1004 txid 3 params ");
}

TEST_F(PtpIpTransportTest, TransactionsRunOneAtATime) {
  const auto transport = connect();
  // Both sends start before either is awaited, since a QCoro task runs at once up to its first
  // suspension. The second has to wait its turn inside the transport.
  auto first = transport->send(0x1001);
  auto second = transport->send(0x1004);
  ASSERT_TRUE(runLoopUntil([&] { return peer.operations().size() >= 2; }, milliseconds(5000)));
  EXPECT_EQ(peer.operations()[0].code, 0x1001);
  EXPECT_EQ(peer.operations()[1].code, 0x1004);
  EXPECT_EQ(runTask(std::move(first)).code, kPtpOk);
  EXPECT_EQ(runTask(std::move(second)).code, kPtpOk);
  // Compared with each other, not with fixed numbers: the queue must hand out ids in the order of
  // the calls.
  EXPECT_EQ(peer.operations()[1].transactionId, peer.operations()[0].transactionId + 1);
}

TEST_F(PtpIpTransportTest, AScriptRunsItsStepsInOrderRefusalsIncluded) {
  peer.setHandler([](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    // Refuses the middle step of the script, so the third step shows whether the script goes on
    // after a refusal.
    if (operation.code == 0x9202) answer.code = 0x2005;
    if (operation.code == 0x9999) answer.fault = PtpIpTestPeer::Fault::dropSocket;
    return answer;
  });
  const auto transport = connect();
  const std::vector<PtpContainer> answers =
      runTask(transport->runScript({{0x9201, {1, 0, 0}}, {0x9202, {300}}, {0x9201, {3, 0, 0}}}));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[0].ok());
  EXPECT_EQ(answers[1].code, 0x2005) << "a refused step is an answer, not an error";
  EXPECT_TRUE(answers[2].ok());
  ASSERT_EQ(peer.operations().size(), 3u);
  EXPECT_EQ(peer.operations()[1].parameters, std::vector<std::uint32_t>{300});
  EXPECT_EQ(peer.operations()[2].parameters, (std::vector<std::uint32_t>{3, 0, 0}));

  const auto broken = failureOf<CameraError>(transport->runScript({{0x9999, {}}, {0x1001, {}}}));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->kind(), CameraErrorKind::notConnected);
  // Three operations from the first script and one from this one: 0x9999 reached the peer, 0x1001
  // was never sent.
  EXPECT_EQ(peer.operations().size(), 4u) << "the script ends at the broken link";
}

TEST_F(PtpIpTransportTest, RefusedInitsThrowTheirReason) {
  peer.refuseCommandInit(0x2019);
  const auto refused = failureOf<PtpIpInitRefused>(PtpIpTransport::connect(options()));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason(), 0x2019u);
  EXPECT_EQ(refused->kind(), CameraErrorKind::refused);

  // A second peer is needed because the first goes on refusing the command init, and the event
  // init comes after that.
  PtpIpTestPeer eventRefusing;
  eventRefusing.refuseEventInit(7);
  PtpIpConnectOptions second = options();
  second.port = eventRefusing.port();
  const auto eventRefused = failureOf<PtpIpInitRefused>(PtpIpTransport::connect(second));
  ASSERT_TRUE(eventRefused);
  EXPECT_EQ(eventRefused->reason(), 7u);
}

TEST_F(PtpIpTransportTest, ConnectsFailWithinTheirLimit) {
  peer.holdCommandInit();
  const auto silent = failureOf<CameraError>(PtpIpTransport::connect(options(milliseconds(300))));
  ASSERT_TRUE(silent);
  EXPECT_EQ(silent->kind(), CameraErrorKind::timedOut);
  // The text must name the packet that was waited for, which tells this timeout from one at
  // another stage of connecting.
  EXPECT_NE(std::string(silent->what()).find("InitCommandAck"), std::string::npos) << silent->what();

  // Listening and closing again yields a port that nobody serves, so the connection is refused at
  // once and does not run into the time limit.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  PtpIpConnectOptions nobody = options();
  nobody.port = closed.serverPort();
  closed.close();
  const auto refused = failureOf<CameraError>(PtpIpTransport::connect(nobody));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), CameraErrorKind::notConnected) << refused->what();
}

TEST_F(PtpIpTransportTest, AStalledAnswerTimesOutAndItsLateAnswerIsDropped) {
  peer.setHandler([](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code == 0x9153) answer.fault = PtpIpTestPeer::Fault::stall;
    return answer;
  });
  const auto transport = connect();
  // The peer records the operation and stays silent, so the 200 ms limit ends the wait while the
  // link stays up.
  const auto late = failureOf<CameraError>(transport->send(0x9153, {0x200000}, milliseconds(200)));
  ASSERT_TRUE(late);
  EXPECT_EQ(late->kind(), CameraErrorKind::timedOut);
  PtpIpTestPeer::Answer stale;
  // The late answer brings data on purpose. If the transport mixed it into the next transaction,
  // that one would come back with ten bytes.
  stale.data = Bytes(10, 1);
  // Written before the next request goes out. Both answers use the same socket, so the stale
  // packets reach the transport first and must be dropped by their transaction id.
  peer.answerStalled(stale);
  const PtpContainer next = runTask(transport->send(0x1001));
  EXPECT_TRUE(next.ok()) << "the next transaction is not confused by the late one";
  EXPECT_FALSE(next.data);
  EXPECT_TRUE(transport->isOpen());
}

TEST_F(PtpIpTransportTest, AnAnswerToAnotherTransactionIsAProtocolFault) {
  peer.setHandler([](const PtpIpTestPeer::Operation&) {
    PtpIpTestPeer::Answer answer;
    answer.fault = PtpIpTestPeer::Fault::wrongTransactionId;
    return answer;
  });
  const auto transport = connect();
  const auto wrong = failureOf<CameraError>(transport->send(0x1001));
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->kind(), CameraErrorKind::protocol);
  // The peer adds 100 to the id it answers, so transaction 1 is answered as 101.
  EXPECT_NE(std::string(wrong->what()).find("txid 101 while txid 1 waits"), std::string::npos) << wrong->what();
}

TEST_F(PtpIpTransportTest, ADroppedLinkFailsTheWaitingAndEveryLaterTransaction) {
  peer.setHandler([](const PtpIpTestPeer::Operation&) {
    PtpIpTestPeer::Answer answer;
    // The peer aborts both channels in place of an answer, so the waiting transaction must end
    // through the lost link and not through its time limit.
    answer.fault = PtpIpTestPeer::Fault::dropSocket;
    return answer;
  });
  const auto transport = connect();
  const auto dropped = failureOf<CameraError>(transport->send(0x1001));
  ASSERT_TRUE(dropped);
  EXPECT_EQ(dropped->kind(), CameraErrorKind::notConnected);
  // The state is waited for, since the transaction may fail before the transport has finished
  // taking the link down.
  ASSERT_TRUE(runLoopUntil([&] { return !transport->isOpen(); }, milliseconds(5000)));
  const auto after = failureOf<CameraError>(transport->send(0x1001));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->kind(), CameraErrorKind::notConnected);
  // The second send had no link left, yet it used up id 2 and left a line in the log.
  EXPECT_NE(PtpWireLog::instance().entries().back().find("op 0x1001 txid 2 failed: "), std::string::npos)
      << "a broken transaction is noted, not answered";
}

// A packet that cannot be framed, mid data phase, leaves no way to tell where
// the rest of that answer ends: the transaction fails as a protocol fault and
// the link is reset, so the camera sees it end, no later transaction gets a
// part of the old answer, and a new connection is answered afresh.
TEST_F(PtpIpTransportTest, AnUnframedPacketMidDataPhaseResetsTheLink) {
  peer.setHandler([](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    if (operation.code == 0x1009) {
      // 64 bytes in chunks of 16 make three Data packets and an EndData. The broken packet comes
      // after the first, so 48 good bytes follow that must not be taken for an answer.
      answer.data = Bytes(64, 7);
      answer.chunk = 16;
      answer.fault = PtpIpTestPeer::Fault::unframedPacket;
    }
    return answer;
  });
  const auto transport = connect();
  const auto broken = failureOf<CameraError>(transport->send(0x1009, {1}));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->kind(), CameraErrorKind::protocol);
  EXPECT_NE(std::string(broken->what()).find("packet length 4"), std::string::npos) << broken->what();
  // Seen from the peer's side, because the camera must notice the end of the link as well; closing
  // arrives through the event loop.
  EXPECT_TRUE(runLoopUntil([&] { return peer.connectionsClosed() >= 1; }, milliseconds(5000)))
      << "the connection that lost its framing is still open";
  const auto after = failureOf<CameraError>(transport->send(0x1001));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->kind(), CameraErrorKind::notConnected) << after->what();
  // The same peer serves the new connection: its command init replaces the old socket, and fresh
  // sockets start with empty buffers.
  const auto fresh = connect();
  const PtpContainer next = runTask(fresh->send(0x1001));
  EXPECT_TRUE(next.ok());
  EXPECT_FALSE(next.data);
}

TEST_F(PtpIpTransportTest, EventsAndProbesOfTheCamera) {
  const auto transport = connect();
  std::vector<PtpEvent> events;
  // Held in a local to the end of the test, so the listener is in place while the events arrive.
  const platform::Subscription subscription =
      transport->events().listen([&](const PtpEvent& event) { events.push_back(event); });
  peer.sendEvent(0xC201, 0, {0xFFFFC001, 2});
  peer.sendEvent(0x4006, 0, {});
  ASSERT_TRUE(runLoopUntil([&] { return events.size() == 2; }, milliseconds(5000)));
  EXPECT_EQ(events[0].code, 0xC201);
  EXPECT_EQ(events[0].parameters, (std::vector<std::uint32_t>{0xFFFFC001, 2}));
  EXPECT_EQ(events[0].bytes.size(), 14u) << "code, transaction id and two parameters";
  EXPECT_EQ(events[1].code, 0x4006);
  EXPECT_TRUE(events[1].parameters.empty());
  // The six bytes are the code, low byte first (06 40), and a transaction id of zero. With no
  // parameters, the list in the line stays empty.
  EXPECT_EQ(wireLines().back(), "evt  event 0x4006 params  [6B] 06 40 00 00 00 00");

  // Goes out on the command channel with no transaction waiting, so the transport must read and
  // answer it while idle.
  peer.sendProbeRequest();
  ASSERT_TRUE(runLoopUntil([&] { return peer.probeResponses() == 1; }, milliseconds(5000)));
}

TEST_F(PtpIpTransportTest, CloseEndsTheSessionAndTheLink) {
  const auto transport = connect();
  // No session was opened here, yet CloseSession is still the last operation the peer sees before
  // the link ends.
  runTask(transport->close());
  ASSERT_FALSE(peer.operations().empty());
  EXPECT_EQ(peer.operations().back().code, kPtpCloseSession);
  EXPECT_FALSE(transport->isOpen());
  const auto closed = failureOf<CameraError>(transport->send(0x1001));
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->kind(), CameraErrorKind::notConnected);
  // Closing again must be harmless: it has no link to use and must not throw.
  runTask(transport->close());
}

TEST_F(PtpIpTransportTest, TheVendorOpenerRetriesWithGrowingPauses) {
  // Created before the opener runs, so it catches the line about the accepted handshake.
  LogCapture log;
  std::vector<milliseconds> waits;
  // Stands in for the real pause: it notes the length and returns at once, so the test checks the
  // schedule without sleeping.
  const auto noWait = [&waits](milliseconds pause) -> QCoro::Task<> {
    waits.push_back(pause);
    co_return;
  };
  int sessions = 0;
  peer.setHandler([&](const PtpIpTestPeer::Operation& operation) {
    PtpIpTestPeer::Answer answer;
    // The inits succeed and OpenSession is refused twice, so the third attempt is the one that
    // gets through. A refused session must therefore restart the whole handshake.
    if (operation.code == kPtpOpenSession && ++sessions < 3) answer.code = 0x2019;
    return answer;
  });
  const auto transport = runTask(openVendorPtpIp(
      "127.0.0.1", "canon", {.guid = testGuid(), .friendlyName = "Desk", .port = peer.port(), .wait = noWait}));
  EXPECT_TRUE(transport->isOpen());
  // Two failed attempts give two pauses, 400 * 1 and 400 * 2.
  EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(400), milliseconds(800)}));
  EXPECT_TRUE(log.contains("ridizu[canon-wifi]: PTP/IP handshake accepted (3/5)"));
  const std::vector<std::string> lines = wireLines();
  std::vector<std::string> notes;
  for (const std::string& line : lines) {
    // Keeps the opener's own notes and cuts off the five characters of the tag, leaving out the
    // packet and operation lines between them.
    if (line.rfind("note", 0) == 0) notes.push_back(line.substr(5));
  }
  ASSERT_GE(notes.size(), 5u);
  EXPECT_EQ(notes[0], "canon Wi-Fi handshake attempt 1/5 at 127.0.0.1");
  EXPECT_EQ(notes[1], "canon Wi-Fi handshake attempt 1 failed: OpenSession -> 0x2019");
  EXPECT_EQ(notes[2], "canon Wi-Fi handshake attempt 2/5 at 127.0.0.1");
  EXPECT_EQ(notes[4], "canon Wi-Fi handshake attempt 3/5 at 127.0.0.1");
}

TEST_F(PtpIpTransportTest, TheVendorOpenerGivesUpAfterFiveAttempts) {
  // This refusal stays in force, so no attempt can succeed and the opener has to stop by itself.
  peer.refuseCommandInit(0x2002);
  std::vector<milliseconds> waits;
  const auto noWait = [&waits](milliseconds pause) -> QCoro::Task<> {
    waits.push_back(pause);
    co_return;
  };
  const auto failure = failureOf<PtpIpInitRefused>(
      openVendorPtpIp("127.0.0.1", "fuji", {.guid = testGuid(), .port = peer.port(), .wait = noWait}));
  ASSERT_TRUE(failure) << "the last error is thrown";
  EXPECT_EQ(failure->reason(), 0x2002u);
  // One connection for each attempt, as the command init is refused before an event channel is
  // opened.
  EXPECT_EQ(peer.connectionsSeen(), 5);
  // Four pauses for five attempts: none follows the last one. The fourth would be 1600 ms but is
  // held at 1200.
  EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(400), milliseconds(800), milliseconds(1200),
                                              milliseconds(1200)}))
      << "400 ms times the attempt, at most three times";
}

TEST_F(PtpIpTransportTest, TheClientIdIsMadeOnceAndKept) {
  platform::Preferences& preferences = platform::Preferences::instance();
  // An unreadable stored value must count as missing, so a new id is made and written over it.
  preferences.setString("ridizu_canon_wifi_guid", "not hex");
  const PtpIpGuid made = storedPtpIpGuid("canon");
  const std::optional<std::string> stored = preferences.getString("ridizu_canon_wifi_guid");
  ASSERT_TRUE(stored);
  // 16 bytes written as two hex digits each.
  EXPECT_EQ(stored->size(), 32u);
  EXPECT_EQ(storedPtpIpGuid("canon"), made) << "the stored id is used again";
  preferences.setString("ridizu_fuji_wifi_guid", "000102030405060708090a0b0c0d0e0f");
  const PtpIpGuid fuji = storedPtpIpGuid("fuji");
  // The digits are read in pairs from the left: the first pair 00 becomes byte 0, the last pair 0f
  // becomes byte 15.
  EXPECT_EQ(fuji[0], 0x00);
  EXPECT_EQ(fuji[15], 0x0F);
}

TEST_F(PtpIpTransportTest, TheClientGuidIsKeptAndTakesOverAnEarlierSonyOne) {
  platform::Preferences& preferences = platform::Preferences::instance();
  // Preferences outlive a single test, so the shared key is removed first; otherwise the older key
  // would not be looked at.
  preferences.remove("ridizu_wifi_ptpip_guid");
  preferences.setString("ridizu_sony_wifi_guid", "f0e1d2c3b4a5968778695a4b3c2d1e0f");
  const PtpIpGuid taken = ptpIpClientGuid();
  EXPECT_EQ(taken[0], 0xF0);
  EXPECT_EQ(taken[15], 0x0F);
  // The id taken over is also written under the shared key, so later calls no longer depend on the
  // older one.
  EXPECT_EQ(preferences.getString("ridizu_wifi_ptpip_guid"), "f0e1d2c3b4a5968778695a4b3c2d1e0f");

  preferences.setString("ridizu_sony_wifi_guid", "000102030405060708090a0b0c0d0e0f");
  EXPECT_EQ(ptpIpClientGuid(), taken) << "the first key wins once it is there";

  // With both keys gone there is nothing to take over, so an id is made, stored and returned again
  // by the next call.
  preferences.remove("ridizu_wifi_ptpip_guid");
  preferences.remove("ridizu_sony_wifi_guid");
  const PtpIpGuid made = ptpIpClientGuid();
  const std::optional<std::string> stored = preferences.getString("ridizu_wifi_ptpip_guid");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 32u);
  EXPECT_EQ(ptpIpClientGuid(), made);
}

TEST_F(PtpIpTransportTest, TheNameRequestOpensTheCommandChannelAloneAndClosesIt) {
  EXPECT_EQ(runTask(PtpIpTransport::requestCameraName(options())), "TestCam \u00c9");
  EXPECT_EQ(peer.clientName(), u"Desk \u00e9");
  EXPECT_EQ(peer.connectionsSeen(), 1) << "no event channel";
  // The close reaches the peer through the event loop, possibly after the name has been returned.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return peer.connectionsClosed() == 1; }));

  peer.refuseCommandInit(0x2019);
  const auto refused = failureOf<PtpIpInitRefused>(PtpIpTransport::requestCameraName(options()));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason(), 0x2019u);
  // The count runs on from the first request, so 2 means that this connection was closed as well.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return peer.connectionsClosed() == 2; }))
      << "closed on a refusal too";
}

}  // namespace
}  // namespace orvane::camera
