// Handing a camera over: what the manager lets go of before a camera is
// parked or dropped, movie recording under a lease, and giving a lease back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/scripted_camera_driver.h"
#include "platform/core/async.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::ScriptedCameraDriver;
using Body = std::shared_ptr<ScriptedCameraDriver>;

// One manager with its own clock and hardware registry.
struct Rig {
  // The manager is handed the addresses of the clock and the registry, so both are declared before
  // it. Members are destroyed in reverse order, which keeps the two alive until the manager is
  // gone.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  std::vector<Body> bodies;

  // Undoes what a case left behind. Refusals are switched off first so that the final disconnect
  // is not refused by a camera still scripted to fail, and the clock then moves one minute, past
  // the 30 s shots the cases start, so a detached shot does not outlive its rig.
  ~Rig() {
    for (const Body& body : bodies) body->releaseFails = false;
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // Returns the driver itself, so a test can script failures and read recorded calls after the
  // manager has taken it. The body is listed before connecting, so the destructor resets it even
  // if the connect throws. Connecting a second camera parks the first, which the cases use to get
  // a parked one.
  Body connect(std::string name) {
    auto body = std::make_shared<ScriptedCameraDriver>(std::move(name));
    bodies.push_back(body);
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    return body;
  }
};

// "accepted", or the text of what the call threw, at once or through its task.
std::string outcomeOf(const std::function<QCoro::Task<>()>& call) {
  // The call is made inside the try, which is why a function is passed and not a finished task: an
  // error thrown before a task exists would otherwise escape to the test.
  try {
    runTask(call());
  } catch (const std::exception& error) {
    return error.what();
  }
  return "accepted";
}

TEST(CameraHandOver, ReleasingTheHoldsOfACameraEndsOnlyWhatThatCameraHolds) {
  struct Case {
    const char* what;
    // Sets the manager up and answers the camera whose holds are released.
    std::function<Body(Rig&)> setUp;
    // True is a press and false a release, in the order the driver received them; an empty list
    // means the shutter was not touched.
    std::vector<bool> shutterCalls;  // of that camera, setting up included
    const char* outcome;
    bool shutterHeldAfter = false;
  };
  // The local lease handle is gone once this returns, yet the hold is expected to last: in the
  // refusing case below, the error has to come from the later releaseShutterHolds call.
  const auto holdUnderLease = [](Rig& rig) {
    const Body body = rig.connect("held");
    const auto lease = rig.manager.acquireCaptureLease(rig.manager.driver());
    runTask(rig.manager.holdShutter(true, lease));
    return body;
  };
  const Case cases[] = {
      {"a shutter held under a lease", holdUnderLease, {true, false}, "accepted"},
      {"a held shutter the camera will not release",
       [&](Rig& rig) {
         const Body body = holdUnderLease(rig);
         body->releaseFails = true;
         return body;
       },
       {true, false},
       "release refused"},
      {"a shot in progress ends early",
       [](Rig& rig) {
         const Body body = rig.connect("shooting");
         // Run detached because waiting for the task here would wait for an exposure that no one
         // advances the clock for. The shot has to be still in progress when the holds are
         // released.
         orvane::platform::runDetached(rig.manager.shoot(30s));
         return body;
       },
       {true, false},
       "accepted"},
      {"a shot whose release fails is the shot's own failure",
       [](Rig& rig) {
         const Body body = rig.connect("shooting");
         body->releaseFails = true;
         // The failing release surfaces through the shot's task, so something must await it and
         // catch the error. The task is a by-value parameter, hence kept in the coroutine's own
         // frame, and the lambda captures nothing that could die before the coroutine ends.
         orvane::platform::runDetached([](QCoro::Task<> shot) -> QCoro::Task<> {
           try {
             co_await std::move(shot);
           } catch (const CameraError&) {
             // Told to the shot's caller, not to the hand-over.
           }
         }(rig.manager.shoot(30s)));
         return body;
       },
       // The shot tries its release once more after the refusal.
       {true, false, false},
       "accepted"},
      {"a latched hold of the active camera",
       [](Rig& rig) {
         const Body body = rig.connect("latched");
         // Starting a latched hold sends no press through the driver's recorded calls, so the
         // expected list holds the release alone.
         rig.manager.startBulbHold(5);
         return body;
       },
       {false},
       "accepted"},
      {"a latched hold whose release the camera refuses",
       [](Rig& rig) {
         const Body body = rig.connect("latched");
         rig.manager.startBulbHold(5);
         // Unlike a refused release of a held shutter, this refusal is not passed to the caller:
         // the outcome stays accepted and the latched hold still ends.
         body->releaseFails = true;
         return body;
       },
       {false},
       "accepted"},
      {"an idle active camera", [](Rig& rig) { return rig.connect("idle"); }, {}, "accepted"},
      {"a parked camera while the active one holds the shutter and a latched hold",
       [](Rig& rig) {
         const Body parked = rig.connect("parked");
         rig.connect("active");
         runTask(rig.manager.holdShutter(true, nullptr));
         rig.manager.startBulbHold(5);
         return parked;
       },
       {},
       "accepted",
       true},
  };
  for (const Case& c : cases) {
    Rig rig;
    const Body target = c.setUp(rig);
    EXPECT_EQ(outcomeOf([&] { return rig.manager.releaseShutterHolds(target); }), c.outcome) << c.what;
    EXPECT_EQ(target->shutterCalls, c.shutterCalls) << c.what;
    EXPECT_EQ(rig.manager.shutterHeld(), c.shutterHeldAfter) << c.what;
    EXPECT_FALSE(rig.manager.shotInProgress()) << c.what;
    // True for the last case only, where the target is parked and the active camera's latched hold
    // must survive. In the others the target is the active camera, so no latched hold may remain.
    const bool bystander = target != rig.manager.driver();
    EXPECT_EQ(rig.manager.latchedHoldStart().has_value(), bystander) << c.what;
  }
}

TEST(CameraHandOver, ParkingAHeldCameraReleasesItsShutterOnceAndARefusedReleaseKeepsItActive) {
  orvane::testing::LogCapture log;
  for (const bool refused : {false, true}) {
    Rig rig;
    const Body held = rig.connect("held");
    const auto lease = rig.manager.acquireCaptureLease(rig.manager.driver());
    runTask(rig.manager.holdShutter(true, lease));
    held->releaseFails = refused;
    // Set by the factory, so it tells whether the manager got as far as asking for the new driver.
    bool built = false;
    auto next = std::make_shared<ScriptedCameraDriver>("next");
    // A failed connect does not throw here; it is read from lastConnectionError, unlike a failed
    // resume, which throws to its caller.
    runTask(rig.manager.connectWithDriver(
        [&] {
          built = true;
          return next;
        },
        CameraLink::usb));

    // The same two calls are expected in both rounds: a refused release is recorded as an attempt
    // and is not retried.
    EXPECT_EQ(held->shutterCalls, (std::vector<bool>{true, false})) << refused;
    EXPECT_FALSE(rig.manager.shutterHeld()) << refused;
    EXPECT_FALSE(rig.manager.connecting()) << refused;
    EXPECT_EQ(rig.manager.linkState(), CameraLinkState::connected) << refused;
    if (!refused) {
      EXPECT_EQ(rig.manager.driver(), next);
      ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
      EXPECT_EQ(rig.manager.parkedCameras().front()->camera, held);
      EXPECT_FALSE(lease->active());
      continue;
    }
    // The held camera stays the active one, with the failure as the
    // connection's error, and the new camera is never built.
    EXPECT_EQ(rig.manager.driver(), held);
    EXPECT_EQ(rig.manager.activeCameraId(), "cam1");
    EXPECT_TRUE(rig.manager.parkedCameras().empty());
    EXPECT_FALSE(built);
    EXPECT_EQ(rig.manager.lastConnectionError(), "release refused");
    EXPECT_TRUE(log.contains("ridizu: connect failed: release refused"));
    // With no holder left, the next connect parks it.
    rig.bodies.push_back(next);
    // The held camera is still scripted to refuse, so this succeeds only because no release is
    // attempted. The call count staying at two confirms it.
    runTask(rig.manager.connectWithDriver([next] { return next; }, CameraLink::usb));
    EXPECT_EQ(rig.manager.driver(), next);
    EXPECT_EQ(held->shutterCalls.size(), 2u);
  }
}

TEST(CameraHandOver, AResumeThatCannotParkTheActiveCameraKeepsTheChosenOneParkedInItsPlace) {
  Rig rig;
  const Body older = rig.connect("older");
  const Body chosen = rig.connect("chosen");
  const Body active = rig.connect("active");
  runTask(rig.manager.holdShutter(true, nullptr));
  active->releaseFails = true;
  EXPECT_EQ(outcomeOf([&] { return rig.manager.resumeParkedCamera("cam2"); }), "release refused");
  EXPECT_EQ(rig.manager.driver(), active);
  std::vector<std::string> parked;
  for (const auto& camera : rig.manager.parkedCameras()) parked.push_back(camera->id + "=" + camera->model);
  // Ids follow the order of connecting, so older is cam1, chosen cam2 and active cam3. The most
  // recently parked camera comes first, and chosen must return to that front place, not to the
  // end.
  EXPECT_EQ(parked, (std::vector<std::string>{"cam2=chosen", "cam1=older"}));
  // Its heartbeat runs again.
  const int reads = chosen->statusReads;
  rig.clock.advance(CameraConnectionManager::kHeartbeatPeriod);
  // Counted from a baseline, since earlier connecting and parking may have read the status too.
  // One period must add exactly one read; two would mean a second heartbeat is running.
  EXPECT_EQ(chosen->statusReads, reads + 1);
  // Once nothing is held, the resume goes through.
  runTask(rig.manager.resumeParkedCamera("cam2"));
  EXPECT_EQ(rig.manager.driver(), chosen);
  EXPECT_EQ(rig.manager.parkedCameras().front()->camera, active);
}

TEST(CameraHandOver, DroppingTheLinkOrAParkedCameraIgnoresARefusedRelease) {
  orvane::testing::LogCapture log;
  Rig rig;
  const Body body = rig.connect("held");
  runTask(rig.manager.holdShutter(true, nullptr));
  rig.manager.startBulbHold(5);
  body->releaseFails = true;
  runTask(rig.manager.disconnectCameraSession());
  // The refused release ends the letting go of the shutter; the latched hold
  // goes with the camera.
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rig.manager.isCameraBusy());
  EXPECT_EQ(rig.manager.linkState(), CameraLinkState::disconnected);
  EXPECT_FALSE(rig.manager.shutterHeld());
  EXPECT_EQ(rig.manager.latchedHoldStart(), std::nullopt);
  EXPECT_EQ(body->closes, 1);
  EXPECT_TRUE(log.contains("ridizu: ending the shutter before disconnecting failed (ignored): release refused"));

  // A parked camera being dropped holds nothing: parking let go of it all.
  const Body parked = rig.connect("parked");
  rig.connect("active");
  ASSERT_EQ(rig.manager.parkedCameras().size(), 1u);
  // No release may reach this camera, which never held anything.
  runTask(rig.manager.dropParkedCamera(rig.manager.parkedCameras().front()));
  EXPECT_TRUE(parked->shutterCalls.empty());
  EXPECT_EQ(parked->disposals, 1);
}

TEST(CameraHandOver, MovieRecordingNeedsTheCallersLeaseAndAFreeKeyOnlyToStart) {
  struct Case {
    const char* what;
    // Sets up and answers the lease the call presents.
    std::function<std::shared_ptr<CameraLease>(Rig&)> setUp;
    bool on;
    const char* outcome;
    // Recording states the driver was told to set. Empty means the call was turned down before
    // reaching the camera.
    std::vector<bool> written;
  };
  const auto ownLease = [](Rig& rig) { return rig.manager.acquireCaptureLease(rig.manager.driver()); };
  // The capture lease is taken first, then the camera's hardware key is leased separately, so the
  // caller's lease is valid and only the key stands in the way.
  const auto keyTaken = [&](Rig& rig) {
    const auto lease = ownLease(rig);
    rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
    return lease;
  };
  const Case cases[] = {
      {"starting under the caller's lease", ownLease, true, "accepted", {true}},
      {"starting while another job holds the camera's key", keyTaken, true, "hardware_busy", {}},
      {"stopping while another job holds the camera's key", keyTaken, false, "accepted", {false}},
      {"starting without the lease that is held",
       [&](Rig& rig) {
         // The camera stays leased although the handle is not kept, so presenting null must fail
         // as unavailable.
         ownLease(rig);
         return nullptr;
       },
       true,
       "camera_lease_unavailable",
       {}},
      {"starting with a lease of a camera that was parked since",
       [&](Rig& rig) {
         const auto lease = ownLease(rig);
         rig.connect("other");
         return lease;
       },
       true,
       "camera_lease_expired",
       {}},
      {"stopping with a lease of a camera that was parked since",
       [&](Rig& rig) {
         const auto lease = ownLease(rig);
         // Stopping skips the check for a free key but not the one for a live lease: parking the
         // camera expired it.
         rig.connect("other");
         return lease;
       },
       false,
       "camera_lease_expired",
       {}},
      {"starting after the camera went",
       [](Rig& rig) {
         runTask(rig.manager.disconnectCameraSession());
         return nullptr;
       },
       true,
       "not connected",
       {}},
  };
  for (const Case& c : cases) {
    Rig rig;
    const Body body = rig.connect("movie");
    const std::shared_ptr<CameraLease> lease = c.setUp(rig);
    EXPECT_EQ(outcomeOf([&] { return rig.manager.setMovieRecording(c.on, lease); }), c.outcome) << c.what;
    EXPECT_EQ(body->movieWrites, c.written) << c.what;
    // After a parking the active camera is a different one, and a stale lease must not start or
    // stop recording there.
    for (const Body& other : rig.bodies) {
      if (other != body) EXPECT_TRUE(other->movieWrites.empty()) << c.what;
    }
  }
}

}  // namespace
}  // namespace orvane::camera
