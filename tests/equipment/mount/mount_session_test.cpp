// A mount session against an LX200 mount simulated on a loopback TCP port:
// connecting, the guarded home and tracking-rate commands, leases, a dropped
// link and its one reopen.
#include "equipment/mount/mount_session.h"

#include <gtest/gtest.h>

#include "common/state/hardware_lease_registry.h"
#include "support/async_test_helpers.h"
#include "support/devices/mount_sim/lx200_simulator.h"
#include "support/devices/tcp_endpoint.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using testing::runLoopUntil;
using testing::runTask;
using testing::devices::Lx200Simulator;
using testing::devices::TcpEndpoint;

class MountSessionTest : public ::testing::Test {
 protected:
  // Connects to the simulator over loopback. A failed connect does not throw; it leaves the
  // session disconnected with lastError set, so the state is checked and the error is shown with
  // the failure.
  void connectSession(std::optional<std::string> device = std::nullopt) {
    runTask(session.connectMountSession(
        MountProtocol::lx200, {.host = "127.0.0.1", .port = endpoint.port(), .deviceName = std::move(device)}));
    ASSERT_EQ(session.state(), MountConnection::connected) << session.lastError().value_or("");
  }

  // Closes the link while the endpoint and the simulator still exist. It also runs after tests
  // that never connected, so a disconnect has to work without a link.
  void TearDown() override { runTask(session.disconnectMountSession()); }

  // The order of these members matters: the simulator is built on the endpoint, and since members
  // are destroyed in reverse, the session goes before the mount it talks to.
  TcpEndpoint endpoint;
  Lx200Simulator mount{endpoint};
  MountSession session;
};

TEST_F(MountSessionTest, StartsWithTheFieldDefaults) {
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  EXPECT_EQ(session.transport(), MountTransport::wifi);
  EXPECT_EQ(session.protocol(), MountProtocol::lx200);
  EXPECT_EQ(session.host(), "192.168.4.1");
  EXPECT_EQ(session.port(), 4030);
  EXPECT_EQ(session.slewRate(), 5);
  EXPECT_EQ(mountMotionGeneration(session), 0);
  EXPECT_EQ(mountSessionDeviceName(session), "");
  const auto microsNow =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
  // A new session takes its generation from the clock, in microseconds since the epoch, and does
  // not start at 0. The tolerance of 60e6 is one minute.
  EXPECT_NEAR(static_cast<double>(session.generation()), static_cast<double>(microsNow.count()), 60e6);
  const MountCapabilities none = session.mountCapabilities();
  EXPECT_FALSE(none.canHome || none.canGoTo || none.hasTrackingRates);
  // The slew rate range has a default even while no driver is there to report what the mount can
  // do.
  EXPECT_EQ(none.maxSlewRateIndex, 9);
}

TEST_F(MountSessionTest, ConnectsReadsTheMountAndLogsIt) {
  testing::LogCapture log;
  connectSession();
  ASSERT_TRUE(session.model().has_value());
  EXPECT_EQ(session.model()->displayName(), "ZWO AM5 1.2");
  EXPECT_EQ(session.guideRate(), 0.5);
  EXPECT_TRUE(session.answering());
  EXPECT_EQ(session.status().rawStatus, "NG");
  EXPECT_EQ(session.status().tracking, true);
  EXPECT_EQ(session.status().alignment, MountAlignment::equatorial);
  EXPECT_EQ(session.status().pierSide, "W") << "the first poll is a full read";
  EXPECT_TRUE(session.mountCapabilities().canHome);
  EXPECT_TRUE(log.contains("mount: link open, lx200 over wifi 127.0.0.1:" + std::to_string(endpoint.port())));
  EXPECT_TRUE(log.contains("mount: answering=true identity=ZWO AM5 1.2 status=\"NG\""));
  EXPECT_TRUE(log.contains("mount[lx200]: :GVP# -> ZWO AM5"));
}

TEST_F(MountSessionTest, KeepsTheRequestedDeviceForADriverOfOneMount) {
  connectSession("Mount Simulator");
  EXPECT_EQ(mountSessionDeviceName(session), "Mount Simulator");
}

TEST_F(MountSessionTest, SendsHomeThenPollsTheStatus) {
  connectSession();
  // Taken after connecting, because the connect polls the status itself and those reads must not
  // count for the home command.
  const int statusReads = session.statusReads();
  runTask(sendMountHome(session));
  EXPECT_EQ(mount.homeCommands(), 1);
  EXPECT_EQ(session.statusReads(), statusReads + 1);
  EXPECT_EQ(session.status().atHome, true);
  EXPECT_FALSE(session.lastError().has_value());
}

TEST_F(MountSessionTest, SetsTheTrackingRateAndReadsTheWholeStatus) {
  // This mount answers 2 for lunar and 1 for solar.
  mount.rateAnswers[1] = "2";
  mount.rateAnswers[2] = "1";
  connectSession();
  // The count of ":Gm#" serves as the mark of a full status read, so one more of them shows that
  // the rate change was followed by one.
  const int pierReads = mount.count(":Gm#");
  // The rate command is followed by a status read, and the mount's answer is matched with the rate
  // just asked for: 2 stands for lunar here, and 1 for solar after the second command.
  runTask(setMountTrackingRate(session, MountTrackingRate::lunar));
  EXPECT_EQ(mount.count(":TL#"), 1);
  EXPECT_EQ(mount.count(":Gm#"), pierReads + 1) << "a full read follows";
  EXPECT_EQ(session.status().trackingRate, MountTrackingRate::lunar);
  runTask(setMountTrackingRate(session, MountTrackingRate::solar));
  EXPECT_EQ(session.status().trackingRate, MountTrackingRate::solar) << "1 is learned for solar";
}

TEST_F(MountSessionTest, SendsNothingWithoutADriver) {
  // No connect comes first, so there is no driver. Both commands then return without sending and
  // without an error, unlike the refusal under a lease, which sets lastError.
  runTask(sendMountHome(session));
  runTask(setMountTrackingRate(session, MountTrackingRate::solar));
  EXPECT_TRUE(mount.commands().empty());
  EXPECT_FALSE(session.lastError().has_value());
}

TEST_F(MountSessionTest, IsRefusedWhileAnotherJobHoldsTheMount) {
  connectSession();
  auto& leases = common::HardwareLeaseRegistry::instance();
  // Takes the session's own device key, as another job would. Commands from outside this lease are
  // then refused before they reach the mount.
  const auto lease = leases.leaseHardware({session.mountDeviceKey()});
  ASSERT_NE(lease, nullptr);
  const int reads = mount.count(":GU#");
  int notices = 0;
  const auto counting = QObject::connect(&session, &MountSession::changed, [&notices] { ++notices; });
  runTask(sendMountHome(session));
  runTask(setMountTrackingRate(session, MountTrackingRate::solar));
  EXPECT_EQ(session.lastError(), "hardware_busy");
  // Two refused commands give two notices: a refusal is announced although the connection itself
  // does not change.
  EXPECT_EQ(notices, 2);
  QObject::disconnect(counting);
  EXPECT_EQ(mount.homeCommands(), 0);
  EXPECT_EQ(mount.count(":TS#"), 0);
  EXPECT_EQ(mount.count(":GU#"), reads) << "no poll either";

  // The job's own work passes.
  runTask(leases.runWithHardwareLease(lease, [this](common::HardwareZone zone) {
    return sendMountHome(session, std::move(zone));
  }));
  EXPECT_EQ(mount.homeCommands(), 1);
  // The registry is a shared instance that outlives the test, so the lease is given back by hand.
  leases.releaseHardwareLease(*lease);
}

TEST_F(MountSessionTest, ReopensADroppedLinkOnce) {
  testing::LogCapture log;
  connectSession();
  endpoint.dropLink();
  // The link's end shows at the next command, or first at the next poll.
  ASSERT_TRUE(runLoopUntil([this] { return !session.driver() || session.driver()->isLinkClosed(); }));
  runTask(sendMountHome(session));
  // The command returns while the reopening is still pending, so the session is seen as
  // disconnected and reopening at once. The wait below lets the new connect finish.
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  EXPECT_TRUE(session.reopening());
  EXPECT_EQ(session.lastError(), "Mount link is closed");
  ASSERT_TRUE(runLoopUntil([this] { return session.state() == MountConnection::connected && !session.reopening(); }));
  // One connection from the first connect and one from the reopening.
  EXPECT_EQ(endpoint.connections(), 2);
  EXPECT_TRUE(log.contains("mount: link dropped, one try at reopening it over wifi"));
}

TEST_F(MountSessionTest, DisconnectRaisesBothGenerations) {
  connectSession();
  const auto generation = session.generation();
  runTask(session.stopMountMotion());
  // ":Q#" has no answer, so the stop can finish before the simulator has read it. The wait closes
  // that gap.
  EXPECT_TRUE(runLoopUntil([this] { return mount.count(":Q#") == 1; }));
  EXPECT_EQ(mountMotionGeneration(session), 1);
  runTask(session.disconnectMountSession());
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  // The stop raised the motion generation from 0 to 1, and the disconnect raises it to 2. The
  // session generation starts from the clock, so it is checked for a change and not for a number.
  EXPECT_EQ(mountMotionGeneration(session), 2);
  EXPECT_NE(session.generation(), generation);
  EXPECT_FALSE(session.model().has_value());
  EXPECT_EQ(session.status().rawStatus, "");
}

TEST_F(MountSessionTest, ADisconnectWhileConnectingWinsOverTheConnect) {
  endpoint.faults().stall();  // the mount holds its answers: the connect waits on them
  bool connectEnded = false;
  // The lambda captures nothing and takes what it needs as parameters. Captures live in the lambda
  // object, a temporary that is gone after this statement, while the suspended coroutine keeps its
  // parameters.
  auto connecting = [](MountSession& session, int port, bool& ended) -> QCoro::Task<> {
    co_await session.connectMountSession(MountProtocol::lx200, {.host = "127.0.0.1", .port = port});
    ended = true;
  }(session, endpoint.port(), connectEnded);
  // The state turns to connected once the link is open, before the mount has answered. The
  // disconnect has to fall into just this stretch.
  ASSERT_TRUE(runLoopUntil([this] { return session.state() == MountConnection::connected; }));
  runTask(session.disconnectMountSession());
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  // Waits for the overtaken connect to return, because until then it could still overwrite what
  // the disconnect left. It also keeps connectEnded alive for as long as the coroutine refers to
  // it.
  ASSERT_TRUE(runLoopUntil([&connectEnded] { return connectEnded; }));
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  EXPECT_FALSE(session.model().has_value());
  EXPECT_FALSE(session.answering());
  EXPECT_FALSE(session.lastError().has_value()) << "the overtaken connect records nothing";
}

TEST_F(MountSessionTest, RecordsAConnectFailure) {
  testing::LogCapture log;
  // The endpoint is there to connect to, so the failure comes from the protocol and not from the
  // link. It is recorded in lastError and in the log and is not thrown.
  runTask(session.connectMountSession(MountProtocol::nexStar, {.host = "127.0.0.1", .port = endpoint.port()}));
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  EXPECT_EQ(session.lastError(), "The Celestron NexStar driver is not available");
  EXPECT_TRUE(log.contains("mount: connect failed: "));
}

}  // namespace
}  // namespace orvane::equipment
