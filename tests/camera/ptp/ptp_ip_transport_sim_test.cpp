/*
 * Takes the transport through session, data phases, events, faults and refused handshakes, with
 * the far end steered by calls on the simulator object. A test starts the simulator, connects,
 * arms a behaviour and then sends the operation that meets it. Results are checked on both sides:
 * what the transport returned or threw, and what the simulator says it received or holds. Tests
 * that run several faults share one simulator and connect anew for each, so a broken link does not
 * carry over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/task_runner.h"

// The product's PTP/IP transport against the simulated camera in its own
// process, over loopback.
namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::failureOf;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

constexpr std::uint16_t kDevicePropChanged = 0x4006;

// Returns with the session already open. OpenSession has used transaction 0, so the caller's first
// operation is transaction 1.
std::shared_ptr<PtpIpTransport> connectTo(const PtpCameraSimProcess& sim) {
  PtpIpConnectOptions options;
  options.host = "127.0.0.1";
  options.port = sim.port();
  options.friendlyName = "orvane test";
  options.timeLimit = 5s;
  auto transport = runTask(PtpIpTransport::connect(options));
  runTask(transport->openSession());
  return transport;
}

TEST(PtpIpTransportWithSimulatedCamera, OpensTheSessionAndReadsTheDeviceInfo) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start("canon")) << sim.startError();
  const auto transport = connectTo(sim);
  EXPECT_EQ(transport->modelText(), "Canon EOS R6");
  const PtpContainer info = runTask(transport->send(kPtpGetDeviceInfo));
  ASSERT_TRUE(info.ok());
  ASSERT_TRUE(info.data);
  // Low byte first: 0x64 0x00 reads as 100. This shows that the data begins with the dataset
  // itself, without leftover packet header bytes.
  EXPECT_EQ((*info.data)[0] | (*info.data)[1] << 8, 100);
  // The 0x1002 comes from connectTo(), which opens the session before the test sends anything.
  EXPECT_EQ(sim.receivedOperations(), (std::vector<std::uint16_t>{0x1002, kPtpGetDeviceInfo}));
  runTask(transport->close());
}

TEST(PtpIpTransportWithSimulatedCamera, CarriesDataPhasesBothWaysAndTheEvents) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start()) << sim.startError();
  const auto transport = connectTo(sim);
  std::vector<PtpEvent> events;
  const auto subscription = transport->events().listen([&](const PtpEvent& event) { events.push_back(event); });
  // The value bytes 20 03 are 0x0320, that is 800, the number the simulator must then report.
  const PtpContainer written = runTask(transport->sendData(kPtpSetDevicePropValue, {0x5007}, {0x20, 0x03}));
  EXPECT_TRUE(written.ok());
  EXPECT_EQ(sim.propertyValue(0x5007), 800);
  // The event travels on its own connection and may arrive after the operation's response, so the
  // loop runs until it is there.
  ASSERT_TRUE(runLoopUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events[0].code, kDevicePropChanged);
  EXPECT_EQ(events[0].parameters, std::vector<std::uint32_t>{0x5007});

  // 3 * 1048576 + 7 is 3145735 bytes. The odd size keeps the object from filling a whole number of
  // even-sized packets, so a short last packet has to be joined too.
  const qsizetype size = 3 * (1 << 20) + 7;
  const std::uint32_t handle = sim.addObject(size);
  const PtpContainer object = runTask(transport->send(kPtpGetObject, {handle}));
  ASSERT_TRUE(object.ok());
  ASSERT_TRUE(object.data);
  EXPECT_EQ(static_cast<qsizetype>(object.data->size()), size);
  EXPECT_EQ((*object.data)[0], 0xFF);
  EXPECT_EQ((*object.data)[1], 0xD8);
  runTask(transport->close());
}

TEST(PtpIpTransportWithSimulatedCamera, MeetsEachFaultOfTheBodyAsItsKind) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start()) << sim.startError();
  // Busy is an answer; the link faults are errors of their kind.
  {
    const auto transport = connectTo(sim);
    // Arms a single busy answer: the first send gets it, the second succeeds on the same
    // connection.
    sim.answerBusy(1);
    EXPECT_EQ(runTask(transport->send(kPtpGetStorageIds)).code, kPtpDeviceBusy);
    EXPECT_TRUE(runTask(transport->send(kPtpGetStorageIds)).ok());
  }
  struct Row {
    const char* fault;
    CameraErrorKind kind;
  };
  const std::vector<Row> rows = {
      {"wrong-txid", CameraErrorKind::protocol},
      {"stall", CameraErrorKind::timedOut},
      {"drop", CameraErrorKind::notConnected},
  };
  for (const Row& row : rows) {
    const auto transport = connectTo(sim);
    sim.require(row.fault);
    // The short limit keeps the stall row quick, since that row ends by running out of time.
    const auto failure = failureOf<CameraError>(transport->send(kPtpGetStorageIds, {}, 500ms));
    ASSERT_TRUE(failure) << row.fault;
    EXPECT_EQ(failure->kind(), row.kind) << row.fault << ": " << failure->what();
    // The simulator is shared by the rows, so the stall is lifted before the next one connects.
    if (std::string(row.fault) == "stall") sim.releaseReplies();
  }
}

TEST(PtpIpTransportWithSimulatedCamera, ADataPhaseIsHeldToWhatItsTransactionMayNeed) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start()) << sim.startError();
  constexpr std::uint64_t kLimit = PtpIpTransport::kMaxDataPhase;
  struct Row {
    std::function<void()> fault;
    // Part of the expected error text. The four rows share the protocol kind, so the text is what
    // tells which check refused the data.
    const char* refusal;
  };
  // The lambdas hold the simulator by reference and run later, in the loop below. The ids in the
  // texts are 1 because OpenSession took 0. The last two rows sit on either side of the limit:
  // 268435457 is refused when announced, 268435456 only once the body falls short.
  const std::vector<Row> rows = {
      {[&] { sim.sendEndlessDataAtNextReply(false); }, "Data of txid 1 without a StartData"},
      {[&] { sim.sendEndlessDataAtNextReply(true); }, "brings more data than the"},
      {[&] { sim.announceAtNextReply(kLimit + 1); },
       "a data phase of 268435457 bytes announced, more than the 268435456 a transaction may hold"},
      // At the limit the announcement is taken; the body then sends less.
      {[&] { sim.announceAtNextReply(kLimit); }, "data bytes where 268435456 were announced"},
  };
  for (const Row& row : rows) {
    // Each row's handshake replaces the last host, which ends its stream.
    const auto transport = connectTo(sim);
    row.fault();
    const auto failure = failureOf<CameraError>(transport->send(kPtpGetDeviceInfo));
    ASSERT_TRUE(failure) << row.refusal;
    EXPECT_EQ(failure->kind(), CameraErrorKind::protocol) << failure->what();
    EXPECT_NE(std::string(failure->what()).find(row.refusal), std::string::npos) << failure->what();
    // What is left of the refused answer is dropped as it arrives, endless
    // or not: the next transaction gets its own.
    const PtpContainer next = runTask(transport->send(kPtpGetDeviceInfo));
    EXPECT_TRUE(next.ok() && next.data) << row.refusal;
  }
}

TEST(PtpIpTransportWithSimulatedCamera, ARefusedHandshakeIsReportedWithItsReason) {
  PtpCameraSimProcess sim;
  ASSERT_TRUE(sim.start()) << sim.startError();
  // Refuses one handshake, which leaves the next attempt free to succeed at the end of the test.
  sim.refuseHandshakes(1);
  PtpIpConnectOptions options;
  options.host = "127.0.0.1";
  options.port = sim.port();
  options.timeLimit = 5s;
  // The specific error type is asked for because it carries the camera's reason code, which a
  // general camera error would not show.
  const auto refused = failureOf<PtpIpInitRefused>(PtpIpTransport::connect(options));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason(), 1u);
  // The next attempt gets in.
  EXPECT_TRUE(connectTo(sim)->isOpen());
}

}  // namespace
}  // namespace orvane::camera
