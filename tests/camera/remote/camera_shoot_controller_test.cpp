/*
 * Takes CameraShootController through exposure runs against scripted bodies on a manual clock, and
 * checks what a run takes, sends and gives back: the camera lease, the hold on Sony host
 * transfers, the wire log, the firing flag and the statistics. Rig joins a manager, a hardware
 * registry and a controller; connect puts a RunBody on the manager, whose counters and event list
 * show what reached the camera. beginRun takes the lease that later commands use, and endRun
 * returns it even when a step fails. The wire log, the firing flag and the shared live view are
 * process-wide, so they outlast a rig.
 */
#include "camera/remote/camera_shoot_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camera/connections/scripted_camera_driver.h"
#include "camera/connections/shared_live_view.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/sony_scripted_body.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/sony/core/sony_property_blob.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using orvane::testing::runTask;
using testing::ScriptedCameraDriver;

// A scripted body that also counts its captures, holds host transfers, has a
// drive mode and may have its own bracket; `events` keeps the order of its
// shutter, half-press and between-frames calls.
class RunBody : public ScriptedCameraDriver, public CameraHostImages, public CameraBrackets, public CameraLiveView {
 public:
  RunBody(std::string name, CameraBrand brand) : ScriptedCameraDriver(std::move(name), brand) {}

  // None stands for a body that gives no count, which the controller treats differently from a
  // count that does not move.
  std::optional<std::int64_t> count;
  // When set, holdHostTransfers throws this text before it counts the hold, so holds shows
  // successful holds only.
  std::optional<std::string> holdRefusal;
  int holds = 0;
  int resumes = 0;
  bool betweenFramesFails = false;
  std::optional<std::int64_t> drive;
  bool driveSettable = true;
  std::optional<bool> bracketWritable;  // none: the body has no bracket of its own
  bool offersLiveView = false;
  int liveViewStarts = 0;
  int liveViewStops = 0;
  std::optional<platform::Completer<void>> liveViewStartGate;  // holds the start until completed
  std::vector<std::string> events;

  CameraHostImages* hostImages() override { return this; }
  CameraLiveView* liveView() override { return offersLiveView ? this : nullptr; }
  QCoro::Task<> startLiveView() override {
    // Counted before the gate, so a test can see that the start has begun while it is still held
    // back.
    ++liveViewStarts;
    if (liveViewStartGate) co_await *liveViewStartGate;
  }
  QCoro::Task<> stopLiveView() override {
    ++liveViewStops;
    co_return;
  }
  // Without a value the body offers no bracket interface at all; with false it offers one that
  // cannot be written. The controller must tell these apart.
  CameraBrackets* brackets() override { return bracketWritable ? this : nullptr; }
  std::optional<std::int64_t> captureCount() const override { return count; }
  void holdHostTransfers() override {
    if (holdRefusal) throw CameraError(CameraErrorKind::state, *holdRefusal);
    ++holds;
  }
  void resumeHostTransfers() override { ++resumes; }
  QCoro::Task<> setBetweenFrames(bool on) override {
    // Noted before the possible refusal, so a failed switch still shows in events.
    events.push_back(on ? "between on" : "between off");
    if (betweenFramesFails) throw CameraError(CameraErrorKind::failed, "between-frames refused");
    co_return;
  }
  std::optional<std::int64_t> driveMode() const override { return drive; }
  bool driveModeSettable() const override { return driveSettable; }
  std::optional<double> ownBracketStepEv() const override { return std::nullopt; }
  bool ownBracketWritable() const override { return bracketWritable.value_or(true); }
  QCoro::Task<> pressAutofocus(bool on) override {
    events.push_back(on ? "half press" : "half release");
    co_return;
  }
  QCoro::Task<> pressShutter(bool pressed, bool halfPressFirst) override {
    // Noted before the base class acts, so a press or release that it refuses still leaves its
    // event.
    events.push_back(pressed ? "press" : "release");
    co_await ScriptedCameraDriver::pressShutter(pressed, halfPressFirst);
  }
};

// One manager with its own clock and hardware registry, and a controller
// over it.
struct Rig {
  // Order matters: the manager points to the clock and the registry, and the controller refers to
  // the manager. Members are destroyed in reverse, so each goes before what it uses.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraShootController controller{manager, &clock};
  std::shared_ptr<CameraLease> kept;  // a lease of another owner

  ~Rig() {
    // endRun may wait for a Canon body's count, so it needs finish to move the clock. finish
    // answers an error as text, so a body that refuses the last switch does not throw out of the
    // destructor.
    if (controller.running()) finish(controller.endRun());
    if (kept) CameraLeaseTable::releaseCameraLease(kept);
    // The flag is not part of the rig. Left set, it would make isBusy true for the controller of
    // the next test.
    setShootControllerFiring(false);
    clock.advance(1min);
    runTask(manager.disconnectAllCameras());
  }

  // Returns the body itself, so a test can change its answers after the connect. A second call on
  // the same rig makes the new body the current camera, which the tests of a changed camera rely
  // on.
  std::shared_ptr<RunBody> connect(CameraBrand brand = CameraBrand::nikon, std::string name = "Body",
                                   CameraLink link = CameraLink::usb) {
    auto body = std::make_shared<RunBody>(std::move(name), brand);
    runTask(manager.connectWithDriver([body] { return body; }, link));
    return body;
  }

  // Runs a task that waits on the manual clock: moves the clock in 120 ms
  // steps until it ends. Answers what it threw, or "done".
  std::string finish(QCoro::Task<> task) {
    std::optional<std::string> outcome;
    platform::runDetached(settle(std::move(task), &outcome));
    // A thousand steps are 120 s of manual time, well above the eight seconds endRun may wait. The
    // loop stops at the first step that brings an outcome, so the clock shows how long the task
    // took, to within a step or so.
    for (int step = 0; step < 1000 && !outcome; ++step) clock.advance(120ms);
    return outcome.value_or("still running");
  }

  // Turns the result into text, because an exception in a detached task would not reach the test
  // by itself.
  static QCoro::Task<> settle(QCoro::Task<> task, std::optional<std::string>* outcome) {
    try {
      co_await std::move(task);
      *outcome = "done";
    } catch (const std::exception& error) {
      *outcome = error.what();
    }
  }
};

// The counterpart of finish for plain calls such as beginRun: the exception's text, or "accepted"
// when nothing is thrown.
std::string thrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "accepted";
}

// The texts of the process's wire log, without their stamps.
std::vector<std::string> wireTexts() {
  std::vector<std::string> texts;
  for (const std::string& entry : PtpWireLog::instance().entries()) {
    // The first "ms " ends the stamp. A FRAME text has more of them, as in "press 120ms hold", but
    // they come later and stay in the result.
    const std::size_t end = entry.find("ms ");
    texts.push_back(end == std::string::npos ? entry : entry.substr(end + 3));
  }
  return texts;
}

// Only the shot number and the count before the shot vary, since order and confirmation depend on
// them. The fixed label, settings and times come back word for word in the expected FRAME lines.
ShotFrameRecord frame(std::int64_t number, std::optional<std::int64_t> countBefore) {
  return ShotFrameRecord{.shotNumber = number,
                         .label = "2s f/8 ISO 400",
                         .writtenSettings = "ISO 400=0x190",
                         .pressMs = 120,
                         .holdMs = 2000,
                         .landedMs = -1,
                         .appliedMs = 40,
                         .captureCountBefore = countBefore};
}

TEST(CameraShootControllerBeginRun, EachRefusalLeavesTheControllerIdleWithoutALease) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> setUp;
    const char* refusal;
  };
  const Case cases[] = {
      {"a run already active",
       [](Rig& rig) {
         rig.connect();
         rig.controller.beginRun();
       },
       "camera_busy"},
      {"another job holds the camera's hardware key",
       [](Rig& rig) {
         rig.connect();
         rig.hardware.leaseHardware({rig.manager.cameraHardwareKey()});
       },
       "hardware_busy"},
      {"no camera", [](Rig&) {}, "camera not connected"},
      {"another owner holds the camera lease",
       [](Rig& rig) {
         rig.connect();
         // Kept in the rig, so the lease is still held when beginRun is tried and is released by
         // the destructor.
         rig.kept = rig.manager.leaseTable().grantCameraLease(rig.manager.connectionGeneration(), rig.manager.driver(),
                                                              "auto_exposure_write");
       },
       "camera_lease_unavailable"},
      {"a Sony transfer under way",
       [](Rig& rig) {
         rig.connect(CameraBrand::sony)->holdRefusal = "Sony transfer in progress before scheduled capture";
         // The body is asked to hold transfers only on this request. Its refusal must leave no
         // lease behind, although the camera was otherwise free.
         rig.controller.holdHostTransfers = true;
       },
       "Sony transfer in progress before scheduled capture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    c.setUp(rig);
    // State is compared with what it was before the refused call, not with an idle controller: in
    // the first case a run is active, and that run and its lease must survive the second beginRun.
    const bool wasRunning = rig.controller.running();
    const std::shared_ptr<CameraLease> heldBefore = rig.manager.leaseTable().current();
    EXPECT_EQ(thrownBy([&] { rig.controller.beginRun(); }), c.refusal);
    EXPECT_EQ(rig.controller.running(), wasRunning);
    EXPECT_EQ(rig.manager.leaseTable().current(), heldBefore) << "a refused run takes no lease";
    EXPECT_FALSE(rig.controller.hostTransfersHeld());
    // A refused start uses up the request to hold transfers, so it does not carry over into a
    // later run.
    if (!wasRunning) EXPECT_FALSE(rig.controller.holdHostTransfers);
  }
}

TEST(CameraShootControllerBeginRun, StartsAFreshRecordAndWireLog) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::sony);
  logWireEntry("note", "from before the run");
  // The leftovers differ from their starting values, so each one that beginRun fails to reset
  // shows up below. holdHostTransfers is the exception: it is a request for the coming run and
  // must be honoured, not reset.
  rig.controller.framesFired = 7;
  rig.controller.slowestFrameDoneMs = 900;
  rig.controller.cameraBracketAllowed = false;
  rig.controller.driveSetByRun = 1;
  rig.controller.axesNotedWithoutChoices = {"ISO"};
  rig.controller.holdHostTransfers = true;

  rig.controller.beginRun();

  EXPECT_TRUE(rig.controller.running());
  EXPECT_EQ(rig.controller.runCamera(), rig.manager.driver());
  ASSERT_NE(rig.controller.lease(), nullptr);
  EXPECT_EQ(rig.manager.leaseTable().current(), rig.controller.lease());
  EXPECT_EQ(body->holds, 1);
  EXPECT_TRUE(rig.controller.hostTransfersHeld());
  EXPECT_EQ(wireTexts(), std::vector<std::string>{"note run started"});
  EXPECT_EQ(rig.controller.framesFired, 0);
  EXPECT_EQ(rig.controller.slowestFrameDoneMs, 0);
  EXPECT_TRUE(rig.controller.cameraBracketAllowed);
  EXPECT_EQ(rig.controller.driveSetByRun, std::nullopt);
  EXPECT_TRUE(rig.controller.axesNotedWithoutChoices.empty());
  // beginRun does not take the starting count; noteFirstFrameReady does that later.
  EXPECT_EQ(rig.controller.runStartCaptureCount(), std::nullopt);
  EXPECT_TRUE(rig.controller.isBusy());

  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  EXPECT_FALSE(rig.controller.running());
  EXPECT_EQ(rig.controller.lease(), nullptr);
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
  EXPECT_EQ(body->resumes, 1);
  EXPECT_FALSE(rig.controller.hostTransfersHeld());
  EXPECT_FALSE(rig.controller.holdHostTransfers);
  // The only switch comes from endRun, which leaves the body in its between-frames state.
  EXPECT_EQ(body->events, std::vector<std::string>{"between on"});
}

TEST(CameraShootControllerBeginRun, TheIlce1IiStartsWithTheDriveModeLeftAlone) {
  // The model matches in either case and with "Sony " before it, but not with text after it, and
  // only on a Sony body: the same name on a Nikon body leaves the drive writable.
  const struct {
    CameraBrand brand;
    const char* model;
    bool driveWritable;
  } cases[] = {
      {CameraBrand::sony, "ILCE-1M2", false}, {CameraBrand::sony, "Sony ilce-1m2", false},
      {CameraBrand::sony, "ILCE-1", true},    {CameraBrand::sony, "ILCE-1M2 X", true},
      {CameraBrand::sony, "ILCE-7M4", true},  {CameraBrand::nikon, "ILCE-1M2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    Rig rig;
    rig.connect(c.brand, c.model);
    // Preset to the opposite of the expected value, so beginRun has to set it in both directions
    // and a flag left over from another camera cannot pass.
    rig.controller.driveWritable = !c.driveWritable;
    rig.controller.beginRun();
    EXPECT_EQ(rig.controller.driveWritable, c.driveWritable);
  }
}

TEST(CameraShootControllerEndRun, CanonShotsTheBodyNeverCountsAreWrittenUnconfirmedAfterEightSeconds) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::canon);
  body->count = 40;
  rig.controller.beginRun();
  // The shots carry counts before of 40, 41 and 42 while the body stays at 40. Even the first
  // would need 41 to be confirmed, so all three stay in the queue.
  for (std::int64_t n = 1; n <= 3; ++n) rig.controller.recordFrameEntry(frame(n, 40 + n - 1), 40);
  EXPECT_EQ(rig.controller.pendingFrameEntries().size(), 3u) << "Canon shots wait for the body's count";
  // A look before the end confirms only what the body counted: nothing.
  rig.controller.flushFrameEntries();
  EXPECT_EQ(rig.controller.pendingFrameEntries().size(), 3u);

  const std::int64_t start = rig.clock.nowMicros();
  const int readsBefore = body->statusReads;
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  const std::int64_t tookMs = (rig.clock.nowMicros() - start) / 1000;
  EXPECT_GE(tookMs, 8000);
  // The clock moves in steps of 120 ms, so the wait can overshoot; two steps are allowed, which
  // makes 8240 ms the limit.
  EXPECT_LE(tookMs, 8000 + 2 * 120);
  // Eight seconds take 67 steps of 120 ms, so sixty reads mean a refresh on nearly every step.
  // Without them a body's count could not move while endRun waits.
  EXPECT_GE(body->statusReads - readsBefore, 60) << "the body is asked to refresh between looks";

  const std::vector<std::string> expected = {
      "note run started",
      "FRAME #1 2s f/8 ISO 400 | wrote ISO 400=0x190 | press 120ms hold 2000ms applied 40ms landed -1ms | NOT "
      "CONFIRMED",
      "FRAME #2 2s f/8 ISO 400 | wrote ISO 400=0x190 | press 120ms hold 2000ms applied 40ms landed -1ms | NOT "
      "CONFIRMED",
      "FRAME #3 2s f/8 ISO 400 | wrote ISO 400=0x190 | press 120ms hold 2000ms applied 40ms landed -1ms | NOT "
      "CONFIRMED",
  };
  EXPECT_EQ(wireTexts(), expected);
  EXPECT_TRUE(rig.controller.pendingFrameEntries().empty());
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
}

TEST(CameraShootControllerEndRun, ShotsAreConfirmedInOrderAsTheBodyCountsThem) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::canon);
  body->count = 10;
  rig.controller.beginRun();
  rig.controller.recordFrameEntry(frame(1, std::nullopt), std::nullopt);  // no count before: any count confirms it
  rig.controller.recordFrameEntry(frame(2, 10), std::nullopt);
  rig.controller.recordFrameEntry(frame(3, 11), std::nullopt);

  // A missing count says nothing about the shots, so even the first one, which any count would
  // confirm, has to stay.
  body->count = std::nullopt;
  rig.controller.flushFrameEntries();
  EXPECT_EQ(rig.controller.pendingFrameEntries().size(), 3u) << "no count, no flush";

  // A queued shot is confirmed once the body's count is above the count before it: 11 > 10
  // releases shot 2, while 11 > 11 is false and keeps shot 3.
  body->count = 11;
  rig.controller.flushFrameEntries();
  ASSERT_EQ(rig.controller.pendingFrameEntries().size(), 1u) << "the shot taken at 11 is not counted yet";
  EXPECT_EQ(rig.controller.pendingFrameEntries().front().shotNumber, 3);

  // The body counts the last one while endRun waits.
  const std::int64_t start = rig.clock.nowMicros();
  body->count = 12;
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  EXPECT_LE((rig.clock.nowMicros() - start) / 1000, 2 * 120) << "endRun stops waiting once the list is empty";
  const std::vector<std::string> texts = wireTexts();
  // The run's opening note is entry 0, so shot i is found at index i.
  ASSERT_EQ(texts.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) {
    // rfind with position 0 matches at the start only, so this is a prefix check; the space after
    // the number keeps #1 from matching #10.
    EXPECT_EQ(texts[i].rfind("FRAME #" + std::to_string(i) + " ", 0), 0u) << texts[i];
    EXPECT_TRUE(texts[i].ends_with("| confirmed")) << texts[i];
  }
}

TEST(CameraShootControllerEndRun, OtherMakesWriteEachShotAtOnceConfirmedByTheCountAfterIt) {
  Rig rig;
  rig.connect(CameraBrand::sony);
  rig.controller.beginRun();
  // The second argument is the count after the shot. 6 is above 5, so shot 1 is confirmed; shot 2
  // has 6 before and after and is not.
  rig.controller.recordFrameEntry(frame(1, 5), 6);
  rig.controller.recordFrameEntry(frame(2, 6), 6);
  // A missing count before has the opposite effect to the Canon queue: there any later count
  // confirms the shot, here the shot is written as not confirmed even though a count of 7 follows.
  rig.controller.recordFrameEntry(frame(3, std::nullopt), 7);
  EXPECT_TRUE(rig.controller.pendingFrameEntries().empty());
  const std::vector<std::string> texts = wireTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1],
            "FRAME #1 2s f/8 ISO 400 | wrote ISO 400=0x190 | press 120ms hold 2000ms applied 40ms landed -1ms | "
            "confirmed");
  EXPECT_TRUE(texts[2].ends_with("| NOT CONFIRMED")) << texts[2];
  EXPECT_TRUE(texts[3].ends_with("| NOT CONFIRMED")) << "without a count before, nothing shows it landed";
}

TEST(CameraShootControllerEndRun, AFailingLastSwitchStillGivesTheLeaseAndTheSonyHoldBack) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::sony);
  body->betweenFramesFails = true;
  rig.controller.holdHostTransfers = true;
  rig.controller.beginRun();
  ASSERT_TRUE(rig.controller.hostTransfersHeld());

  // The refusal reaches the caller, but only after the cleanup checked below. Were the cleanup
  // skipped, the lease would stay taken and the next beginRun would be refused.
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "between-frames refused");
  EXPECT_FALSE(rig.controller.running());
  EXPECT_EQ(rig.controller.runCamera(), nullptr);
  EXPECT_EQ(rig.controller.lease(), nullptr);
  EXPECT_EQ(rig.manager.leaseTable().current(), nullptr);
  EXPECT_EQ(body->resumes, 1);
  EXPECT_FALSE(rig.controller.hostTransfersHeld());
  EXPECT_FALSE(rig.controller.holdHostTransfers);
  // The camera is free for the next run.
  body->betweenFramesFails = false;
  // This run is left active on purpose of the check; the rig's destructor ends it.
  EXPECT_EQ(thrownBy([&] { rig.controller.beginRun(); }), "accepted");
}

TEST(CameraShootControllerMidRun, AChangedCameraRefusesTheRunAndDropsItsWork) {
  Rig rig;
  const auto first = rig.connect(CameraBrand::nikon, "First");
  rig.controller.beginRun();
  const std::int64_t generation = rig.controller.connectionGeneration();
  EXPECT_EQ(thrownBy([&] { rig.controller.guardCameraUnchanged(); }), "accepted");

  // Another body connects: the first one is parked and the run's lease dies with it.
  const auto second = rig.connect(CameraBrand::nikon, "Second");
  EXPECT_NE(rig.controller.connectionGeneration(), generation);
  EXPECT_EQ(thrownBy([&] { rig.controller.guardCameraUnchanged(); }), "camera_changed_during_run");
  // The guard comes before the press and before the firing flag is set, so a refused hold leaves
  // neither a shutter call nor a flag that nobody would clear.
  EXPECT_EQ(rig.finish(rig.controller.holdShutter()), "camera_changed_during_run");
  EXPECT_FALSE(shootControllerFiring());
  EXPECT_TRUE(second->shutterCalls.empty()) << "nothing reached the new body";

  // A read-back asked under the run's lease is refused, not answered by the new body.
  const int reads = second->statusReads;
  // The error differs from the guard's because this path fails on the run's lease, which ended
  // with the first connection.
  EXPECT_EQ(rig.finish(rig.controller.refreshExposureReadback()), "camera_lease_expired");
  EXPECT_EQ(second->statusReads, reads);

  // endRun must still work with a dead lease. It switches the body the run started with, not the
  // manager's current one, so the second body gets nothing from this run.
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  EXPECT_FALSE(rig.controller.running());
  EXPECT_EQ(first->events, std::vector<std::string>{"between on"}) << "the run's own body is switched back";
  EXPECT_EQ(thrownBy([&] { rig.controller.guardCameraUnchanged(); }), "accepted") << "no run, no guard";
}

TEST(CameraShootControllerMidRun, AReadBackOnAnotherCameraThanAskedIsRefused) {
  Rig rig;
  const auto asked = rig.connect(CameraBrand::canon, "Asked");
  RunBody other("Other", CameraBrand::canon);
  // Bodies are compared by identity before anything is read, so the unconnected one is refused
  // with its read counter still at zero. With the same body on both sides exactly one read
  // follows.
  EXPECT_EQ(rig.finish(CameraShootController::confirmReadback(other, asked.get())), "camera_changed_during_read");
  EXPECT_EQ(other.statusReads, 0);
  const int reads = asked->statusReads;
  EXPECT_EQ(rig.finish(CameraShootController::confirmReadback(*asked, asked.get())), "done");
  EXPECT_EQ(asked->statusReads, reads + 1);
}

// A Sony driver over a scripted body whose property read may carry the save
// destination (0xD222).
struct SonyRig : Rig {
  // These members are destroyed before the base destructor disconnects the camera, so the
  // transport lambda below holds its own shared copy of the body.
  std::shared_ptr<testing::SonyScriptedBody> body = std::make_shared<testing::SonyScriptedBody>();
  std::shared_ptr<SonyCameraDriver> driver;

  explicit SonyRig(bool reportsDestination) {
    body->model = "ILCE-7M4";
    testing::SonyPropertyBlob blob;
    blob.numeric(0xD21E, 0x0006, 800).noForm();
    blob.numeric(0xD218, 0x0002, 80).noForm();
    // The one difference between the two kinds of rig; it decides whether a read-back is accepted.
    if (reportsDestination) blob.numeric(0xD222, 0x0004, 0x10).noForm();
    body->properties = blob.bytes();
    driver = std::make_shared<SonyCameraDriver>(
        [transport = body]() -> QCoro::Task<std::shared_ptr<PtpTransport>> {
          std::shared_ptr<PtpTransport> link = transport;
          co_return link;
        },
        false,
        SonyDriverClock{
            [this](std::chrono::milliseconds pause) { return clock.wait(pause); },
            [this] { return std::chrono::steady_clock::time_point(std::chrono::microseconds(clock.nowMicros())); }});
    // finish answers an error as text and it is dropped here, so a failed connect shows only when
    // a test checks isConnected or uses the camera.
    finish(manager.connectWithDriver([held = driver] { return held; }, CameraLink::usb));
  }
};

TEST(CameraShootControllerSony, AReadBackCountsOnlyWhenBothReadCountersMove) {
  for (const bool reportsDestination : {true, false}) {
    SCOPED_TRACE(reportsDestination ? "the read carries the save destination" : "it does not");
    SonyRig rig(reportsDestination);
    ASSERT_TRUE(rig.controller.isConnected());
    // The body connects either way. Without 0xD222 in the read, the read-back is reported as
    // unconfirmed, so stale settings are not taken for fresh ones.
    EXPECT_EQ(rig.finish(rig.controller.refreshExposureReadback()),
              reportsDestination ? "done" : "camera_property_refresh_unconfirmed");
  }
}

TEST(CameraShootControllerSony, ARunHoldsTheDriversHostTransfersWhenAsked) {
  SonyRig rig(true);
  rig.controller.beginRun();
  EXPECT_FALSE(rig.driver->scheduledCapture()) << "not asked";
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");

  // The request has to be set before beginRun and lasts for one run, since endRun clears it along
  // with the hold.
  rig.controller.holdHostTransfers = true;
  rig.controller.beginRun();
  EXPECT_TRUE(rig.driver->scheduledCapture());
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  EXPECT_FALSE(rig.driver->scheduledCapture());
}

TEST(CameraShootControllerStatistics, OverheadSamplesMoveTheAverage) {
  Rig rig;
  struct Step {
    std::int64_t applyMs;
    std::int64_t frameMs;
    double shutterSeconds;
    std::optional<std::int64_t> average;
  };
  // A sample is the write time plus the frame time less the exposure in milliseconds; zero or less
  // is dropped. {200, 2000, 2.0} gives 200 + 2000 − 2000 = 200. Later samples weigh 0.3 against
  // 0.7 for the running average, so the order of the steps matters.
  const Step steps[] = {
      {0, 2000, 2.0, std::nullopt},  // exactly the exposure: no sample
      {0, 1500, 2.0, std::nullopt},  // shorter than the exposure: no sample
      {0, 2500, 2.0, 500},           // the first sample becomes the average
      {0, 1000, 0.0, 650},           // 0.7 × 500 + 0.3 × 1000
      {200, 2000, 2.0, 515},         // the write time counts: 0.7 × 650 + 0.3 × 200
      {0, 1004, 0.0005, 661},        // round(0.5 ms) = 1 ms: 0.7 × 515 + 0.3 × 1003 = 661.4
      {100, 900, 1.0, 661},          // 100 + 900 − 1000 = 0: dropped
  };
  for (const Step& step : steps) {
    rig.controller.lastApplyMs = step.applyMs;
    rig.controller.recordOverheadSample(step.frameMs, step.shutterSeconds);
    EXPECT_EQ(rig.controller.averageOverheadMs(), step.average) << step.frameMs;
    // This holds for dropped samples too: the last step sets 100, adds no sample and still has to
    // leave 0, or the next frame would count that write again.
    EXPECT_EQ(rig.controller.lastApplyMs, 0) << "the write time is consumed";
  }

  // The largest value comes third, so the check fails both for a record that keeps the first value
  // and for one that keeps the last. The confirm times are half as long, which makes their maximum
  // 400.
  for (const std::int64_t ms : {300, 120, 800, 450}) {
    rig.controller.noteFrameDone(ms);
    rig.controller.noteShutterConfirm(ms / 2);
  }
  EXPECT_EQ(rig.controller.slowestFrameDoneMs, 800);
  EXPECT_EQ(rig.controller.slowestShutterConfirmMs, 400);
}

TEST(CameraShootControllerStatistics, ConfirmedFramesCountFromTheFirstReadyFrame) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::sony);
  body->count = 10;
  rig.controller.beginRun();
  // The body already counts 10 here, but without a starting count there is nothing to subtract
  // from.
  EXPECT_EQ(rig.controller.confirmedFrames(), 0) << "before the first frame";
  rig.controller.noteFirstFrameReady();
  body->count = 11;
  // Ignoring the second call keeps the start at 10, so a count of 13 gives 13 − 10 = 3 frames; a
  // start moved to 11 would give 2.
  rig.controller.noteFirstFrameReady();  // once per run
  EXPECT_EQ(rig.controller.runStartCaptureCount(), 10);
  body->count = 13;
  EXPECT_EQ(rig.controller.confirmedFrames(), 3);
  // When the body stops giving a count the answer falls back to 0, not to the last known number.
  body->count = std::nullopt;
  EXPECT_EQ(rig.controller.confirmedFrames(), 0);
}

TEST(CameraShootControllerStatistics, WrittenValuesKeepTheirFirstPlaceAndTheLatestValue) {
  Rig rig;
  rig.controller.noteWrittenValue("ISO 400", 0x190);
  rig.controller.noteWrittenValue("f/8", 0x320);
  rig.controller.noteWrittenValue("2s", 0x140000A);
  // The same label again replaces the value but keeps its place at the front. Values are written
  // as lower-case hex without padding, so 0x140000A reads 0x140000a.
  rig.controller.noteWrittenValue("ISO 400", 0x10000190);
  EXPECT_EQ(rig.controller.writtenValuesText(), "ISO 400=0x10000190 f/8=0x320 2s=0x140000a");
}

TEST(CameraShootControllerCamera, LabelsAndPassThroughsFollowTheCurrentCamera) {
  {
    // The block ends this rig before the next ones start: its destructor clears the firing flag
    // set below, which would otherwise make the later checks for a controller that is not busy
    // fail.
    Rig rig;
    EXPECT_EQ(rig.controller.linkLabel(), "—");
    EXPECT_EQ(rig.controller.modelLabel(), "—");
    EXPECT_FALSE(rig.controller.isConnected());
    EXPECT_EQ(rig.controller.cameraBrand(), std::nullopt);
    EXPECT_FALSE(rig.controller.isCanon());
    EXPECT_EQ(rig.controller.acceptingCommands(), std::nullopt);
    EXPECT_EQ(rig.controller.batteryLevel(), std::nullopt);
    EXPECT_FALSE(rig.controller.hasLiveView());
    EXPECT_FALSE(rig.controller.isBusy());
    setShootControllerFiring(true);
    EXPECT_TRUE(rig.controller.isBusy()) << "a shot on the shutter";
  }
  const struct {
    CameraLink link;
    const char* label;
  } links[] = {{CameraLink::usb, "USB"}, {CameraLink::wifi, "Wi-Fi"}, {CameraLink::ble, "Bluetooth"}};
  for (const auto& c : links) {
    Rig rig;
    const auto body = rig.connect(CameraBrand::canon, "Canon EOS R6", c.link);
    EXPECT_EQ(rig.controller.linkLabel(), c.label);
    EXPECT_EQ(rig.controller.modelLabel(), "Canon EOS R6");
    EXPECT_TRUE(rig.controller.isCanon());
    EXPECT_EQ(rig.controller.cameraKey(), rig.manager.cameraSessionKey());
    EXPECT_EQ(rig.controller.connectionGeneration(), rig.manager.connectionGeneration());
    body->accepting = false;
    // An answer of false is not the same as none: none means there is no camera to ask, and that
    // alone does not make the controller busy.
    EXPECT_EQ(rig.controller.acceptingCommands(), false);
    EXPECT_TRUE(rig.controller.isBusy()) << "a body refusing commands";
    body->accepting = true;
    EXPECT_FALSE(rig.controller.isBusy());
    body->publish(CameraStatus{.batteryLevel = 75, .movieRecording = true});
    EXPECT_EQ(rig.controller.batteryLevel(), 75);
    EXPECT_EQ(rig.controller.batteryPercent(), 75);
    EXPECT_TRUE(rig.controller.movieRecording());
  }
  Rig unnamed;
  // An empty name is shown as the same dash as a missing camera, although the body is connected.
  unnamed.connect(CameraBrand::fuji, "");
  EXPECT_EQ(unnamed.controller.modelLabel(), "—");
}

TEST(CameraShootControllerCamera, BracketLockByDriveModeAndOwnBracket) {
  // The bracket is locked when the drive mode is a bracket and cannot be changed, or when the
  // body's own bracket is not writable. What counts as a bracket drive depends on the make: 0x8337
  // locks a Sony body but not a Canon one, and the Nikon value comes to 0x40700. An unknown drive
  // mode locks nothing.
  const struct {
    const char* what;
    CameraBrand brand;
    std::optional<std::int64_t> drive;
    bool driveSettable;
    std::optional<bool> bracketWritable;
    bool locked;
  } cases[] = {
      {"Sony bracket drive that cannot be changed", CameraBrand::sony, 0x8337, false, std::nullopt, true},
      {"Sony bracket drive that can be changed", CameraBrand::sony, 0x8337, true, std::nullopt, false},
      {"Sony single drive that cannot be changed", CameraBrand::sony, 1, false, std::nullopt, false},
      {"drive mode unknown", CameraBrand::sony, std::nullopt, false, std::nullopt, false},
      {"Nikon bracket drive that cannot be changed", CameraBrand::nikon, (2 << 17) | (3 << 9) | 0x100, false,
       std::nullopt, true},
      {"Canon drive values are never brackets", CameraBrand::canon, 0x8337, false, true, false},
      {"own bracket not writable", CameraBrand::canon, 0, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const auto body = rig.connect(c.brand);
    body->drive = c.drive;
    body->driveSettable = c.driveSettable;
    body->bracketWritable = c.bracketWritable;
    EXPECT_EQ(rig.controller.cameraBracketLocked(), c.locked);
    // Both names must give the same answer in every case.
    EXPECT_EQ(rig.controller.bracketDriveLocked(), c.locked);
  }
  Rig none;
  EXPECT_FALSE(none.controller.cameraBracketLocked());
}

TEST(CameraShootControllerOperations, TestFireHalfPressesPressesHoldsReleasesAndLetsGo) {
  Rig rig;
  const auto body = rig.connect(CameraBrand::nikon);
  rig.controller.beginRun();
  const std::int64_t start = rig.clock.nowMicros();
  EXPECT_EQ(rig.finish(rig.controller.primeAndTestFire()), "done");
  EXPECT_EQ(body->events, (std::vector<std::string>{"half press", "press", "release", "half release"}));
  // The shutter has to be held for some time between press and release; on the manual clock that
  // shows as at least 100 ms.
  EXPECT_GE((rig.clock.nowMicros() - start) / 1000, 100);

  LogCapture log;
  body->events.clear();
  body->pressFails = true;
  EXPECT_EQ(rig.finish(rig.controller.primeAndTestFire()), "done") << "a failed test shot is not fatal";
  // Only the last event is checked: whatever happens after the failed press, the half press must
  // not be left on.
  EXPECT_EQ(body->events.back(), "half release") << "the half press is let go of";
  EXPECT_TRUE(log.contains("ridizu[shoot]: primeAndTestFire failed (non-fatal): press refused"));

  // warmUp follows the same rule as the test shot: a body that does not answer is logged, and the
  // caller still gets a normal end.
  body->answering = false;
  EXPECT_EQ(rig.finish(rig.controller.warmUp()), "done");
  EXPECT_TRUE(log.contains("ridizu[shoot]: warmUp failed (non-fatal): no answer from Body"));
}

TEST(CameraShootControllerOperations, HoldAndReleaseKeepTheFiringFlagAndTheReleaseTime) {
  Rig rig;
  EXPECT_EQ(rig.finish(rig.controller.holdShutter()), "camera not connected");
  EXPECT_FALSE(shootControllerFiring());

  const auto body = rig.connect(CameraBrand::nikon);
  rig.controller.beginRun();
  EXPECT_EQ(rig.finish(rig.controller.holdShutter()), "done");
  EXPECT_TRUE(shootControllerFiring());
  EXPECT_TRUE(rig.manager.shutterHeld());

  // Without the run's lease nobody else releases it.
  EXPECT_EQ(rig.finish(rig.manager.holdShutter(false, nullptr)), "camera_lease_unavailable");

  body->releaseFails = true;
  rig.clock.advance(5s);
  // finish starts the task before its first clock step, so the release time can be compared
  // exactly.
  const std::int64_t releasedAt = rig.clock.nowMicros();
  EXPECT_EQ(rig.finish(rig.controller.releaseShutter()), "release refused");
  // The time is kept although the body refused the release, so later timing still has a point to
  // count from.
  EXPECT_EQ(rig.controller.lastReleaseAt, releasedAt);
  EXPECT_FALSE(shootControllerFiring()) << "cleared also when the release failed";
  EXPECT_EQ(body->shutterCalls, (std::vector<bool>{true, false}));
}

TEST(CameraShootControllerOperations, MoviesAndReadBackGoThroughTheRunsLease) {
  Rig rig;
  EXPECT_EQ(rig.finish(rig.controller.refreshExposureReadback()), "camera not connected");
  // Unlike the read-back above, which fails without a camera, starting a movie then simply does
  // nothing.
  EXPECT_EQ(rig.finish(rig.controller.startMovie()), "done") << "nothing to do without a camera";

  const auto body = rig.connect(CameraBrand::canon);
  rig.controller.beginRun();
  EXPECT_EQ(rig.finish(rig.controller.startMovie()), "done");
  EXPECT_EQ(rig.finish(rig.controller.stopMovie()), "done");
  EXPECT_EQ(body->movieWrites, (std::vector<bool>{true, false}));

  const int reads = body->statusReads;
  EXPECT_EQ(rig.finish(rig.controller.refreshExposureReadback()), "done");
  EXPECT_EQ(body->statusReads, reads + 1);

  // Another owner's lease shuts the run's commands out.
  EXPECT_EQ(rig.finish(rig.controller.endRun()), "done");
  // The run has to end first, because the camera has one lease at a time. The controller then has
  // no lease of its own, and its movie command is refused while this one is held.
  const auto other = rig.manager.acquireCaptureLease(rig.manager.driver(), "auto_exposure_write");
  EXPECT_EQ(rig.finish(rig.controller.startMovie()), "camera_lease_unavailable");
  CameraLeaseTable::releaseCameraLease(other);
}

TEST(CameraShootControllerOperations, LiveViewIsOneHoldOnTheSharedLiveView) {
  Rig rig;
  EXPECT_EQ(runTask(rig.controller.openLiveView()), nullptr) << "no camera";
  const auto body = rig.connect(CameraBrand::sony);
  // A camera without live view gives the same null feed as no camera, and the counter below shows
  // that no start was tried.
  EXPECT_EQ(runTask(rig.controller.openLiveView()), nullptr) << "a camera without live view";
  EXPECT_EQ(body->liveViewStarts, 0);

  body->offersLiveView = true;
  ASSERT_TRUE(rig.controller.hasLiveView());
  std::unique_ptr<LiveFrameFeed> feed = runTask(rig.controller.openLiveView());
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(body->liveViewStarts, 1);
  EXPECT_EQ(SharedLiveView::instance().holders(*body), 1);
  feed->release();
  // The stop is a coroutine of its own that may finish after release returns, so the event loop
  // has to run until it is seen.
  orvane::testing::runLoopUntil([&] { return body->liveViewStops == 1; });
  EXPECT_EQ(body->liveViewStops, 1);
  EXPECT_EQ(SharedLiveView::instance().holders(*body), 0);

  EXPECT_EQ(rig.finish(rig.controller.disconnect()), "done");
  EXPECT_FALSE(rig.controller.isConnected());
  EXPECT_FALSE(rig.controller.hasLiveView());
}

TEST(CameraShootControllerOperations, LiveViewThatStartsAfterTheCameraChangedIsGivenBack) {
  Rig rig;
  const auto first = rig.connect(CameraBrand::sony, "First");
  first->offersLiveView = true;
  first->liveViewStartGate.emplace();
  std::optional<bool> opened;
  // The controller and the result come in as parameters, not captures, because a lambda's captures
  // are gone once the temporary lambda is, while the coroutine is still waiting.
  platform::runDetached([](CameraShootController& controller, std::optional<bool>& opened) -> QCoro::Task<> {
    opened = co_await controller.openLiveView() != nullptr;
  }(rig.controller, opened));
  // The start has been counted and now waits at the gate, so the second connect falls in the
  // middle of openLiveView.
  ASSERT_EQ(first->liveViewStarts, 1);

  // Another camera takes the connection while the first one's start runs.
  const auto second = rig.connect(CameraBrand::nikon, "Second");
  second->offersLiveView = true;
  first->liveViewStartGate->complete();
  // Both conditions are awaited, since the null result and the stop of the first body can arrive
  // at different times.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return opened.has_value() && first->liveViewStops == 1; }));
  EXPECT_EQ(opened, false);
  EXPECT_EQ(first->liveViewStops, 1);
  // The hold was taken for a camera that is no longer current. If it were kept, the first body
  // would go on running live view with nobody to stop it.
  EXPECT_EQ(SharedLiveView::instance().holders(*first), 0);
  EXPECT_EQ(second->liveViewStarts, 0);
}

}  // namespace
}  // namespace orvane::camera
