/*
 * Drives fire() of the shoot controller against a scripted camera body and checks what the body,
 * the controller's counters and the logs hold afterwards. A test builds a ShootingRig, starts a
 * run for a brand, sets how the body will behave, and passes the fire() task to rig.finish, which
 * gives "done" or the text of the failure. Waits are measured on the rig's clock, so expected
 * times are exact multiples of the controller's polling steps. What one frame teaches the
 * controller, such as the slowest times seen and whether the drive may be written, carries over to
 * the next frame on the same rig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/ptp/core/ptp_wire_log.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/shooting_body.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using testing::frameOf;
using testing::ShootingBody;
using testing::ShootingRig;

// Sony packs the shutter time as numerator << 16 | denominator.
constexpr std::int64_t sonyShutter(std::int64_t numerator, std::int64_t denominator) {
  // The shift binds tighter than the OR, and the denominator must fit in 16 bits or it would spill
  // into the numerator. So 1/250 is 0x100fa and 1/100 is 0x10064, the forms the expected log lines
  // use.
  return numerator << 16 | denominator;
}

// Picks the FRAME entries out of the wire log in the order they were written. The log is reached
// through a shared instance, so the exact counts expected below hold only if a case starts with no
// FRAME entries in it.
std::vector<std::string> frameLines() {
  std::vector<std::string> lines;
  for (const std::string& entry : PtpWireLog::instance().entries()) {
    if (entry.find("FRAME") != std::string::npos) lines.push_back(entry);
  }
  return lines;
}

// The hold is the larger of the frame time and 150 ms: 0.001 s is held for 150 ms, while 0.151 s
// is already above the floor and is held for 151 ms.
TEST(CameraFrameFire, HoldsTheShutterForTheFrameButNeverUnder150Ms) {
  const struct {
    double seconds;
    std::int64_t heldMs;
  } cases[] = {{0.001, 150}, {0.15, 150}, {0.151, 151}, {0.2, 200}, {2.0, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::nikon);
    std::vector<std::string> calls;
    // Each callback notes how many presses or releases the body has recorded at that moment.
    // "shutter 1" therefore proves the press came before the first callback, and "end 1" that the
    // release came before the second.
    EXPECT_EQ(rig.finish(rig.controller.fire(
                  frameOf(c.seconds), [&] { calls.push_back("shutter " + std::to_string(body->pressedAt.size())); },
                  [&] { calls.push_back("end " + std::to_string(body->releasedAt.size())); })),
              "done");
    // Must stop the test on failure, because the next check reads the first press.
    ASSERT_EQ(body->pressedAt.size(), 1u);
    EXPECT_EQ(body->heldMs(0), c.heldMs);
    EXPECT_EQ(calls, (std::vector<std::string>{"shutter 1", "end 1"})) << "each callback once, after its step";
    EXPECT_EQ(body->events, (std::vector<std::string>{"between off", "press", "release"}));
    EXPECT_EQ(rig.controller.framesFired, 1);
    EXPECT_EQ(rig.controller.lastReleaseAt, body->releasedAt.back());
    // The firing flag is a free function and not part of the rig, so a frame that left it set
    // would still show after this rig is gone.
    EXPECT_FALSE(shootControllerFiring());
  }
}

TEST(CameraFrameFire, ReadinessIsPolledOnlyWhenTheBodyReportsIt) {
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::nikon);
  // No readiness flag and no shutter to confirm: the frame goes out without a read.
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_EQ(body->statusReads, 0);

  // A body busy for 900 ms after each release is asked until it is ready.
  body->busyAfterRelease = 900ms;
  // The busy time counts from the previous release, so this second frame is the one that has to
  // wait.
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_GT(body->statusReads, 0);
  EXPECT_GT(rig.controller.lastReadyWaitMs, 0);
  // Body timestamps are in microseconds, hence the division to get milliseconds. The press may
  // come late by at most one polling pause, the time between two looks at the body.
  const std::int64_t sinceRelease = (body->pressedAt.back() - body->releasedAt.front()) / 1000;
  EXPECT_GE(sinceRelease, 900);
  EXPECT_LE(sinceRelease, 900 + CameraShootController::kReadyPause.count());
  EXPECT_FALSE(log.contains("body never reported ready"));

  // One that never gets ready is pressed after five seconds all the same.
  body->busyAfterRelease = 1h;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_GE(rig.controller.lastReadyWaitMs, 5000);
  EXPECT_TRUE(log.contains("ridizu[shoot]: body never reported ready in 5000 ms — pressing anyway"));
  // Three frames, three presses: the timeout delays the third but does not drop it.
  EXPECT_EQ(body->pressedAt.size(), 3u);
}

TEST(CameraFrameFire, TheSettlePauseAfterAReleaseIs350Ms) {
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::nikon);
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  // 350'000 microseconds are 350 ms. It is a lower bound, measured from the first release to the
  // second press, and applies even though this body is never set busy.
  EXPECT_GE(body->pressedAt[1] - body->releasedAt[0], 350'000);
}

// Codes are compared by the time they stand for, not only by their bits: 4/1000 and 1/250 are both
// 0.004 s and match. 10000/10009 is about 0.9991 of a second, inside the tolerance of 0.1 %, and
// 10000/10011 is about 0.9989, outside it. A missing or undecodable code on either side counts as
// no match.
TEST(CameraFrameFire, ShutterMatchesTheWantedCodeOrATimeWithinATenthOfAPercent) {
  const struct {
    const char* what;
    std::optional<std::int64_t> shown;
    std::int64_t wanted;
    bool matches;
  } cases[] = {
      {"the same code", sonyShutter(1, 250), sonyShutter(1, 250), true},
      {"4/1000 for 1/250", sonyShutter(4, 1000), sonyShutter(1, 250), true},
      {"0.09 % off", sonyShutter(10000, 10009), sonyShutter(1, 1), true},
      {"0.11 % off", sonyShutter(10000, 10011), sonyShutter(1, 1), false},
      {"0.09 % over", sonyShutter(10009, 10000), sonyShutter(1, 1), true},
      {"0.11 % over", sonyShutter(10011, 10000), sonyShutter(1, 1), false},
      {"1/250 read for 1/240", sonyShutter(1, 250), sonyShutter(1, 240), false},
      {"no shutter shown", std::nullopt, sonyShutter(1, 250), false},
      {"the shown code decodes to nothing", 0xFFFFFFFF, sonyShutter(1, 250), false},
      {"the wanted code decodes to nothing", sonyShutter(1, 250), 0x000000FA, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShootingRig rig;
    const auto body = rig.connect(CameraBrand::sony);
    // The shown shutter reaches the controller through a published status, so it has to be
    // published before the comparison.
    body->publish(body->withShutter(c.shown));
    EXPECT_EQ(rig.controller.shutterMatches(*body, c.wanted), c.matches);
  }
}

// The body is looked at every 40 ms. A value that appears on the third read is confirmed at 120
// ms. One that has not appeared by 400 ms is written once more, and if that fails too the frame is
// pressed at the shutter the body still shows.
TEST(CameraFrameFire, TheWrittenShutterIsAwaitedAndWrittenAgainOnce) {
  constexpr std::int64_t kShown = sonyShutter(1, 100);
  constexpr std::int64_t kWanted = sonyShutter(1, 250);
  const struct {
    const char* what;
    std::int64_t shown;
    std::optional<int> showsAfterReads;  // of a pending value or of the rewrite
    bool pendingBeforeFire;
    std::vector<std::int64_t> rewrites;
    bool stillReads;
    bool willNotTake;
    std::int64_t confirmMs;
  } cases[] = {
      {"already shown", kWanted, 0, false, {}, false, false, 0},
      {"shown after three reads", kShown, 3, true, {}, false, false, 120},
      {"shown only once written again", kShown, 0, false, {kWanted}, true, false, 400},
      {"never shown", kShown, std::nullopt, false, {kWanted}, true, true, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    body->publish(body->withShutter(c.shown));
    body->shutterShowsAfterReads = c.showsAfterReads;
    // Stands for a write made before fire(): the value is on its way and appears after the set
    // number of reads, so no rewrite is expected.
    if (c.pendingBeforeFire) body->pendingShutter = kWanted;
    // Without a wanted shutter there would be nothing to confirm and the wait under test would be
    // skipped.
    rig.controller.lastWantedShutter = kWanted;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.004))), "done");
    EXPECT_EQ(body->shutterWrites, c.rewrites);
    EXPECT_EQ(log.contains("ridizu[shoot]: body still reads shutter 0x10064 after 400ms, wanted 0x100fa — writing it "
                           "again"),
              c.stillReads);
    EXPECT_EQ(log.contains("ridizu[shoot]: body will not take shutter 0x100fa — pressing at 0x10064"), c.willNotTake);
    EXPECT_EQ(body->pressedAt.size(), 1u) << "the frame is taken in every case";
    ASSERT_EQ(frameLines().size(), 1u);
    EXPECT_NE(frameLines()[0].find("applied " + std::to_string(c.confirmMs) + "ms"), std::string::npos)
        << frameLines()[0];
    // Only a confirmed shutter counts as a timing sample. In the last case the entry says 400 ms,
    // yet the slowest time stays 0, so a refusal does not lengthen later waits.
    EXPECT_EQ(rig.controller.slowestShutterConfirmMs, c.willNotTake ? 0 : c.confirmMs);
  }
}

// The limit is three times the slowest confirmation, kept between 400 and 2000 ms. 133 gives 399
// and is raised to 400, 134 gives 402, 666 gives 1998, and 667 gives 2001 and is cut to 2000.
TEST(CameraFrameFire, TheConfirmationLimitFollowsTheSlowestConfirmation) {
  const struct {
    std::int64_t slowest;
    std::string limit;
  } cases[] = {{0, "400"}, {133, "400"}, {134, "402"}, {500, "1500"}, {666, "1998"}, {667, "2000"}, {5000, "2000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slowest);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    body->publish(body->withShutter(sonyShutter(1, 100)));
    // The value never appears, so the wait runs to its limit and the log line reveals where that
    // was.
    body->shutterShowsAfterReads = std::nullopt;
    rig.controller.lastWantedShutter = sonyShutter(1, 250);
    rig.controller.slowestShutterConfirmMs = c.slowest;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.004))), "done");
    // Looks every 40 ms: the first look at or past the limit ends the wait.
    const std::int64_t limit = std::stoll(c.limit);
    // Rounds the limit up to the next 40 ms look: 402 becomes 440, 1500 becomes 1520, and 400
    // stays as it is.
    const std::string after = std::to_string((limit + 39) / 40 * 40);
    EXPECT_TRUE(log.contains("after " + after + "ms, wanted")) << c.limit;
  }
}

// With no sample yet the limit is 4000 ms. After that it is four times the slowest frame, kept
// between 1500 and 8000: 300 gives 1200 and is raised to 1500, 1999 gives 7996, and 2500 gives
// 10000 and is cut to 8000.
TEST(CameraFrameFire, TheFramesEndIsAwaitedWithinALimitSetByTheSlowestFrame) {
  const struct {
    std::int64_t slowest;
    std::int64_t limit;
  } cases[] = {{0, 4000}, {300, 1500}, {500, 2000}, {1999, 7996}, {2000, 8000}, {2500, 8000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slowest);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::nikon);
    body->shotsPerPress = 0;  // the count never moves
    rig.controller.slowestFrameDoneMs = c.slowest;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
    // Looks come every 120 ms here, so the wait ends on a multiple of that: a limit of 4000 is
    // noticed at 4080, and 1500 at 1560.
    const std::int64_t waited = (c.limit + 119) / 120 * 120;
    EXPECT_TRUE(log.contains("ridizu[shoot]: frame not reported done in " + std::to_string(waited) + " ms of " +
                             std::to_string(c.limit) + " (count 100 was 100, sawBusy=false, slowest " +
                             std::to_string(c.slowest) + "ms)"));
    EXPECT_EQ(rig.controller.slowestFrameDoneMs, c.slowest) << "a frame not seen done is not a sample";
  }
}

TEST(CameraFrameFire, AFrameIsDoneWhenTheCountRisesOrTheBodyIsReadyAfterBusy) {
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::nikon);
  body->landsAfter = 850ms;  // 700 ms after the release of a 150 ms hold
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  // The count rises 700 ms after the release, between the looks at 600 and 720, so the measured
  // time is the later look.
  EXPECT_EQ(rig.controller.slowestFrameDoneMs, 720) << "the first look after the count rose";
  EXPECT_EQ(body->statusReads, 0) << "a body that sends its events is not asked";
  ASSERT_EQ(frameLines().size(), 1u);
  EXPECT_NE(frameLines()[0].find("landed 720ms | confirmed"), std::string::npos) << frameLines()[0];
  EXPECT_EQ(rig.controller.confirmedFrames(), 1);

  // Without a count, busy then ready ends the frame.
  body->count.reset();
  body->busyAfterRelease = 500ms;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  // The 500 ms busy spell is noticed at the 600 ms look. That is below 720, so the slowest time
  // does not move.
  EXPECT_EQ(rig.controller.slowestFrameDoneMs, 720);
  EXPECT_NE(frameLines().back().find("landed 600ms | NOT CONFIRMED"), std::string::npos) << frameLines().back();
  // With the count gone the tally reads 0 of 2, although the first frame had been confirmed while
  // the count was there.
  EXPECT_TRUE(log.contains("confirmed=0/2"));
}

// fire() returns at the release, so the frame's log entry is held back until the body's count is
// seen to rise. A later frame writes it out.
TEST(CameraFrameFire, ACanonFrameIsNotWaitedForAndItsEntryWaitsForTheCount) {
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::canon);
  body->landsAfter = 3000ms;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_EQ(body->count, 100) << "released before the body counted";
  ASSERT_EQ(rig.controller.pendingFrameEntries().size(), 1u);
  // A landing time of -1 marks an entry whose frame has not been seen to land.
  EXPECT_EQ(rig.controller.pendingFrameEntries().front().landedMs, -1);
  EXPECT_TRUE(frameLines().empty());

  rig.clock.advance(3s);
  EXPECT_EQ(body->count, 101);
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  ASSERT_EQ(frameLines().size(), 1u) << "the next frame writes the counted one";
  EXPECT_NE(frameLines()[0].find("#1 0.01s f/8.0 ISO 400"), std::string::npos) << frameLines()[0];
  EXPECT_NE(frameLines()[0].find("confirmed"), std::string::npos);
  // The entry left is that of the second frame, which now waits in its turn.
  EXPECT_EQ(rig.controller.pendingFrameEntries().size(), 1u);
}

// A bracket drive is moved to single before the press on Sony and Nikon. Nothing is written when
// the drive is already single, when drive writes have been stopped, or on Canon, even with the
// number that triggers a write on Sony.
TEST(CameraFrameFire, ABracketDriveIsLeftForSingleUnlessDriveWritesStopped) {
  const struct {
    const char* what;
    CameraBrand brand;
    std::int64_t drive;
    bool writable;
    std::vector<std::int64_t> written;
  } cases[] = {
      {"Sony continuous bracket", CameraBrand::sony, 0x48337, true, {1}},
      {"Sony single", CameraBrand::sony, 1, true, {}},
      {"Sony bracket, drive writes stopped", CameraBrand::sony, 0x48337, false, {}},
      {"Nikon bracket", CameraBrand::nikon, (2 << 17) | (3 << 9) | 0x100 | 6, true, {0x20000}},
      {"Canon drive", CameraBrand::canon, 0x48337, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShootingRig rig;
    const auto body = rig.startRun(c.brand);
    body->drive = c.drive;
    rig.controller.driveWritable = c.writable;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
    EXPECT_EQ(body->driveValuesWritten, c.written);
    // Guards front(), which is undefined on an empty vector. The drive write must be the very
    // first event, ahead of "between off" and the press.
    if (!c.written.empty()) {
      EXPECT_EQ(rig.controller.driveSetByRun, c.written.front());
      EXPECT_EQ(body->events.front(), "drive " + std::to_string(c.written.front())) << "before the frame";
    }
  }
}

// More than one frame from a single press is taken as a sign that the drive is not under control,
// and from then on the run leaves it alone.
TEST(CameraFrameFire, TwoFramesFromOnePressStopDriveWrites) {
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::sony);
  body->shotsPerPress = 2;
  body->frameGap = 0ms;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  // Gives the second frame's count time to arrive before the log and the flag are checked.
  rig.clock.advance(1s);
  EXPECT_TRUE(log.contains(
      "ridizu[shoot]: 2 frames from one press — the drive mode is not writable; set the camera to single drive"));
  EXPECT_FALSE(rig.controller.driveWritable);

  body->shotsPerPress = 1;
  // This value would be changed to single if drive writes were still allowed, so the empty list
  // below shows that the flag is obeyed.
  body->drive = 0x48337;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
  EXPECT_TRUE(body->driveValuesWritten.empty()) << "the next frame leaves the drive alone";
}

// A refused write fails openly, while an ignored one shows only when the drive is read back and
// still has the old value. Both stop further drive writes and leave driveSetByRun empty, since the
// run changed nothing.
TEST(CameraFrameFire, ADriveMoveTheBodyRefusesOrIgnoresStopsDriveWrites) {
  const struct {
    ShootingBody::DriveWrites writes;
    const char* line;
  } cases[] = {
      {ShootingBody::DriveWrites::refused, "ridizu[drive]: could not move to 0x1 — drive refused"},
      {ShootingBody::DriveWrites::ignored,
       "ridizu[drive]: asked for 0x1, camera still reports 0x48337 — the drive mode cannot be set from here; set the "
       "bracket on the camera to match the guide, or it will shoot its own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    body->drive = 0x48337;
    body->driveWrites = c.writes;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "done");
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_FALSE(rig.controller.driveWritable);
    EXPECT_EQ(rig.controller.driveSetByRun, std::nullopt);
    EXPECT_EQ(body->pressedAt.size(), 1u) << "the frame is shot all the same";
  }
}

// The body reports ISO 400 while the frame asks for ISO 800, so the step line can be seen to carry
// both sides separately. The entry lists noted values in the order they were noted.
TEST(CameraFrameFire, TheFrameEntryAndStepLinesCarryWhatWasWritten) {
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::sony);
  body->status.shutter = sonyShutter(1, 250);
  body->status.aperture = 800;
  body->status.iso = 400;
  body->publish(body->status);
  rig.controller.noteWrittenValue("ISO 400", 0x190);
  rig.controller.noteWrittenValue("ISO 800", 0x320);
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.004, 8.0, 800))), "done");
  EXPECT_TRUE(
      log.contains("ridizu[shoot]: body says shutter=0x100fa (0.004s) aperture=0x320 iso=0x190 | asked 0.004s "
                   "f/8.0 ISO 800"));
  ASSERT_EQ(frameLines().size(), 1u);
  // Press and hold differ because a 4 ms frame is still pressed for the 150 ms minimum.
  EXPECT_NE(frameLines()[0].find("#1 0.004s f/8.0 ISO 800 | wrote ISO 400=0x190 ISO 800=0x320 | press 150ms hold 4ms"),
            std::string::npos)
      << frameLines()[0];
  EXPECT_TRUE(log.contains("ms exposure=4ms landed=240ms total="));
  EXPECT_TRUE(log.contains("confirmed=1/1"));
}

TEST(CameraFrameFire, RefusesWithoutACameraOrWhenTheCameraChanged) {
  {
    ShootingRig rig;
    EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "camera not connected");
  }
  // The run belongs to the first body, and connecting another one before firing must stop the
  // frame before either shutter is touched.
  ShootingRig rig;
  const auto first = rig.startRun(CameraBrand::nikon);
  const auto second = rig.connect(CameraBrand::nikon);
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "camera_changed_during_run");
  EXPECT_TRUE(first->shutterCalls.empty());
  EXPECT_TRUE(second->shutterCalls.empty());
  EXPECT_FALSE(shootControllerFiring());
}

// The flag has to be cleared on both failure paths: when the press itself fails, and when the
// release fails after a press that worked.
TEST(CameraFrameFire, AFailedPressEndsTheFrameAndClearsTheFiringFlag) {
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::nikon);
  body->pressFails = true;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "press refused");
  EXPECT_FALSE(shootControllerFiring());
  body->pressFails = false;
  body->releaseFails = true;
  EXPECT_EQ(rig.finish(rig.controller.fire(frameOf(0.01))), "release refused");
  EXPECT_FALSE(shootControllerFiring());
}

}  // namespace
}  // namespace orvane::camera
