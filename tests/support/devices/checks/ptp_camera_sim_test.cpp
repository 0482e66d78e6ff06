/*
 * Checks a simulated PTP camera from the host side, byte by byte. Most tests run the simulator as
 * a child process, talk to it with raw PTP/IP packets over local TCP, and steer faults and
 * property changes through the process object. The usual order is start, handshake, open a session
 * where the operation needs one, transact, then compare response codes and payload fields by
 * offset. The last test keeps the engine in this process behind a simulated USB port and reads the
 * results from a recording target and delegate.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/async_test_helpers.h"
#include "support/devices/checks/raw_ptp_ip_client.h"
#include "support/devices/framing.h"
#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/devices/ptp_camera_sim/ptp_ip_server.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"
#include "support/devices/ptp_camera_sim/usb_ptp_camera_link.h"
#include "support/devices/simulator_clock.h"

namespace orvane::testing::devices {
namespace {

using namespace ptp_sim;
using namespace std::chrono_literals;

// Gives a 16-bit property value in wire order, low byte first, so 800 (0x0320) becomes the bytes
// 0x20 0x03.
QByteArray u16Bytes(std::uint16_t value) {
  QByteArray out;
  appendUint16Le(out, value);
  return out;
}

// The simulator as a child process with a raw host through the handshake.
class SimulatedCamera : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need a void function. The port is read only after
  // start() has succeeded, since the client needs a running simulator to connect to.
  void startBody(const std::string& make = "generic") {
    ASSERT_TRUE(sim.start(make)) << sim.startError();
    host = std::make_unique<RawPtpIpClient>(sim.port());
    ASSERT_TRUE(host->handshake());
  }
  // Needs startBody() first, because host is null until then. The session id is 1, as the
  // simulator refuses an id of 0.
  void openSession() {
    const auto opened = host->transact(kOpenSession, {1});
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->response, kOk);
  }

  // Declared before host and so destroyed after it: the client's sockets go away while the
  // simulator process object still exists.
  PtpCameraSimProcess sim;
  std::unique_ptr<RawPtpIpClient> host;
};

TEST_F(SimulatedCamera, HandshakeAcksWithConnectionNumberGuidAndName) {
  ASSERT_TRUE(sim.start()) << sim.startError();
  RawPtpIpClient client(sim.port());
  const auto ack = client.initCommand("tester");
  ASSERT_TRUE(ack);
  ASSERT_EQ(ack->type, kInitCommandAck);
  EXPECT_EQ(client.connectionNumber(), 1u);
  // The ack payload starts with the 4-byte connection number, so the 16-byte GUID sits at offset 4
  // and the name at offset 20.
  EXPECT_EQ(ack->payload.mid(4, 16), PtpIpServer::responderGuid());
  // The name, UTF-16LE with its terminator, then the protocol version.
  QByteArray name;
  // A body names itself by its model.
  for (char c : std::string("PTP Test Body")) appendUint16Le(name, static_cast<std::uint8_t>(c));
  // The 13 characters and this terminator make 14 units or 28 bytes, which puts the protocol
  // version at offset 20 + 28 = 48.
  appendUint16Le(name, 0);
  EXPECT_EQ(ack->payload.mid(20, name.size()), name);
  EXPECT_EQ(readUint32Le(ack->payload, 20 + name.size()), kPtpIpProtocolVersion);

  // An event connection that names another connection number is refused.
  QTcpSocket stray;
  stray.connectToHost(QHostAddress::LocalHost, sim.port());
  ASSERT_TRUE(runLoopUntil([&] { return stray.state() == QAbstractSocket::ConnectedState; }));
  QByteArray wrong;
  // The only connection number granted so far is 1, so 7 belongs to no host.
  appendUint32Le(wrong, 7);
  stray.write(RawPtpIpClient::packet(kInitEventRequest, wrong));
  QByteArray got;
  ASSERT_TRUE(runLoopUntil([&] {
    got += stray.readAll();
    // Waits for the 8-byte header and four payload bytes before reading the type at offset 4; the
    // bytes may arrive in more than one read.
    return got.size() >= 12;
  }));
  EXPECT_EQ(readUint32Le(got, 4), kInitFail);
}

TEST_F(SimulatedCamera, RefusesHandshakesOfAnotherProtocolVersionOrWhileSwitchedTo) {
  ASSERT_TRUE(sim.start()) << sim.startError();
  {
    // Each refused client lives in its own block, so its sockets are gone before the next attempt
    // begins.
    RawPtpIpClient client(sim.port());
    const auto answer = client.initCommand("old", 0x00020000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, kInitFail);
  }
  sim.refuseHandshakes(1);
  {
    RawPtpIpClient client(sim.port());
    const auto answer = client.initCommand("first");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, kInitFail);
  }
  // The count of one was used up by the client before this, so the same handshake now succeeds
  // without any reset call.
  RawPtpIpClient client(sim.port());
  EXPECT_TRUE(client.handshake("second"));
}

TEST_F(SimulatedCamera, AnswersTheStandardSessionRules) {
  startBody();
  // Each row: operation, parameters, expected response, in this order.
  struct Row {
    std::uint16_t code;
    std::vector<std::uint32_t> parameters;
    std::uint16_t response;
  };
  // Session state carries over from row to row, so moving a row changes what the others should
  // expect. kGetStorageIds shows this: it is refused before the open, accepted after it and
  // refused again after the close. The refused open with id 0 must leave the session closed, or
  // the open with id 1 would not return kOk.
  const std::vector<Row> rows = {
      {kGetStorageIds, {}, kSessionNotOpen},       {kGetDeviceInfo, {}, kOk},
      {kOpenSession, {0}, kInvalidParameter},      {kOpenSession, {1}, kOk},
      {kOpenSession, {2}, kSessionAlreadyOpen},    {kGetStorageIds, {}, kOk},
      {kGetStorageInfo, {0x20001}, kInvalidStorageId}, {kGetObjectHandles, {0x20001, 0, 0}, kInvalidStorageId},
      {kGetObject, {99}, kInvalidObjectHandle},    {0x9999, {}, kOperationNotSupported},
      {kCloseSession, {}, kOk},                    {kGetStorageIds, {}, kSessionNotOpen},
  };
  for (const Row& row : rows) {
    const auto outcome = host->transact(row.code, row.parameters);
    // A missing reply stops the test, since the later rows depend on the state this one leaves; a
    // wrong code is only recorded and the remaining rows still run.
    ASSERT_TRUE(outcome) << std::hex << row.code;
    EXPECT_EQ(outcome->response, row.response) << std::hex << "op 0x" << row.code;
  }
}

TEST_F(SimulatedCamera, DeviceInfoNamesTheBodyAndItsOperations) {
  ASSERT_TRUE(sim.start("generic", "Test Body II")) << sim.startError();
  // Repeats the steps of startBody(), which has no parameter for the model name.
  host = std::make_unique<RawPtpIpClient>(sim.port());
  ASSERT_TRUE(host->handshake());
  const auto info = host->transact(kGetDeviceInfo);
  ASSERT_TRUE(info && info->data);
  const QByteArray& data = *info->data;
  EXPECT_EQ(readUint16Le(data, 0), 100);
  // Standard version, vendor id and version, an empty description, the mode,
  // then the operations array.
  const qsizetype operations = 2 + 4 + 2 + 1 + 2;
  // The skipped fields add up to 11 bytes, so the 32-bit count is at offset 11 and the 16-bit
  // operation codes follow from offset 15. The empty description still takes one byte, its zero
  // character count.
  const std::uint32_t count = readUint32Le(data, operations);
  std::vector<std::uint16_t> codes;
  for (std::uint32_t i = 0; i < count; ++i) codes.push_back(readUint16Le(data, operations + 4 + 2 * i));
  EXPECT_NE(std::find(codes.begin(), codes.end(), kGetDevicePropDesc), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), kInitiateCapture), codes.end());
  QByteArray model;
  for (char c : std::string("Test Body II")) appendUint16Le(model, static_cast<std::uint8_t>(c));
  // Searching for the UTF-16 bytes avoids walking the variable-length arrays and strings that
  // stand before the model in the data set.
  EXPECT_TRUE(data.contains(model));
}

TEST_F(SimulatedCamera, WritesPropertiesByTheirDescriptorsAndAnnouncesChanges) {
  startBody();
  openSession();
  const auto desc = host->transact(kGetDevicePropDesc, {0x5007});
  ASSERT_TRUE(desc && desc->data);
  // Code, u16 type, get/set 1, default and current 560, enumeration of 6.
  const QByteArray& d = *desc->data;
  EXPECT_EQ(readUint16Le(d, 0), 0x5007);
  EXPECT_EQ(readUint16Le(d, 2), 0x0004);
  EXPECT_EQ(d[4], 1);
  // The default value takes offsets 5 and 6, so the current value is at 7, the form flag at 9 and
  // the number of choices at 10.
  EXPECT_EQ(readUint16Le(d, 7), 560);
  EXPECT_EQ(d[9], 2);
  EXPECT_EQ(readUint16Le(d, 10), 6);
  // Twelve fixed bytes and six 2-byte choices make 24, so nothing may follow the enumeration.
  EXPECT_EQ(d.size(), 12 + 6 * 2);

  struct Row {
    std::uint16_t code;
    QByteArray value;
    std::uint16_t response;
  };
  // The valid write comes first, so the four refused ones also have to leave 800 in place for the
  // check after the loop.
  const std::vector<Row> rows = {
      {0x5007, u16Bytes(800), kOk},
      {0x5007, u16Bytes(810), kInvalidDevicePropValue},  // not among the choices
      {0x5007, QByteArray(1, 8), kInvalidDevicePropFormat},  // one byte for a 16-bit value
      {0x5001, QByteArray(1, 50), kAccessDenied},  // the battery level is read-only
      {0x5555, u16Bytes(1), kDevicePropNotSupported},
  };
  for (const Row& row : rows) {
    // Asks for two pieces, so the data phase has a Data packet as well as the closing one. The two
    // bytes of 800 travel one in each; a one-byte value fills the Data packet and leaves the
    // closing packet empty.
    const auto outcome = host->transact(kSetDevicePropValue, {row.code}, row.value, 2);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->response, row.response) << std::hex << row.code;
  }
  // Reads the value through the process object rather than over PTP, which checks the write apart
  // from the protocol's own read below.
  EXPECT_EQ(sim.propertyValue(0x5007), 800);
  // This event was queued by the accepted write while the loop ran; nextEvent() reads the event
  // connection, so the command replies did not consume it.
  const auto event = host->nextEvent();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->first, kDevicePropChangedEvent);
  EXPECT_EQ(event->second, std::vector<std::uint32_t>{0x5007});
  const auto value = host->transact(kGetDevicePropValue, {0x5007});
  ASSERT_TRUE(value && value->data);
  EXPECT_EQ(*value->data, u16Bytes(800));

  // A change made on the body is announced the same way.
  sim.changeProperty(0x500F, 1600);
  // Also shows that the refused writes announced nothing: events are read in order, so an extra
  // one for 0x5007 would turn up here ahead of 0x500F.
  const auto onBody = host->nextEvent();
  ASSERT_TRUE(onBody);
  EXPECT_EQ(onBody->second, std::vector<std::uint32_t>{0x500F});
}

TEST_F(SimulatedCamera, CaptureAddsAJpegStillWithItsObjectInfo) {
  startBody();
  openSession();
  const auto capture = host->transact(kInitiateCapture, {0, 0});
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->response, kOk);
  // The order of the two events is part of the check: the object must be announced, with its
  // handle, before the capture is reported complete.
  const auto added = host->nextEvent();
  ASSERT_TRUE(added);
  ASSERT_EQ(added->first, kObjectAddedEvent);
  ASSERT_EQ(added->second.size(), 1u);
  const std::uint32_t handle = added->second[0];
  const auto complete = host->nextEvent();
  ASSERT_TRUE(complete);
  EXPECT_EQ(complete->first, kCaptureCompleteEvent);

  const auto info = host->transact(kGetObjectInfo, {handle});
  ASSERT_TRUE(info && info->data);
  // ObjectInfo begins with a 4-byte storage id, then the 2-byte format at offset 4 and a 2-byte
  // protection status, which puts the compressed size at offset 8.
  EXPECT_EQ(readUint16Le(*info->data, 4), kFormatExifJpeg);
  const std::uint32_t size = readUint32Le(*info->data, 8);
  // The file name at offset 52: "DSC00001.JPG" with its count byte.
  EXPECT_EQ(static_cast<int>((*info->data)[52]), 13);
  const auto object = host->transact(kGetObject, {handle});
  ASSERT_TRUE(object && object->data);
  // The size announced in the object info has to match the bytes delivered, as a host may allocate
  // its buffer or show progress from it.
  EXPECT_EQ(static_cast<std::uint32_t>(object->data->size()), size);
  // FF D8 and FF D9 are the JPEG start and end markers, so finding both shows that neither end of
  // the file was cut off.
  EXPECT_TRUE(object->data->startsWith("\xFF\xD8"));
  EXPECT_TRUE(object->data->endsWith("\xFF\xD9"));
  // Decoding goes further than the markers and proves that the bytes between them form a picture
  // of the expected size.
  const QImage picture = QImage::fromData(*object->data, "JPEG");
  EXPECT_EQ(picture.size(), QSize(640, 426));

  // Storage 0xFFFFFFFF asks for all storages, so the test needs no real storage id. The reply is a
  // 32-bit count followed by the handles, and a count of 1 means the capture added the only
  // object.
  const auto handles = host->transact(kGetObjectHandles, {0xFFFFFFFF, 0, 0});
  ASSERT_TRUE(handles && handles->data);
  EXPECT_EQ(readUint32Le(*handles->data, 0), 1u);
  EXPECT_EQ(readUint32Le(*handles->data, 4), handle);
}

TEST_F(SimulatedCamera, SendsALargeObjectInDataPacketsOfTheAnnouncedLength) {
  startBody();
  openSession();
  // Three full chunks and a remainder: the first three pieces fill Data packets and the last 12345
  // bytes come in the end packet.
  const qsizetype size = 3 * PtpIpServer::kDataChunk + 12345;
  const std::uint32_t handle = sim.addObject(size);
  const auto object = host->transact(kGetObject, {handle});
  ASSERT_TRUE(object && object->data);
  EXPECT_EQ(object->announcedLength, static_cast<std::uint64_t>(size));
  EXPECT_EQ(object->data->size(), size);
  // dataPackets leaves out the end packet, so the count is 3 although the object arrives in four
  // pieces.
  EXPECT_EQ(object->dataPackets, 3);
  EXPECT_EQ(object->response, kOk);
}

TEST_F(SimulatedCamera, FaultSwitchesHitTheNextReplies) {
  startBody();
  openSession();
  // Busy: exactly the next N operations, with no effect.
  sim.answerBusy(2);
  // Two busy answers followed by kOk pin the count from both sides: a switch that fired once or
  // three times would fail here.
  for (std::uint16_t expected : {kDeviceBusy, kDeviceBusy, kOk}) {
    const auto outcome = host->transact(kGetStorageIds);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->response, expected);
  }
  // A wrong transaction id, once, on the data phase and the response alike.
  sim.wrongTransactionIdOnNextReply();
  // Sends and waits in two steps, because transact() would not hand back the transaction id it
  // used. awaitOutcome() reports the id in the response without comparing it, so a wrong one
  // reaches the test.
  const std::uint32_t asked = host->send(kGetStorageIds);
  const auto wrong = host->awaitOutcome();
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->transactionId, asked + 1);
  const std::uint32_t next = host->send(kGetStorageIds);
  const auto right = host->awaitOutcome();
  ASSERT_TRUE(right);
  // The following reply carries its own id again, which shows that the fault was used up by one
  // reply.
  EXPECT_EQ(right->transactionId, next);

  // A stall holds the reply until it is released.
  sim.stallReplies();
  host->send(kGetStorageIds);
  // An empty result here means 300 ms passed with no complete packet. The request stays pending,
  // so the wait after the release picks up its reply without sending it again.
  EXPECT_FALSE(host->awaitOutcome(300ms));
  sim.releaseReplies();
  const auto released = host->awaitOutcome();
  ASSERT_TRUE(released);
  EXPECT_EQ(released->response, kOk);

  // A drop closes both connections instead of answering; a new host gets in.
  sim.dropLinkAtNextReply();
  host->send(kGetStorageIds);
  ASSERT_TRUE(runLoopUntil([&] { return host->commandClosed(); }));
  // The connection must close with nothing sent first, not even part of a reply.
  EXPECT_EQ(host->unreadCommandBytes(), 0);
  // This client has to handshake for itself, as the drop closed both of the first host's
  // connections.
  RawPtpIpClient again(sim.port());
  ASSERT_TRUE(again.handshake());
  // The session ended with the dropped host.
  const auto afterDrop = again.transact(kGetStorageIds);
  ASSERT_TRUE(afterDrop);
  EXPECT_EQ(afterDrop->response, kSessionNotOpen);
}

TEST_F(SimulatedCamera, DataPhaseFaultsSendWithoutEndOrAnnounceMore) {
  startBody();
  openSession();
  const auto info = host->transact(kGetDeviceInfo);
  ASSERT_TRUE(info && info->data);
  // The real length of the reply, taken before any fault is set, is the yardstick for both kinds
  // of fault below.
  const qsizetype infoSize = info->data->size();

  // Endless: more Data packets than the responder keeps in flight, all of
  // the asked transaction, with no StartData before them (bare) or after
  // one that announced the real length (beyond).
  for (const bool announced : {false, true}) {
    // Each pass needs its own client, because an endless reply never reaches a response and leaves
    // its command connection unfit for another transaction.
    RawPtpIpClient fresh(sim.port());
    ASSERT_TRUE(fresh.handshake());
    ASSERT_EQ(fresh.transact(kOpenSession, {1})->response, kOk);
    sim.sendEndlessDataAtNextReply(announced);
    const std::uint32_t asked = fresh.send(kGetDeviceInfo);
    if (announced) {
      // Reads single packets instead of calling awaitOutcome(), which would never return while
      // Data packets keep coming and gives up on data with no StartData before it.
      const auto start = fresh.nextCommandPacket();
      ASSERT_TRUE(start);
      ASSERT_EQ(start->type, kStartData);
      // The transaction id fills the first four payload bytes; this reads the low half of the
      // 64-bit length after it.
      EXPECT_EQ(readUint32Le(start->payload, 4), static_cast<std::uint32_t>(infoSize));
    }
    qsizetype data = 0;
    for (int i = 0; i < 12; ++i) {
      const auto next = fresh.nextCommandPacket();
      ASSERT_TRUE(next) << "packet " << i;
      ASSERT_EQ(next->type, kDataPacket) << "packet " << i;
      EXPECT_EQ(readUint32Le(next->payload, 0), asked);
      // The first four bytes of each Data payload are the transaction id and do not count as data.
      data += next->payload.size() - 4;
    }
    // Twelve packets of a full chunk each would give 12 chunks, so the sum passes 8 only if the
    // packets are mostly full.
    EXPECT_GT(data, 8 * PtpIpServer::kDataChunk);
  }

  // Oversize: the StartData announces the length given, the data is the
  // reply's own and the response follows.
  RawPtpIpClient fresh(sim.port());
  ASSERT_TRUE(fresh.handshake());
  ASSERT_EQ(fresh.transact(kOpenSession, {1})->response, kOk);
  // 5 GiB does not fit in 32 bits: it is sent as the low word 0x40000000 and the high word 1, so
  // both halves of the length field are exercised.
  sim.announceAtNextReply(5ull << 30);
  const auto oversize = fresh.transact(kGetDeviceInfo);
  ASSERT_TRUE(oversize && oversize->data);
  EXPECT_EQ(oversize->announcedLength, 5ull << 30);
  EXPECT_EQ(oversize->data->size(), infoSize);
  EXPECT_EQ(oversize->response, kOk);
  // The next reply announces the real length again, so the switch covers a single reply.
  EXPECT_EQ(fresh.transact(kGetDeviceInfo)->announcedLength, static_cast<std::uint64_t>(infoSize)) << "once";
}

TEST_F(SimulatedCamera, AnswersTheProbeAndClosesOnAMalformedPacket) {
  startBody();
  // The probe travels on the event connection and has no payload, so the packet is just its 8-byte
  // header.
  host->eventSocket().write(RawPtpIpClient::packet(kProbeRequest, {}));
  QByteArray probe;
  ASSERT_TRUE(runLoopUntil([&] {
    probe += host->eventSocket().readAll();
    return probe.size() >= 8;
  }));
  EXPECT_EQ(readUint32Le(probe, 4), kProbeResponse);

  // A length below the header itself cannot be framed.
  QByteArray broken;
  appendUint32Le(broken, 3);
  host->commandSocket().write(broken);
  ASSERT_TRUE(runLoopUntil([&] { return host->commandClosed(); }));
  // The process's error output comes by another route than the socket, so it gets a wait of its
  // own after the close is seen.
  ASSERT_TRUE(runLoopUntil([&] { return sim.errorOutput().find("packet length 3") != std::string::npos; }));
}

TEST_F(SimulatedCamera, ControlRefusalsNameTheWordThatWasWrong) {
  // No handshake follows, because control commands do not go through the PTP/IP connection.
  ASSERT_TRUE(sim.start()) << sim.startError();
  EXPECT_EQ(sim.control("busy"), "error argument 1 missing");
  EXPECT_EQ(sim.control("busy three"), "error not a number: three");
  EXPECT_EQ(sim.control("prop 0x7777 1"), "error no property 0x7777");
  EXPECT_EQ(sim.control("levitate"), "error unknown command levitate");
  EXPECT_EQ(sim.control("endless-data sideways"), "error endless-data takes bare or beyond");
  // control() returns the refusal as text, while the typed helper turns the same refusal into an
  // exception, so a test cannot overlook it.
  EXPECT_THROW(sim.changeProperty(0x7777, 1), std::runtime_error);
}

// The same engine behind the simulated USB port of the host channel.
class UsbTarget : public host::PtpCommandTarget {
 public:
  // Keeps the outcomes in order of arrival and ignores the device and the number given with the
  // command, so the test matches outcomes to commands by index.
  void didSendPtpCommand(host::PtpCameraDevice&, host::PtpBytes, std::optional<host::PtpBytes> inData,
                         std::optional<host::PtpBytes> response, std::optional<std::string> error,
                         std::optional<std::int64_t>) override {
    outcomes.push_back({std::move(inData), std::move(response), std::move(error)});
  }
  // A field is empty when that part was missing: inData when no data came back, response or error
  // when the other one ended the command.
  struct Outcome {
    std::optional<host::PtpBytes> inData;
    std::optional<host::PtpBytes> response;
    std::optional<std::string> error;
  };
  std::vector<Outcome> outcomes;
};

// Records the session result and the events, and takes no action on a close or a removal.
class UsbDelegate : public host::PtpCameraDelegate {
 public:
  void didOpenSession(host::PtpCameraDevice&, std::optional<std::string> error) override { opened = !error; }
  void didCloseSession(host::PtpCameraDevice&, std::optional<std::string>) override {}
  void didRemoveDevice(host::PtpCameraDevice&) override {}
  void didReceivePtpEvent(host::PtpCameraDevice&, host::PtpBytes event) override { events.push_back(std::move(event)); }
  bool opened = false;
  std::vector<host::PtpBytes> events;
};

TEST(UsbPtpCameraLink, CarriesCommandsDataAndEventsAsUsbContainers) {
  SimulatorClock clock;
  SimulatedPtpService service(clock);
  auto port = service.makeCamera("Generic Body", "usb-1");
  service.plugIn({port});
  PtpCameraEngine camera(PtpCameraEngine::personalityFor("generic"));
  // Joins the engine to the port, so it is declared after both and destroyed before either of
  // them.
  UsbPtpCameraLink link(camera, port);
  auto delegate = std::make_shared<UsbDelegate>();
  auto target = std::make_shared<UsbTarget>();
  // Set before the session is requested, so that the report of the open has somewhere to go.
  port->setDelegate(delegate);
  port->requestOpenSession();
  ASSERT_TRUE(runLoopUntil([&] { return delegate->opened; }));

  // A property write with its data-out container, then a read.
  host::PtpBytes value{0x20, 0x03};  // 800
  // Command and data containers carry the same transaction id, 5, which pairs them. The read goes
  // out without waiting for the write, so getting 800 back also shows that commands run in order.
  port->requestSendPtpCommand(ptp_usb::container(kCommandBlock, kSetDevicePropValue, 5, {0x5007}),
                              ptp_usb::dataContainer(kSetDevicePropValue, 5, value), target, 1);
  port->requestSendPtpCommand(ptp_usb::container(kCommandBlock, kGetDevicePropValue, 6, {0x5007}), std::nullopt,
                              target, 2);
  ASSERT_TRUE(runLoopUntil([&] { return target->outcomes.size() == 2; }));
  EXPECT_EQ(ptp_usb::responseCode(*target->outcomes[0].response), kOk);
  ASSERT_TRUE(target->outcomes[1].inData);
  EXPECT_EQ(ptp_usb::payloadOf(*target->outcomes[1].inData), value);
  ASSERT_TRUE(runLoopUntil([&] { return delegate->events.size() == 1; }));
  // Transaction id 0xFFFFFFFF marks an event that belongs to no transaction.
  EXPECT_EQ(delegate->events[0], ptp_usb::container(kEventBlock, kDevicePropChangedEvent, 0xFFFFFFFF, {0x5007}));

  // A data-out container of another transaction is an incomplete transfer.
  port->requestSendPtpCommand(ptp_usb::container(kCommandBlock, kSetDevicePropValue, 7, {0x5007}),
                              ptp_usb::dataContainer(kSetDevicePropValue, 8, value), target, 3);
  // The stall holds the reply; the drop fails the next command.
  camera.control("stall");
  port->requestSendPtpCommand(ptp_usb::container(kCommandBlock, kGetStorageIds, 9), std::nullopt, target, 4);
  // Waits for three outcomes and not four, since the storage request stays unanswered until the
  // stall is released.
  ASSERT_TRUE(runLoopUntil([&] { return target->outcomes.size() == 3; }));
  EXPECT_EQ(ptp_usb::responseCode(*target->outcomes[2].response), kIncompleteTransfer);
  EXPECT_EQ(camera.control("release"), "ok");
  // The held reply arrives as a normal kOk, so a stall delays a command without failing it.
  ASSERT_TRUE(runLoopUntil([&] { return target->outcomes.size() == 4; }));
  EXPECT_EQ(ptp_usb::responseCode(*target->outcomes[3].response), kOk);
  camera.control("drop");
  port->requestSendPtpCommand(ptp_usb::container(kCommandBlock, kGetStorageIds, 10), std::nullopt, target, 5);
  // A drop still completes the command, with an error in place of a response, so the caller is not
  // left waiting.
  ASSERT_TRUE(runLoopUntil([&] { return target->outcomes.size() == 5; }));
  EXPECT_EQ(target->outcomes[4].error, "the camera stopped answering");
}

}  // namespace
}  // namespace orvane::testing::devices
