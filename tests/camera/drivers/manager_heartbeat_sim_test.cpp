// The connection manager's heartbeats over real PTP/IP against the simulated
// camera, with its fault switches: which faults are misses, when the camera
// goes, and that the rules of the shutter and the lease hold with a real
// body behind them. The manager's clock is moved by hand; the driver's own
// poll tick runs on a clock that never moves, so that every transaction
// after the connect is the heartbeat's or the test's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/fujifilm_camera_driver.h"
#include "platform/core/async.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::ManualCameraClock;
using orvane::testing::runTask;
using orvane::testing::devices::PtpCameraSimProcess;

struct SimulatedRig {
  PtpCameraSimProcess sim;
  ManualCameraClock clock;        // the manager's
  ManualCameraClock driverClock;  // held still
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<CameraDriver> driver;

  ~SimulatedRig() {
    sim.releaseReplies();
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // Starts a body of `make` and connects it over `link`.
  bool connect(const std::string& make, CameraLink link) {
    if (!sim.start(make)) return false;
    const quint16 port = sim.port();
    if (make == "canon") {
      driver = std::make_shared<CanonCameraDriver>(CanonCameraDriver::wifiTransportOpener("127.0.0.1", port),
                                                   driverClock);
    } else {
      driver = std::make_shared<FujifilmCameraDriver>(FujifilmCameraDriver::wifiTransportOpener("127.0.0.1", port),
                                                      driverClock);
    }
    runTask(manager.connectWithDriver([d = driver] { return d; }, link));
    return manager.linkState() == CameraLinkState::connected;
  }

  // One heartbeat, and its probe's end: transactions run one at a time in
  // the order asked, so a read asked after the probe's ends after it.
  void heartbeat() {
    const bool held = manager.linkState() == CameraLinkState::connected;
    clock.advance(CameraConnectionManager::kHeartbeatPeriod);
    if (!held || manager.driver() != driver) return;
    try {
      runTask(driver->readStatus());
    } catch (const CameraError&) {
      // The link is down; the probe before this read met the same.
    }
    orvane::testing::runLoopUntil([] { return false; }, 20ms);
  }
};

TEST(CameraConnectionManagerWithSimulatedBody, EachFaultOfTheBodyIsAMissOrAnAnswer) {
  struct Case {
    const char* what;
    const char* make;
    CameraLink link;
    std::function<void(PtpCameraSimProcess&)> fault;
    int heartbeats;
    bool connected;
    int misses;  // while still connected
  };
  const auto none = [](PtpCameraSimProcess&) {};
  const auto busy = [](PtpCameraSimProcess& sim) { sim.answerBusy(3); };
  const auto drop = [](PtpCameraSimProcess& sim) { sim.dropLinkAtNextReply(); };
  const auto wrongId = [](PtpCameraSimProcess& sim) { sim.wrongTransactionIdOnNextReply(); };
  const Case cases[] = {
      {"a body that answers", "canon", CameraLink::usb, none, 3, true, 0},
      {"a busy Canon body (0x2019) still answers", "canon", CameraLink::usb, busy, 2, true, 0},
      {"a busy Fujifilm body (0x2019) still answers", "fuji", CameraLink::usb, busy, 2, true, 0},
      {"a dropped socket is one miss", "canon", CameraLink::usb, drop, 1, true, 1},
      {"a dropped socket goes after two misses", "canon", CameraLink::usb, drop, 2, false, 0},
      {"a dropped Fujifilm socket goes after two misses", "fuji", CameraLink::usb, drop, 2, false, 0},
      {"over Wi-Fi four misses are kept", "canon", CameraLink::wifi, drop, 4, true, 4},
      {"over Wi-Fi the fifth miss ends the link", "canon", CameraLink::wifi, drop, 5, false, 0},
      {"a reply with a wrong transaction id is a miss", "canon", CameraLink::usb, wrongId, 1, true, 1},
  };
  for (const Case& c : cases) {
    orvane::testing::LogCapture log;
    SimulatedRig rig;
    ASSERT_TRUE(rig.connect(c.make, c.link)) << c.what << ": " << rig.sim.startError();
    c.fault(rig.sim);
    for (int i = 0; i < c.heartbeats; ++i) rig.heartbeat();
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      return (rig.manager.linkState() == CameraLinkState::connected) == c.connected;
    })) << c.what;
    if (c.connected) {
      EXPECT_EQ(rig.manager.heartbeatMisses(), c.misses) << c.what;
      EXPECT_EQ(rig.manager.driver(), rig.driver) << c.what;
    } else {
      EXPECT_FALSE(rig.manager.driver()) << c.what;
      EXPECT_TRUE(log.contains("ridizu: camera stopped answering — dropping the link")) << c.what;
    }
  }
}

TEST(CameraConnectionManagerWithSimulatedBody, RepliesHeldPastTwoHeartbeatsAreAnswersWhenTheyCome) {
  SimulatedRig rig;
  ASSERT_TRUE(rig.connect("canon", CameraLink::usb)) << rig.sim.startError();
  rig.sim.stallReplies();
  rig.clock.advance(CameraConnectionManager::kHeartbeatPeriod);
  rig.clock.advance(CameraConnectionManager::kHeartbeatPeriod);
  EXPECT_EQ(rig.manager.heartbeatMisses(), 0) << "a probe waiting for its reply is no miss yet";
  rig.sim.releaseReplies();
  runTask(rig.driver->readStatus());
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connected);
  EXPECT_EQ(rig.manager.heartbeatMisses(), 0);
}

TEST(CameraConnectionManagerWithSimulatedBody, AParkedBodyThatStopsAnsweringIsDroppedAfterTwoHeartbeats) {
  orvane::testing::LogCapture log;
  SimulatedRig rig;
  ASSERT_TRUE(rig.connect("canon", CameraLink::usb)) << rig.sim.startError();
  const std::shared_ptr<CameraDriver> first = rig.driver;
  // A second body becomes the active one; the first is parked with its own heartbeat.
  PtpCameraSimProcess second;
  ASSERT_TRUE(second.start("fuji")) << second.startError();
  auto active = std::make_shared<FujifilmCameraDriver>(
      FujifilmCameraDriver::wifiTransportOpener("127.0.0.1", second.port()), rig.driverClock);
  runTask(rig.manager.connectWithDriver([active] { return active; }, CameraLink::usb));
  ASSERT_EQ(rig.manager.driver(), active);
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);

  rig.sim.dropLinkAtNextReply();
  const auto beat = [&] {
    rig.clock.advance(CameraConnectionManager::kHeartbeatPeriod);
    for (const std::shared_ptr<CameraDriver>& driver : {std::shared_ptr<CameraDriver>(active), first}) {
      try {
        runTask(driver->readStatus());
      } catch (const CameraError&) {
        // The parked body's link is down; its probe met the same.
      }
    }
    orvane::testing::runLoopUntil([] { return false; }, 20ms);
  };
  beat();
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  EXPECT_EQ(rig.manager.parkedCameras().front()->failedHeartbeats, 1);
  beat();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return rig.manager.parkedCameras().empty(); }));
  EXPECT_TRUE(log.contains("ridizu: parked camera stopped answering — dropping it"));
  EXPECT_EQ(rig.manager.driver(), active) << "the active body answers and stays";
  EXPECT_EQ(rig.manager.heartbeatMisses(), 0);
  EXPECT_EQ(rig.manager.cameraCount(), 1);
}

TEST(CameraConnectionManagerWithSimulatedBody, TheShutterAndTheLeaseRulesHoldOverARealLink) {
  SimulatedRig rig;
  ASSERT_TRUE(rig.connect("canon", CameraLink::usb)) << rig.sim.startError();
  const std::shared_ptr<CameraLease> lease = rig.manager.acquireCaptureLease(rig.driver);
  rig.manager.setCaptureRunLease(lease);

  // Without the run's lease nobody drives the body.
  try {
    runTask(rig.manager.setIso(0x60));
    ADD_FAILURE() << "a write without the lease was let through";
  } catch (const CameraError& error) {
    EXPECT_STREQ(error.what(), "camera_lease_unavailable");
  }
  runTask(rig.manager.setIso(0x60, lease));
  EXPECT_EQ(rig.sim.propertyValue(0xD103), 0x60);

  // One press at a time, through the lease.
  QCoro::Task<> first = rig.manager.shoot(150ms, lease);
  try {
    runTask(rig.manager.shoot(150ms, lease));
    ADD_FAILURE() << "a second press was let through";
  } catch (const CameraError& error) {
    EXPECT_STREQ(error.what(), "shutter already active");
  }
  // The press holds for its 150 ms of the manager's clock once the body took it.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    rig.clock.advance(10ms);
    return !rig.manager.shotInProgress();
  }, 10s));
  runTask(std::move(first));
  EXPECT_TRUE(static_cast<CanonCameraDriver&>(*rig.driver).lastReleaseEnd().has_value()) << "the body was released";

  // The camera goes after two misses; its lease goes with it, and without a
  // camera a command is refused before any lease is looked at.
  rig.sim.dropLinkAtNextReply();
  rig.heartbeat();
  rig.heartbeat();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return rig.manager.linkState() == CameraLinkState::disconnected; }));
  EXPECT_FALSE(lease->active());
  try {
    runTask(rig.manager.setIso(0x58, lease));
    ADD_FAILURE() << "a dead lease was let through";
  } catch (const CameraError& error) {
    EXPECT_STREQ(error.what(), "not connected");
  }
}

TEST(CameraConnectionManagerWithSimulatedBody, ParkingABodyHeldUnderALeaseReleasesItOnceOrKeepsItWhenItRefuses) {
  for (const bool refused : {false, true}) {
    SimulatedRig rig;
    ASSERT_TRUE(rig.connect("canon", CameraLink::usb)) << rig.sim.startError();
    const std::shared_ptr<CameraLease> lease = rig.manager.acquireCaptureLease(rig.driver);
    runTask(rig.manager.holdShutter(true, lease));
    const std::size_t before = rig.sim.receivedOperations().size();
    if (refused) rig.sim.answerBusy(1);
    PtpCameraSimProcess second;
    ASSERT_TRUE(second.start("fuji")) << second.startError();
    auto next = std::make_shared<FujifilmCameraDriver>(
        FujifilmCameraDriver::wifiTransportOpener("127.0.0.1", second.port()), rig.driverClock);
    runTask(rig.manager.connectWithDriver([next] { return next; }, CameraLink::usb));

    const std::vector<std::uint16_t> operations = rig.sim.receivedOperations();
    const std::vector<std::uint16_t> sent(operations.begin() + static_cast<std::ptrdiff_t>(before), operations.end());
    EXPECT_FALSE(rig.manager.shutterHeld()) << refused;
    if (!refused) {
      // One release: the full press let go, then the half press.
      EXPECT_EQ(sent, (std::vector<std::uint16_t>{kCanonRemoteReleaseOff, kCanonRemoteReleaseOff}));
      EXPECT_EQ(rig.manager.driver(), next);
      ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
      EXPECT_EQ(rig.manager.parkedCameras().front()->camera, rig.driver);
      EXPECT_FALSE(lease->active());
      continue;
    }
    // The body answered busy: it stays the active camera, nothing more is
    // sent to it, and the connect tells why.
    EXPECT_EQ(sent, std::vector<std::uint16_t>{kCanonRemoteReleaseOff});
    EXPECT_EQ(rig.manager.driver(), rig.driver);
    EXPECT_TRUE(rig.manager.parkedCameras().empty());
    EXPECT_NE(rig.manager.lastConnectionError().value_or("").find("0x2019"), std::string::npos)
        << rig.manager.lastConnectionError().value_or("");
  }
}

}  // namespace
}  // namespace orvane::camera
