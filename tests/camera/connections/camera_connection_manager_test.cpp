/*
 * Exercises the manager that owns the camera connections, using scripted drivers that record calls
 * and fail on demand. One camera is active; connecting another parks it with its id, link and
 * saved identity, and it can be resumed later. Shots, shutter holds, leases and movie recording
 * make the active camera busy, and leases decide who may command it. Heartbeats and device list
 * changes drop cameras that stop answering. Time comes from a manual clock, so a timed step
 * happens when a test advances it, and detached tasks are then finished by turning the event loop.
 */
#include "camera/connections/camera_connection_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/connections/scripted_camera_driver.h"
#include "camera/ptp/host_camera_channel.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "platform/core/async.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::ScriptedCameraDriver;

// One manager with its own clock and hardware registry.
struct Rig {
  // The manager is given pointers to the clock and the registry, so both are declared before it
  // and destroyed after it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<CameraLease> kept;  // a lease a case holds on to

  ~Rig() {
    // Every shot and press ends, and every camera goes, before the manager.
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // Connects a scripted body as the active camera and hands it back, so that the test can change
  // its answers and read its calls. A second connect on the same rig parks the first body, and the
  // ids run cam1, cam2 and so on in the order of connecting.
  std::shared_ptr<ScriptedCameraDriver> connect(CameraLink link = CameraLink::usb, std::string name = "Body") {
    auto driver = std::make_shared<ScriptedCameraDriver>(std::move(name));
    runTask(manager.connectWithDriver([driver] { return driver; }, link));
    return driver;
  }
  // Advances by exactly one period, so one call stands for one heartbeat check.
  void heartbeat() { clock.advance(CameraConnectionManager::kHeartbeatPeriod); }
};

// What a call answers: "accepted", or the text of what it threw, whether it
// threw at once or through its task.
std::string outcomeOf(const std::function<QCoro::Task<>()>& call) {
  try {
    runTask(call());
  } catch (const std::exception& error) {
    return error.what();
  }
  return "accepted";
}

// A task that ends at once. Cases whose call throws directly return it to fit the signature: if
// the expected refusal did not come, the outcome would read "accepted" and the case would fail.
QCoro::Task<> done() { co_return; }

TEST(CameraConnectionManagerRefusals, EachRuleRefusesWithItsCode) {
  struct Case {
    const char* what;
    // The preparation runs outside outcomeOf, so an exception in it fails the test and is not
    // taken for the refusal under test.
    std::function<void(Rig&)> setUp;
    std::function<QCoro::Task<>(Rig&)> call;
    const char* outcome;
  };
  // Leases the active camera and drops the returned pointer in some cases. The lease still stands
  // then, as the refusal of a second lease shows.
  const auto leaseFor = [](Rig& rig) { return rig.manager.acquireCaptureLease(rig.manager.driver()); };
  const Case cases[] = {
      {"shoot without a camera", [](Rig&) {}, [](Rig& rig) { return rig.manager.shoot(); }, "not connected"},
      {"shoot while a shot runs",
       [](Rig& rig) {
         rig.connect();
         // The clock is not advanced, so this one-second shot is still running when the case makes
         // its call.
         orvane::platform::runDetached(rig.manager.shoot(1s));
       },
       [](Rig& rig) { return rig.manager.shoot(); }, "shutter already active"},
      {"shoot while a focus run holds the camera",
       [](Rig& rig) {
         rig.connect();
         // Stands in for a focus run by taking the camera's hardware key in the shared registry.
         // The camera stays taken although the returned lease is not kept.
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       [](Rig& rig) { return rig.manager.shoot(); }, "hardware_busy"},
      {"shoot without the lease a capture run holds",
       [&](Rig& rig) {
         rig.connect();
         rig.manager.setCaptureRunLease(leaseFor(rig));
       },
       [](Rig& rig) { return rig.manager.shoot(); }, "camera_lease_unavailable"},
      {"shoot with the capture run's lease",
       [&](Rig& rig) {
         rig.connect();
         rig.manager.setCaptureRunLease(leaseFor(rig));
       },
       [](Rig& rig) {
         // The shot is started and the clock moved before the task is returned, because running
         // the task does not move the clock and the release would never come due.
         QCoro::Task<> shot = rig.manager.shoot(150ms, rig.manager.captureRunLease());
         rig.clock.advance(150ms);
         return shot;
       },
       "accepted"},
      {"the old lease after the camera was parked and resumed",
       [&](Rig& rig) {
         // Connecting the second body parks the first, and resuming brings it back as the active
         // camera. The lease was taken before that round trip and is no longer valid, although the
         // driver is the same one.
         rig.connect(CameraLink::usb, "first");
         rig.kept = leaseFor(rig);
         rig.connect(CameraLink::usb, "second");
         runTask(rig.manager.resumeParkedCamera("cam1"));
       },
       [](Rig& rig) { return rig.manager.setIso(100, rig.kept); }, "camera_lease_expired"},
      {"the old lease while a new one is held",
       [&](Rig& rig) {
         rig.connect(CameraLink::usb, "first");
         rig.kept = leaseFor(rig);
         rig.connect(CameraLink::usb, "second");
         runTask(rig.manager.resumeParkedCamera("cam1"));
         // With a newer lease in place the old one is refused as unavailable, not as expired: the
         // holder is looked at before the age of the lease passed in.
         leaseFor(rig);
       },
       [](Rig& rig) { return rig.manager.setIso(100, rig.kept); }, "camera_lease_unavailable"},
      {"a released lease",
       [&](Rig& rig) {
         rig.connect();
         rig.kept = leaseFor(rig);
         rig.manager.setCaptureRunLease(rig.kept);
         // No shot is running, so the release takes effect at once and the kept pointer refers to
         // an ended lease.
         rig.manager.releaseCaptureLease();
       },
       [](Rig& rig) { return rig.manager.setIso(100, rig.kept); }, "camera_lease_expired"},
      {"the current lease",
       [&](Rig& rig) {
         rig.connect();
         rig.kept = leaseFor(rig);
       },
       [](Rig& rig) { return rig.manager.setIso(100, rig.kept); }, "accepted"},
      {"a lease while a shot runs",
       [](Rig& rig) {
         rig.connect();
         orvane::platform::runDetached(rig.manager.shoot(1s));
       },
       [&](Rig& rig) {
         leaseFor(rig);
         return done();
       },
       "camera_busy"},
      {"a lease while the shutter is held",
       [](Rig& rig) {
         rig.connect();
         // A held shutter has no end time, so unlike a shot it keeps the camera busy until it is
         // let go.
         runTask(rig.manager.holdShutter(true, nullptr));
       },
       [&](Rig& rig) {
         leaseFor(rig);
         return done();
       },
       "camera_busy"},
      {"a second lease",
       [&](Rig& rig) {
         rig.connect();
         leaseFor(rig);
       },
       [&](Rig& rig) {
         leaseFor(rig);
         return done();
       },
       "camera_lease_unavailable"},
      {"a lease for a parked camera",
       [](Rig& rig) {
         rig.connect(CameraLink::usb, "first");
         rig.connect(CameraLink::usb, "second");
       },
       [](Rig& rig) {
         // The driver is connected but parked, and a lease is given for the active camera alone.
         // The same code answers a null driver in the next case.
         rig.manager.acquireCaptureLease(rig.manager.parkedCameras().front()->camera);
         return done();
       },
       "camera_changed_during_run"},
      {"a lease without a camera", [](Rig&) {},
       [](Rig& rig) {
         rig.manager.acquireCaptureLease(nullptr);
         return done();
       },
       "camera_changed_during_run"},
      {"a lease for nobody", [](Rig& rig) { rig.connect(); },
       [](Rig& rig) {
         // An empty owner name is refused even though the camera is free and could be leased.
         rig.manager.acquireCaptureLease(rig.manager.driver(), "");
         return done();
       },
       "ownerId must be non-empty"},
      {"a lease while a focus run holds the camera",
       [](Rig& rig) {
         rig.connect();
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       [&](Rig& rig) {
         leaseFor(rig);
         return done();
       },
       "hardware_busy"},
      {"holding the shutter without a camera", [](Rig&) {},
       [](Rig& rig) { return rig.manager.holdShutter(true, nullptr); }, "not connected"},
      {"holding the shutter while a focus run holds the camera",
       [](Rig& rig) {
         rig.connect();
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       [](Rig& rig) { return rig.manager.holdShutter(true, nullptr); }, "hardware_busy"},
      {"starting a movie while a focus run holds the camera",
       [](Rig& rig) {
         rig.connect();
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       [](Rig& rig) { return rig.manager.setMovieRecording(true); }, "hardware_busy"},
      {"stopping a movie while a focus run holds the camera",
       [](Rig& rig) {
         rig.connect();
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       [](Rig& rig) { return rig.manager.setMovieRecording(false); }, "accepted"},
      {"a command after the camera went",
       [](Rig& rig) {
         rig.connect();
         runTask(rig.manager.disconnectCameraSession());
       },
       [](Rig& rig) { return rig.manager.setIso(200); }, "not connected"},
  };
  for (const Case& c : cases) {
    // A fresh rig for each case, since leases, parked cameras and the id counter would carry over.
    Rig rig;
    c.setUp(rig);
    EXPECT_EQ(outcomeOf([&] { return c.call(rig); }), c.outcome) << c.what;
  }
}

TEST(CameraConnectionManagerShutter, HardwareAndLeaseChecksThrowAtOnceButBusyAndMissingCamerasFailTheTask) {
  Rig rig;
  // Without a camera the call itself returns; its task fails.
  QCoro::Task<> missing = rig.manager.shoot();
  // The call above did not throw, so the refusal has to come out of the task when it is run here.
  EXPECT_EQ(outcomeOf([&] { return std::move(missing); }), "not connected");
  rig.connect();
  // A capture run now holds the camera, so a shot that passes no lease is refused by the call
  // itself, before any task is returned.
  rig.manager.setCaptureRunLease(rig.manager.acquireCaptureLease(rig.manager.driver()));
  EXPECT_THROW((void)rig.manager.shoot(), CameraError);
  // The lease passed below is the right one, which leaves the hardware check as the reason to
  // refuse, with an exception type of its own. The variable keeps the focus run's lease until the
  // end of the test.
  const auto focusRun = rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
  EXPECT_THROW((void)rig.manager.shoot(150ms, rig.manager.captureRunLease()), common::HardwareLeaseError);
}

TEST(CameraConnectionManagerShutter, APressHoldsForItsDurationThenReleasesAndRefreshesTwice) {
  orvane::testing::LogCapture log;
  Rig rig;
  const auto body = rig.connect();
  bool finished = false;
  // The manager and the flag are parameters, not captures: the lambda is a temporary, and the
  // coroutine still uses them after it is gone.
  orvane::platform::runDetached([](CameraConnectionManager& manager, bool& flag) -> QCoro::Task<> {
    co_await manager.shoot(500ms);
    flag = true;
  }(rig.manager, finished));
  // The press has reached the body before the clock moves at all; only the release waits for the
  // duration.
  EXPECT_EQ(body->shutterCalls, std::vector<bool>{true});
  EXPECT_TRUE(rig.manager.isCameraBusy());
  rig.clock.advance(499ms);
  EXPECT_FALSE(finished);
  rig.clock.advance(1ms);
  // The clock has made the release due, but the coroutine may still need turns of the event loop
  // to finish.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return finished; }));
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rig.manager.shotInProgress());
  // The whole list is compared, so an extra log line from a plain shot fails here.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"ridizu: shoot() press…", "ridizu: shoot() released"}));
  // Counted from here, after the release, so that the two reads below are the refreshes and not
  // the reads made while connecting.
  const int reads = body->statusReads;
  // The first refresh comes exactly 1000 ms after the release: none at 999 ms, one at 1000 ms. The
  // second has come by 4000 ms. The test stays below the ten seconds of a heartbeat, so no check
  // falls in between.
  rig.clock.advance(999ms);
  EXPECT_EQ(body->statusReads, reads);
  rig.clock.advance(1ms);
  EXPECT_EQ(body->statusReads, reads + 1);
  rig.clock.advance(3s);
  EXPECT_EQ(body->statusReads, reads + 2);
}

TEST(CameraConnectionManagerShutter, ADisconnectEndsTheShotEarlyAndTheCaptureLeaseIsReleasedAfterIt) {
  Rig rig;
  const auto body = rig.connect();
  const auto lease = rig.manager.acquireCaptureLease(rig.manager.driver());
  rig.manager.setCaptureRunLease(lease);
  // Thirty seconds that never pass on the clock: the release seen further down can come from the
  // disconnect alone.
  orvane::platform::runDetached(rig.manager.shoot(30s, lease));
  // Releasing during a shot only marks the wish. The lease ends once the shot has ended, so nobody
  // else can take the camera in the middle of an exposure.
  rig.manager.releaseCaptureLease();
  // The lease waits for the shot.
  EXPECT_TRUE(lease->active());
  runTask(rig.manager.disconnectCameraSession());
  // Disconnecting sends the outstanding release to the body before closing it, so the shutter is
  // not left pressed.
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(lease->active());
  EXPECT_EQ(rig.manager.captureRunLease(), nullptr);
  EXPECT_EQ(body->closes, 1);
  EXPECT_EQ(body->disposals, 1);
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
}

TEST(CameraConnectionManagerShutter, ALeaseIsReleasedAfterAFailedShotToo) {
  Rig rig;
  const auto body = rig.connect();
  // The press works and the release throws, so the shot fails only after the 150 ms have passed.
  body->releaseFails = true;
  const auto lease = rig.manager.acquireCaptureLease(rig.manager.driver());
  rig.manager.setCaptureRunLease(lease);
  std::string outcome;
  // The shot is moved into the coroutine as a parameter, and its end is written as text. An empty
  // text means it is still running, which is what the wait below relies on.
  orvane::platform::runDetached([](QCoro::Task<> shot, std::string& text) -> QCoro::Task<> {
    try {
      co_await std::move(shot);
      text = "accepted";
    } catch (const std::exception& e) {
      text = e.what();
    }
  }(rig.manager.shoot(150ms, lease), outcome));
  rig.manager.releaseCaptureLease();
  rig.clock.advance(150ms);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !outcome.empty(); }));
  EXPECT_EQ(outcome, "release refused");
  // The deferred release runs on the failure path as well. Otherwise a single failed shot would
  // keep the camera leased.
  EXPECT_FALSE(lease->active());
  EXPECT_FALSE(rig.manager.shotInProgress());
}

TEST(CameraConnectionManagerHeartbeat, TheActiveCameraGoesAfterTwoMissesOrFiveOverWifi) {
  struct Case {
    CameraLink link;
    int misses;
    bool stillConnected;
  };
  // Both sides of each limit: USB survives one miss and goes at the second, Wi-Fi survives four
  // and goes at the fifth. Bluetooth shares the limit of two.
  const Case cases[] = {
      {CameraLink::usb, 1, true}, {CameraLink::usb, 2, false},  {CameraLink::ble, 2, false},
      {CameraLink::wifi, 4, true}, {CameraLink::wifi, 5, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    const auto body = rig.connect(c.link);
    body->answering = false;
    for (int i = 0; i < c.misses; ++i) rig.heartbeat();
    EXPECT_EQ(rig.manager.linkState() == CameraLinkState::connected, c.stillConnected)
        << static_cast<int>(c.link) << " after " << c.misses;
    // A dropped camera is disposed exactly once, and one that survives is not disposed at all.
    EXPECT_EQ(body->disposals, c.stillConnected ? 0 : 1);
  }
}

TEST(CameraConnectionManagerHeartbeat, AnAnswerBetweenMissesStartsTheCountAgain) {
  orvane::testing::LogCapture log;
  Rig rig;
  const auto body = rig.connect();
  // The sequence is miss, answer, miss, miss. The count runs 1, 0, 1, 2, so the link is dropped at
  // the fourth check and not at the third, which is the second miss overall.
  body->answering = false;
  rig.heartbeat();
  EXPECT_EQ(rig.manager.heartbeatMisses(), 1);
  body->answering = true;
  rig.heartbeat();
  EXPECT_EQ(rig.manager.heartbeatMisses(), 0);
  body->answering = false;
  rig.heartbeat();
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connected);
  // The next check comes a full ten seconds after the last one: nothing happens at 9999 ms, and
  // the last millisecond brings the second miss in a row.
  rig.clock.advance(9'999ms);
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connected);
  rig.clock.advance(1ms);
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
  EXPECT_TRUE(log.contains("ridizu: heartbeat failed (1) — no answer from Body"));
  EXPECT_TRUE(log.contains("ridizu: heartbeat failed (2) — no answer from Body"));
  EXPECT_TRUE(log.contains("ridizu: camera stopped answering — dropping the link"));
}

TEST(CameraConnectionManagerHeartbeat, AHostDeviceListChangeChecksTheUsbCamera) {
  orvane::testing::LogCapture log;
  Rig rig;
  const auto body = rig.connect(CameraLink::usb);
  body->answering = false;
  // The change is announced on a stream shared by the process. The clock stands still, so no
  // heartbeat takes part: a single unanswered check is enough here, where the heartbeat would need
  // two.
  hostDevicesChanged().add(std::monostate{});
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return rig.manager.linkState() == CameraLinkState::disconnected; }));
  EXPECT_TRUE(log.contains("ridizu: device list changed and the camera stopped answering — dropping the link (no "
                           "answer from Body)"));
}

TEST(CameraConnectionManagerHeartbeat, AParkedCameraIsDroppedAfterTwoMisses) {
  Rig rig;
  const auto parked = rig.connect(CameraLink::usb, "parked");
  const auto active = rig.connect(CameraLink::usb, "active");
  parked->answering = false;
  rig.heartbeat();
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  // Parked cameras keep their own count of misses, separate from that of the active camera.
  EXPECT_EQ(rig.manager.parkedCameras().front()->failedHeartbeats, 1);
  rig.heartbeat();
  EXPECT_TRUE(rig.manager.parkedCameras().empty());
  EXPECT_EQ(parked->closes, 1);
  EXPECT_EQ(parked->disposals, 1);
  // The active camera answered throughout and is not touched when the parked one goes.
  EXPECT_EQ(rig.manager.driver(), active);
  EXPECT_EQ(rig.manager.cameraCount(), 1);
}

TEST(CameraConnectionManagerParking, AFifthCameraParksTheActiveOneAndDropsTheOldest) {
  Rig rig;
  std::vector<std::shared_ptr<ScriptedCameraDriver>> bodies;
  // The manager keeps four cameras: the active one and three parked. The fifth connect parks body4
  // and pushes out body1, which has been parked the longest.
  for (int i = 1; i <= 5; ++i) bodies.push_back(rig.connect(CameraLink::usb, "body" + std::to_string(i)));
  EXPECT_EQ(rig.manager.driver(), bodies[4]);
  EXPECT_EQ(rig.manager.activeCameraId(), "cam5");
  std::vector<std::string> parked;
  for (const auto& camera : rig.manager.parkedCameras()) parked.push_back(camera->id + "=" + camera->model);
  // The newest parked camera comes first, which is also the order in which a failed connect looks
  // for one to resume.
  EXPECT_EQ(parked, (std::vector<std::string>{"cam4=body4", "cam3=body3", "cam2=body2"}));
  EXPECT_EQ(bodies[0]->closes, 1);
  EXPECT_EQ(bodies[0]->disposals, 1);
  // body2 is now the oldest still kept, so it must not have been let go.
  EXPECT_EQ(bodies[1]->disposals, 0);
  EXPECT_EQ(rig.manager.cameraCount(), 4);
  // Each successful connect adds one to the generation, and parking or dropping a camera adds
  // nothing.
  EXPECT_EQ(rig.manager.connectionGeneration(), 5);
}

TEST(CameraConnectionManagerParking, AWifiConnectClosesTheWifiSessionsInsteadOfParkingThem) {
  Rig rig;
  const auto parkedWifi = rig.connect(CameraLink::wifi, "parked wifi");
  const auto usb = rig.connect(CameraLink::usb, "usb");
  // The first Wi-Fi camera is parked at this point and the USB one active. The connect closes the
  // parked Wi-Fi session and parks the USB camera.
  const auto activeWifi = rig.connect(CameraLink::wifi, "active wifi");
  // The USB camera was parked with its own link, the Wi-Fi one dropped.
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  EXPECT_EQ(rig.manager.parkedCameras().front()->camera, usb);
  EXPECT_EQ(rig.manager.parkedCameras().front()->link, CameraLink::usb);
  EXPECT_EQ(parkedWifi->disposals, 1);

  // This time the Wi-Fi session is the active one, and it is closed as well. The USB camera stays
  // parked, so the list still has one entry.
  const auto next = rig.connect(CameraLink::wifi, "next wifi");
  EXPECT_EQ(activeWifi->disposals, 1);
  EXPECT_EQ(rig.manager.parkedCameras().size(), 1u);
  EXPECT_EQ(rig.manager.driver(), next);
  EXPECT_EQ(rig.manager.activeCameraLink(), CameraLink::wifi);
}

TEST(CameraConnectionManagerParking, AFailedConnectTellsItsErrorThenResumesTheNewestParkedCamera) {
  orvane::testing::LogCapture log;
  Rig rig;
  const auto first = rig.connect(CameraLink::usb, "first");
  // Records state and error together at every notification, because the error is visible only
  // between the failed connect and the resume that follows.
  std::vector<std::pair<CameraLinkState, std::optional<std::string>>> seen;
  const auto listening = rig.manager.addListener(
      [&] { seen.emplace_back(rig.manager.linkState(), rig.manager.lastConnectionError()); });
  auto failing = std::make_shared<ScriptedCameraDriver>("failing");
  failing->connectFailure = "PTP/IP init refused";
  runTask(rig.manager.connectWithDriver([failing] { return failing; }, CameraLink::usb));

  ASSERT_GE(seen.size(), 2u);
  // The last two notifications tell the story: first disconnected with the error, then connected
  // with the error gone. A listener that misses the first never learns why the connect failed.
  EXPECT_EQ(seen[seen.size() - 2],
            (std::pair<CameraLinkState, std::optional<std::string>>{CameraLinkState::disconnected,
                                                                    "PTP/IP init refused"}));
  EXPECT_EQ(seen.back(), (std::pair<CameraLinkState, std::optional<std::string>>{CameraLinkState::connected,
                                                                                 std::nullopt}));
  EXPECT_EQ(rig.manager.driver(), first);
  // The resumed camera keeps the id it had before, although a connect was attempted in between.
  EXPECT_EQ(rig.manager.activeCameraId(), "cam1");
  EXPECT_EQ(failing->disposals, 1);
  EXPECT_TRUE(log.contains("ridizu: connect failed: PTP/IP init refused"));
  EXPECT_FALSE(rig.manager.connecting());
}

TEST(CameraConnectionManagerParking, ASecondConnectWhileOneRunsDoesNothing) {
  Rig rig;
  auto slow = std::make_shared<ScriptedCameraDriver>("slow");
  // Filling the gate makes the driver's connect wait until it is completed, which holds the
  // manager in the connecting state.
  slow->connectGate.emplace();
  orvane::platform::runDetached(rig.manager.connectWithDriver([slow] { return slow; }, CameraLink::usb));
  EXPECT_TRUE(rig.manager.connecting());
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connecting);
  // Set by the factory, so it shows that the second connect was turned away before a driver was
  // built, not merely that its result was ignored.
  bool built = false;
  runTask(rig.manager.connectWithDriver(
      [&built] {
        built = true;
        return std::make_shared<ScriptedCameraDriver>("other");
      },
      CameraLink::usb));
  EXPECT_FALSE(built);
  slow->connectGate->complete();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !rig.manager.connecting(); }));
  EXPECT_EQ(rig.manager.driver(), slow);
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connected);
}

TEST(CameraConnectionManagerParking, AConnectThatFailsIsNotReportedAsTheSavedCameraConnecting) {
  Rig rig;
  const auto parked = rig.connect(CameraLink::usb, "parked");
  auto failing = std::make_shared<ScriptedCameraDriver>("saved");
  failing->connectFailure = "busy";
  // Stands in for the lookup of a saved camera: it answers a factory for the driver and an empty
  // refusal text, so the manager goes on to connect.
  rig.manager.setSavedCameraConnector({[failing](const SavedCamera&) -> QCoro::Task<SavedCameraConnector::Choice> {
    co_return SavedCameraConnector::Choice{[failing] { return failing; }, {}};
  }});
  SavedCamera saved;
  saved.id = "usb:abc";
  saved.link = CameraLink::usb;
  // The manager is connected again after this call, through the parked camera. The result must
  // therefore not be read from the link state, or the wrong body would be taken for the saved one.
  EXPECT_FALSE(runTask(rig.manager.connectSavedCamera(saved)));
  // The parked camera came back, but it is not the saved one.
  EXPECT_EQ(rig.manager.driver(), parked);
  EXPECT_EQ(rig.manager.activeSavedCameraId(), std::nullopt);

  // The same driver is now allowed to connect, so the second attempt shows that the saved id is
  // set on success and not before.
  failing->connectFailure.reset();
  EXPECT_TRUE(runTask(rig.manager.connectSavedCamera(saved)));
  EXPECT_EQ(rig.manager.activeSavedCameraId(), "usb:abc");
}

TEST(CameraConnectionManagerParking, ARefusedSavedCameraSetsItsTextAndBuildsNoDriver) {
  Rig rig;
  rig.manager.setSavedCameraConnector({[](const SavedCamera&) -> QCoro::Task<SavedCameraConnector::Choice> {
    // No factory and a text means a refusal: the text becomes the connection error, and there is
    // nothing to connect with.
    co_return SavedCameraConnector::Choice{nullptr, "missing host"};
  }});
  EXPECT_FALSE(runTask(rig.manager.connectSavedCamera(SavedCamera{})));
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
  EXPECT_EQ(rig.manager.lastConnectionError(), "missing host");
  // Taking the error clears it, so the same message is not shown twice.
  rig.manager.takeLastConnectionError();
  EXPECT_EQ(rig.manager.lastConnectionError(), std::nullopt);
}

TEST(CameraConnectionManagerParking, AResumeGivesANewGenerationAndKeepsTheParkedId) {
  Rig rig;
  const auto first = rig.connect(CameraLink::wifi, "first");
  // Set while the first camera is active, so that it is parked with it and has to come back with
  // it.
  rig.manager.setActiveSavedCameraId("wifi:10.0.0.2");
  const auto second = rig.connect(CameraLink::usb, "second");
  const std::int64_t generation = rig.manager.connectionGeneration();
  runTask(rig.manager.resumeParkedCamera("cam1"));
  EXPECT_EQ(rig.manager.driver(), first);
  // The resumed camera counts as a new connection even though its id is the old one, so anything
  // tied to the earlier generation can be told apart.
  EXPECT_EQ(rig.manager.connectionGeneration(), generation + 1);
  EXPECT_EQ(rig.manager.activeCameraId(), "cam1");
  EXPECT_EQ(rig.manager.activeCameraLink(), CameraLink::wifi);
  EXPECT_EQ(rig.manager.activeSavedCameraId(), "wifi:10.0.0.2");
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  // Resuming swaps the two: the camera that was active is parked under its own id.
  EXPECT_EQ(rig.manager.parkedCameras().front()->id, "cam2");
  // A status from the resumed camera reaches the listeners; one from the
  // parked camera does not.
  int notified = 0;
  // Registered after the resume, so notifications from connecting and parking are not counted.
  const auto listening = rig.manager.addListener([&] { ++notified; });
  first->publish(CameraStatus{.iso = 100});
  second->publish(CameraStatus{.iso = 100});
  EXPECT_EQ(notified, 1);
}

TEST(CameraConnectionManagerParking, TheDeviceListChangeDropsTheUsbCamerasThatStoppedAnswering) {
  Rig rig;
  const auto parkedUsb = rig.connect(CameraLink::usb, "parked usb");
  const auto parkedWifi = rig.connect(CameraLink::wifi, "parked wifi");
  const auto active = rig.connect(CameraLink::usb, "active usb");
  parkedUsb->answering = false;
  parkedWifi->answering = false;
  // One check drops the parked USB camera. The parked Wi-Fi camera is just as silent but stays,
  // because a change in the device list says nothing about a network link.
  runTask(rig.manager.recheckAfterDeviceListChange());
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  EXPECT_EQ(rig.manager.parkedCameras().front()->camera, parkedWifi);
  EXPECT_EQ(rig.manager.driver(), active);
  active->answering = false;
  runTask(rig.manager.recheckAfterDeviceListChange());
  // The active camera went, and the parked Wi-Fi camera took its place.
  EXPECT_EQ(active->disposals, 1);
  // The Wi-Fi camera is resumed although it still does not answer; resuming does not ask for a
  // sign of life first.
  EXPECT_EQ(rig.manager.driver(), parkedWifi);
}

TEST(CameraConnectionManagerBusy, EachHoldOnTheCameraMakesItBusy) {
  struct Case {
    const char* what;
    std::function<void(Rig&, ScriptedCameraDriver&)> setUp;
    bool busy;
  };
  // One hold at a time, so each is shown to be enough by itself. The latched hold counts even
  // without a pressed shutter. A movie is known from the status the body publishes, not from a
  // command sent here.
  const Case cases[] = {
      {"idle", [](Rig&, ScriptedCameraDriver&) {}, false},
      {"a lease", [](Rig& rig, ScriptedCameraDriver&) { rig.manager.acquireCaptureLease(rig.manager.driver()); },
       true},
      {"a shot", [](Rig& rig, ScriptedCameraDriver&) { orvane::platform::runDetached(rig.manager.shoot(1s)); },
       true},
      {"a latched hold", [](Rig& rig, ScriptedCameraDriver&) { rig.manager.startBulbHold(5); }, true},
      {"a held shutter", [](Rig& rig, ScriptedCameraDriver&) { runTask(rig.manager.holdShutter(true, nullptr)); },
       true},
      {"a movie",
       [](Rig&, ScriptedCameraDriver& body) {
         CameraStatus status;
         status.movieRecording = true;
         body.publish(status);
       },
       true},
      {"commands refused", [](Rig&, ScriptedCameraDriver& body) { body.accepting = false; }, true},
      {"commands accepted", [](Rig&, ScriptedCameraDriver& body) { body.accepting = true; }, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    const auto body = rig.connect();
    c.setUp(rig, *body);
    EXPECT_EQ(rig.manager.isCameraBusy(), c.busy) << c.what;
  }
  // With no camera connected there is nothing to be busy.
  Rig empty;
  EXPECT_FALSE(empty.manager.isCameraBusy());
}

TEST(CameraConnectionManagerShutter, TheLatchedHoldEndsOnceAndReleasesTheShutter) {
  Rig rig;
  const auto body = rig.connect();
  runTask(rig.manager.holdShutter(true, nullptr));
  rig.manager.startBulbHold(1000);
  // A second start is ignored: the hold keeps 1000, so its elapsed time goes on from the first
  // press.
  rig.manager.startBulbHold(2000);
  EXPECT_EQ(rig.manager.latchedHoldStart(), 1000);
  runTask(rig.manager.endBulbHold());
  EXPECT_EQ(rig.manager.latchedHoldStart(), std::nullopt);
  EXPECT_FALSE(rig.manager.shutterHeld());
  // Ending the latched hold also lets the shutter go, so no separate call to release it is needed.
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
  // Nothing is held any more: a second end does not touch the body.
  runTask(rig.manager.endBulbHold());
  EXPECT_EQ(body->shutterCalls.size(), 2u);
}

TEST(CameraConnectionManagerShutter, AHoldTheBodyRefusedLeavesTheCameraFree) {
  Rig rig;
  const auto body = rig.connect();
  // The body records the press and then throws, which is why the list at the end has two presses
  // and one release.
  body->pressFails = true;
  EXPECT_EQ(outcomeOf([&] { return rig.manager.holdShutter(true, nullptr); }), "press refused");
  EXPECT_FALSE(rig.manager.shutterHeld());
  // The hold is not counted as held when the press fails. Otherwise the camera would stay busy
  // with nothing to release.
  EXPECT_FALSE(rig.manager.isCameraBusy());
  body->pressFails = false;
  runTask(rig.manager.holdShutter(true, nullptr));
  EXPECT_TRUE(rig.manager.shutterHeld());
  runTask(rig.manager.holdShutter(false, nullptr));
  EXPECT_FALSE(rig.manager.shutterHeld());
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, true, false}));
}

TEST(CameraConnectionManagerShutter, ASecondEndOfTheLatchedHoldJoinsTheOneUnderWay) {
  Rig rig;
  const auto body = rig.connect();
  runTask(rig.manager.holdShutter(true, nullptr));
  rig.manager.startBulbHold(1000);
  platform::Completer<void> gate;
  // The driver gets a copy of the completer, and completing the local one below lets it go on, so
  // both share one state.
  body->releaseGate = gate;
  int ended = 0;
  // The lambda captures nothing and counts through a reference parameter, so the coroutines it
  // starts do not depend on the lambda object.
  const auto end = [](CameraConnectionManager& manager, int& count) -> QCoro::Task<> {
    co_await manager.endBulbHold();
    ++count;
  };
  orvane::platform::runDetached(end(rig.manager, ended));
  orvane::platform::runDetached(end(rig.manager, ended));
  EXPECT_EQ(ended, 0);
  // While the release is on its way the hold still counts as running; its start is cleared once
  // the body has let go.
  EXPECT_EQ(rig.manager.latchedHoldStart(), 1000);
  gate.complete();
  // Both callers get their answer from the same release, so a second caller may rely on the
  // shutter being open to new use when its wait ends.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return ended == 2; }));
  // One release for both ends.
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(rig.manager.latchedHoldStart(), std::nullopt);
}

TEST(CameraConnectionManagerParking, AFailedConnectWithNothingParkedStaysDisconnectedWithItsError) {
  Rig rig;
  auto failing = std::make_shared<ScriptedCameraDriver>("failing");
  failing->connectFailure = "camera not found";
  runTask(rig.manager.connectWithDriver([failing] { return failing; }, CameraLink::wifi));
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
  EXPECT_EQ(rig.manager.lastConnectionError(), "camera not found");
  // A failed connect does not count as a connection, so the generation stays at its first value.
  EXPECT_EQ(rig.manager.connectionGeneration(), 0);
  EXPECT_EQ(rig.manager.cameraCount(), 0);
  // The link that was asked for is not kept after the failure, so there is no link without a
  // camera.
  EXPECT_EQ(rig.manager.activeCameraLink(), std::nullopt);
}

TEST(CameraConnectionManagerParking, DisposingLetsEveryCameraGo) {
  Rig rig;
  const auto parked = rig.connect(CameraLink::usb, "parked");
  const auto active = rig.connect(CameraLink::usb, "active");
  rig.manager.dispose();
  // dispose returns before the cameras are gone, so the loop is turned until the active one is
  // disposed. The parked one has to be gone by then too.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return active->disposals == 1; }));
  EXPECT_EQ(parked->disposals, 1);
  EXPECT_EQ(rig.manager.cameraCount(), 0);
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
}

TEST(CameraConnectionManagerCommands, TheMovieToggleFlipsTheRecordingState) {
  Rig rig;
  const auto body = rig.connect();
  runTask(rig.manager.toggleMovieRecording());
  runTask(rig.manager.toggleMovieRecording());
  // The second toggle writes false, so the first one must have left the recording state set.
  EXPECT_EQ(body->movieWrites, (std::vector<bool>{true, false}));
  runTask(rig.manager.setIso(800));
  EXPECT_EQ(body->isoWrites, std::vector<std::int64_t>{800});
}

TEST(CameraConnectionManagerKeys, WithoutADeviceSerialTheSessionKeyNamesTheManagerAndTheCamera) {
  Rig rig;
  const std::string created = std::to_string(rig.manager.creationTime());
  // Before any camera the last part is "none", so the key has the same shape and cannot be
  // mistaken for that of a camera.
  EXPECT_EQ(rig.manager.cameraSessionKey(), "ptp-session:" + created + ":none");
  rig.connect();
  EXPECT_EQ(rig.manager.cameraSessionKey(), "ptp-session:" + created + ":cam1");
  // The hardware key is the session key behind a "camera:" prefix; it is what the registry leases
  // to a focus run or a shot.
  EXPECT_EQ(rig.manager.cameraHardwareKey(), "camera:ptp-session:" + created + ":cam1");
}

TEST(CameraConnectionManagerKeys, TheDeviceSerialKeyNeedsARealSerialAndEncodesEachPart) {
  struct Case {
    const char* serial;
    std::optional<std::string> key;
  };
  // A serial of nothing but zeros and blanks names no single body, so it gives no key. 00A0 has
  // another character and is kept with its leading zeros. Blanks inside a part become %20, while
  // the underscore stays as it is.
  const Case cases[] = {
      {"3004512", "ptp:Nikon%20Corporation:Z%206_2:3004512"},
      {"A 12", "ptp:Nikon%20Corporation:Z%206_2:A%2012"},
      {"00A0", "ptp:Nikon%20Corporation:Z%206_2:00A0"},
      {"0", std::nullopt},
      {"0000000000", std::nullopt},
      {" 000 ", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) {
    Rig rig;
    const auto body = rig.connect();
    PtpDeviceInfo info;
    info.manufacturer = "Nikon Corporation";
    info.model = "Z 6_2";
    info.serialNumber = c.serial;
    // The device information is remembered for this driver object, so the manager finds it without
    // asking the body.
    rememberDeviceInfo(*body, info);
    EXPECT_EQ(rig.manager.deviceSerialKey(*body), c.key) << "'" << c.serial << "'";
    // A fresh rig and its first connect always give cam1, and the creation time sets managers
    // apart.
    const std::string fallback = "ptp-session:" + std::to_string(rig.manager.creationTime()) + ":cam1";
    EXPECT_EQ(rig.manager.cameraSessionKey(), c.key.value_or(fallback)) << "'" << c.serial << "'";
  }
  // A body that read no DeviceInfo has no serial key.
  Rig rig;
  EXPECT_EQ(rig.manager.deviceSerialKey(*rig.connect()), std::nullopt);
}

TEST(CameraShutterDuration, TheStatusCodeInWholeMicrosecondsOrZero) {
  struct Case {
    std::optional<std::int64_t> code;
    std::int64_t micros;
  };
  // Sony codes: numerator in the high 16 bits, denominator in the low.
  const Case cases[] = {
      {0x000100FA, 4000},  // 1/250 s
      {0x00010003, 333333},  // 1/3 s, rounded
      {0x001E000A, 3000000},  // 30/10 s
      {std::nullopt, 0},  // no code
      {0xFFFFFFFF, 0},  // bulb: no value
      {0x0000000A, 0},  // a zero numerator
  };
  for (const Case& c : cases) {
    ScriptedCameraDriver driver("Body", CameraBrand::sony);
    driver.status.shutter = c.code;
    // Setting the field alone is not enough: the duration comes from the status the driver last
    // read.
    runTask(driver.readStatus());
    EXPECT_EQ(cameraShutterDuration(driver).count(), c.micros) << c.code.value_or(-1);
  }
  // This driver has never read a status, which is a different case from a status without a shutter
  // code, yet gives 0 as well.
  ScriptedCameraDriver fresh("Body", CameraBrand::sony);
  EXPECT_EQ(cameraShutterDuration(fresh).count(), 0) << "no status yet";
}

}  // namespace
}  // namespace orvane::camera
