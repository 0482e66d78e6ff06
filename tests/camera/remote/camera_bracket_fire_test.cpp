/*
 * Checks when a bracket group is shot by the camera's own bracket and when the controller leaves
 * it to be dialled frame by frame. A scripted ShootingBody stands in for the camera: tests set its
 * drive, step, shot count and failures, fire one group through shootBracket, then read the body's
 * recorded events, the log and the controller's flags. Two flags carry over from one group to the
 * next within a run: driveWritable, whether the drive may still be changed, and
 * cameraBracketAllowed, whether the body's bracket may still be tried. Tables therefore build a
 * new rig for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/shooting_body.h"
#include "support/log_capture.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::LogCapture;
using testing::BracketShotsSetting;
using testing::frameOf;
using testing::ShootingBody;
using testing::ShootingRig;

// Sony: continuous bracket (4) in the upper half, bits 12-15 kept, the shot
// count in bits 8-11 and the step code below.
constexpr std::int64_t kSony3x03 = 0x48337;
// Retuning kSony3x03 gives this value: the 4 in the upper half and the 8 in bits 12-15 carry over,
// the shot count goes from 3 to 5 and the step code from 0x37 to 0x11.
constexpr std::int64_t kSony5x10 = 0x48511;

// What one group came to. An empty taken with the outcome "done" means the body's bracket was not
// used and the frames are left to be dialled; any other outcome means the task failed.
struct Shot {
  std::optional<int> taken;
  std::string outcome;
};

// Fires one group around 1/125 s and waits for its end. The press callback may run at any point
// until finishWith returns, so a counter passed in must live that long; null means presses are not
// counted.
Shot shootBracket(ShootingRig& rig, int count, double stepEv, int* presses = nullptr) {
  auto [taken, outcome] = rig.finishWith(rig.controller.fireBracket(
      frameOf(0.008), count,
      [presses] {
        if (presses) ++*presses;
      },
      stepEv));
  // Flattens the two optionals, so a failed task and a declined bracket both give an empty taken.
  // Only the outcome tells them apart.
  return {taken.value_or(std::nullopt), outcome};
}

TEST(CameraBracketFire, ASonyBracketIsRetunedOnceAndShotOnOnePress) {
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::sony);
  // Already a continuous bracket, but of 3 shots at 0.3 EV. That is what lets the controller
  // retune it; from single drive it would decline.
  body->drive = kSony3x03;
  body->shotsPerPress = 5;
  int presses = 0;
  const Shot first = shootBracket(rig, 5, 1.0, &presses);
  EXPECT_EQ(first.outcome, "done");
  EXPECT_EQ(first.taken, 5);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(body->driveValuesWritten, std::vector<std::int64_t>{kSony5x10});
  EXPECT_EQ(rig.controller.driveSetByRun, kSony5x10);
  // Estimate 62 ms (1/125 s around the centre); the fifth frame counts 700 ms after the press, seen at the
  // third look; the budget is 5 × 250 ms past the estimate.
  EXPECT_TRUE(log.contains("ridizu[bracket]: 5 frames in 962ms (estimate was 1374ms)"));
  // The 62 ms is 2 + 4 + 8 + 16 + 32, the five exposures one stop apart. Looks at the count follow
  // 300 ms apart, at 362, 662 and 962 ms, so a frame counted at 700 ms is first seen at 962. The
  // logged 1374 is 62 + 1312, and 1312 is 62 + 5 × 250.
  EXPECT_TRUE(log.contains("ridizu[bracket]: 5/5 frames at 1.0EV"));
  // The drive must be written before the press, or the body would shoot the bracket it was on
  // before.
  EXPECT_EQ(body->events, (std::vector<std::string>{"drive " + std::to_string(kSony5x10), "press", "release"}));
  EXPECT_EQ(rig.controller.lastReleaseAt, body->releasedAt.back());

  const Shot second = shootBracket(rig, 5, 1.0);
  EXPECT_EQ(second.taken, 5);
  EXPECT_EQ(body->driveValuesWritten.size(), 1u) << "the same bracket is not written again";
  EXPECT_TRUE(rig.controller.cameraBracketAllowed);
}

TEST(CameraBracketFire, DeclinesWhatTheBodysBracketCannotStandFor) {
  // Each row breaks one condition for using the body's bracket. The log line repeats the drive as
  // read: 0x40312 gives a shot count of 3 but no known step, so it "reads as 3" without an EV
  // value, and a missing drive is printed as null.
  const struct {
    const char* what;
    std::optional<std::int64_t> drive;
    bool driveWritable;
    bool counts;
    int count;
    double step;
    std::string line;
  } cases[] = {
      {"a step in no row", kSony3x03, true, true, 5, 0.4,
       "ridizu[bracket]: dialling frames — the camera is not on a continuous bracket this can drive (drive=0x48337, "
       "reads as 3 × 0.3 EV), wanted 5 × 0.4 EV"},
      {"single drive", 1, true, true, 5, 1.0,
       "ridizu[bracket]: dialling frames — the camera is not on a continuous bracket this can drive (drive=0x1), "
       "wanted 5 × 1.0 EV"},
      {"no drive mode", std::nullopt, true, true, 3, 1.0,
       "ridizu[bracket]: dialling frames — the camera is not on a continuous bracket this can drive (drive=null), "
       "wanted 3 × 1.0 EV"},
      {"a bracket of an unknown step", 0x40312, true, true, 4, 1.0,
       "ridizu[bracket]: dialling frames — the camera is not on a continuous bracket this can drive (drive=0x40312, "
       "reads as 3), wanted 4 × 1.0 EV"},
      {"drive writes stopped", kSony3x03, false, true, 5, 1.0,
       "ridizu[bracket]: dialling frames — the camera is on 0x48337 and will not be moved to 0x48511 (5 × 1.0 EV). "
       "Set the body's bracket to match and it will be used as-is."},
      {"no capture count", kSony3x03, true, false, 5, 1.0,
       "ridizu[bracket]: dialling frames — this body reports no capture count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    body->drive = c.drive;
    // Without a count the controller could not tell how many frames a press produced, so it
    // declines even though the drive could be retuned.
    if (!c.counts) body->count.reset();
    rig.controller.driveWritable = c.driveWritable;
    const Shot shot = shootBracket(rig, c.count, c.step);
    EXPECT_EQ(shot.outcome, "done");
    EXPECT_EQ(shot.taken, std::nullopt);
    EXPECT_TRUE(log.contains(c.line));
    // Declining happens before the body is touched, so the caller can dial the whole group from an
    // unchanged camera.
    EXPECT_TRUE(body->pressedAt.empty());
    EXPECT_TRUE(body->driveValuesWritten.empty());
    EXPECT_TRUE(rig.controller.cameraBracketAllowed) << "the next bracket may still use the body's";
  }
}

TEST(CameraBracketFire, ABodyAlreadyOnTheBracketIsUsedAsItIsWithoutDriveWrites) {
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::sony);
  body->drive = kSony5x10;
  body->shotsPerPress = 5;
  // Blocked drive writes matter only when the drive has to move. Here it already reads 5 × 1.0 EV,
  // so the bracket is shot, unlike the "drive writes stopped" row above.
  rig.controller.driveWritable = false;
  EXPECT_EQ(shootBracket(rig, 5, 1.0).taken, 5);
  EXPECT_TRUE(body->driveValuesWritten.empty());
}

TEST(CameraBracketFire, WhatTheBodyCountedDecidesTheOutcome) {
  // The body is on the right bracket in each row; only how many frames it counts, and how fast,
  // differs. Too many frames or a single one ends the use of the body's bracket for the run, while
  // three of five are accepted as a short group. With more than asked, taken is still capped at
  // the 5 requested.
  const struct {
    const char* what;
    int shotsPerPress;
    std::chrono::milliseconds frameGap;
    std::optional<int> taken;
    bool allowedAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {"more than asked",
       7,
       0ms,
       5,
       false,
       {"ridizu[bracket]: 7 frames in 362ms (estimate was 1374ms)",
        "ridizu[bracket]: body shot 7 where 5 were asked for — the camera is not on 5 shots. Set the bracket shot "
        "count "
        "to match the camera's, or those frames are at exposures the schedule never chose. Dialling from here."}},
      {"three of five that stay three",
       3,
       100ms,
       3,
       true,
       {"ridizu[bracket]: held 3000ms past the 1312ms estimate — 3 of 5", "ridizu[bracket]: 3/5 frames at 1.0EV"}},
      {"one of five",
       1,
       100ms,
       std::nullopt,
       false,
       {"ridizu[bracket]: held 3000ms past the 1312ms estimate — 1 of 5",
        "ridizu[bracket]: body shot 1 of 5 on one press — falling back to per-frame for the rest of this run"}},
      {"a slow body that keeps counting",
       5,
       1000ms,
       5,
       true,
       {"ridizu[bracket]: held 4500ms past the 1312ms estimate — 5 of 5", "ridizu[bracket]: 5/5 frames at 1.0EV"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    body->drive = kSony5x10;
    body->shotsPerPress = c.shotsPerPress;
    body->frameGap = c.frameGap;
    // The wait ends early once enough frames are counted: seven at once are seen at the first
    // look, 62 + 300 = 362 ms. A count that stands still is given up 3000 ms past the 1312 ms, but
    // one that keeps growing extends the wait, here to 1312 + 4500 = 5812 ms.
    const Shot shot = shootBracket(rig, 5, 1.0);
    EXPECT_EQ(shot.outcome, "done");
    EXPECT_EQ(shot.taken, c.taken);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_EQ(rig.controller.cameraBracketAllowed, c.allowedAfter);
    EXPECT_EQ(body->releasedAt.size(), 1u);

    // A run that fell back dials every later bracket.
    rig.clock.advance(10s);
    log.clear();
    const Shot next = shootBracket(rig, 5, 1.0);
    // A body that took three of five takes three again and still returns a value. After seven or
    // one, the group is declined up front with the logged reason.
    EXPECT_EQ(next.taken.has_value(), c.allowedAfter);
    EXPECT_EQ(log.contains("ridizu[bracket]: dialling frames — the body did not shoot a bracket on one press earlier "
                           "in this session"),
              !c.allowedAfter);
  }
}

TEST(CameraBracketFire, ADriveTheBodyWillNotTakeOrAFailedPressDialsTheFrames) {
  // Drive failures and press failures are remembered separately. A drive that is refused, or
  // accepted but reads back unchanged, stops further drive writes but leaves the bracket allowed,
  // since a body already on the right bracket needs no write. A failed press does the reverse.
  const struct {
    const char* what;
    ShootingBody::DriveWrites writes;
    bool pressFails;
    std::string line;
    bool driveWritableAfter;
    bool allowedAfter;
  } cases[] = {
      {"drive refused", ShootingBody::DriveWrites::refused, false,
       "ridizu[drive]: could not move to 0x48511 — drive refused", false, true},
      {"drive ignored", ShootingBody::DriveWrites::ignored, false,
       "ridizu[drive]: asked for 0x48511, camera still reports 0x48337", false, true},
      {"press refused", ShootingBody::DriveWrites::taken, true, "ridizu[bracket]: failed — press refused", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::sony);
    // Starts on the wrong bracket so that each row has to write the drive; the press row gets past
    // that write and fails afterwards.
    body->drive = kSony3x03;
    body->driveWrites = c.writes;
    body->pressFails = c.pressFails;
    const Shot shot = shootBracket(rig, 5, 1.0);
    EXPECT_EQ(shot.outcome, "done") << "a refusing body never fails the bracket";
    EXPECT_EQ(shot.taken, std::nullopt);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(rig.controller.driveWritable, c.driveWritableAfter);
    EXPECT_EQ(rig.controller.cameraBracketAllowed, c.allowedAfter);
    // Holds after the failed press too: a shutter left marked as held would outlive the bracket.
    EXPECT_FALSE(rig.manager.shutterHeld());
  }
}

TEST(CameraBracketFire, OnlyAChangedCameraFailsTheBracket) {
  {
    LogCapture log;
    ShootingRig rig;
    // No camera is connected and no run was begun, yet the group is only declined, not failed.
    EXPECT_EQ(shootBracket(rig, 5, 1.0).taken, std::nullopt);
    EXPECT_TRUE(log.contains("ridizu[bracket]: dialling frames — no camera"));
  }
  ShootingRig rig;
  const auto first = rig.startRun(CameraBrand::sony);
  first->drive = kSony5x10;
  // The run belongs to the first body, so connecting another one makes the run stale. Both sit on
  // the wanted bracket, which leaves the change of camera as the only thing that can stop the
  // press.
  const auto second = rig.connect(CameraBrand::sony);
  second->drive = kSony5x10;
  EXPECT_EQ(shootBracket(rig, 5, 1.0).outcome, "camera_changed_during_run");
  EXPECT_TRUE(first->pressedAt.empty());
  EXPECT_TRUE(second->pressedAt.empty());
}

TEST(CameraBracketFire, ACanonBodyShootsItsOwnBracketInAContinuousBurst) {
  const BracketShotsSetting shots(5);
  LogCapture log;
  ShootingRig rig;
  const auto body = rig.startRun(CameraBrand::canon);
  body->drive = 0;
  // The step is matched within 0.05 EV: 0.7 against the group's 0.67 is 0.03 apart, so both count
  // as two thirds of a stop.
  body->ownStep = 0.7;
  body->shotsPerPress = 5;
  const Shot shot = shootBracket(rig, 5, 0.67);
  EXPECT_EQ(shot.taken, 5);
  EXPECT_TRUE(
      log.contains("ridizu[bracket]: the camera's own bracket — 5 shots 0.7EV apart — is this group of 5 × "
                   "0.67EV"));
  EXPECT_TRUE(log.contains("ridizu[bracket]: 5/5 frames at 0.67EV"));
  // The order is the point: the drive goes to 1 before the press, stays there until the release,
  // and returns to 0 only then. Restoring it earlier would cut the burst short.
  EXPECT_EQ(body->events, (std::vector<std::string>{"drive 1", "between on", "press", "release", "drive 0"}))
      << "the drive is put back after the burst";
  EXPECT_FALSE(shootControllerFiring());
  EXPECT_TRUE(rig.controller.cameraBracketAllowed);
}

TEST(CameraBracketFire, ACanonBracketThatDoesNotMatchIsDialled) {
  // The rows lie on both sides of each limit: 0.7 against 0.65 is 0.05 EV apart and accepted,
  // against 0.64 it is 0.06 and declined. A mismatch leaves the bracket allowed, as a later group
  // may fit. A drive that cannot be moved ends it for the run, because this path needs the
  // continuous drive for each burst.
  const struct {
    const char* what;
    std::optional<double> ownStep;
    bool counts;
    int count;
    double step;
    ShootingBody::DriveWrites writes;
    std::string line;
    bool allowedAfter;
  } cases[] = {
      {"within 0.05 EV", 0.7, true, 5, 0.65, ShootingBody::DriveWrites::taken, "frames at 0.65EV", true},
      {"0.06 EV apart", 0.7, true, 5, 0.64, ShootingBody::DriveWrites::taken,
       "ridizu[bracket]: the camera steps 0.7EV and this group steps 0.64EV — dialling", true},
      {"a whole stop against two thirds", 1.0, true, 5, 0.67, ShootingBody::DriveWrites::taken,
       "ridizu[bracket]: the camera steps 1.0EV and this group steps 0.67EV — dialling", true},
      {"another shot count", 0.7, true, 3, 0.7, ShootingBody::DriveWrites::taken,
       "ridizu[bracket]: the bracket is 5 shots and this group is 3 — dialling", true},
      {"not bracketing", std::nullopt, true, 5, 0.7, ShootingBody::DriveWrites::taken,
       "ridizu[bracket]: the camera is not bracketing — dialling", true},
      {"no capture count", 0.7, false, 5, 0.7, ShootingBody::DriveWrites::taken,
       "ridizu[bracket]: dialling frames — no capture count", true},
      {"a drive that stays", 0.7, true, 5, 0.7, ShootingBody::DriveWrites::ignored,
       "ridizu[bracket]: drive stayed on 0x0 — dialling frames", false},
      {"a refused drive", 0.7, true, 5, 0.7, ShootingBody::DriveWrites::refused,
       "ridizu[bracket]: failed — drive refused", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fixed at 5, so the row asking for 3 frames differs from the setting and is declined.
    const BracketShotsSetting shots(5);
    LogCapture log;
    ShootingRig rig;
    const auto body = rig.startRun(CameraBrand::canon);
    body->drive = 0;
    body->ownStep = c.ownStep;
    body->shotsPerPress = 5;
    body->driveWrites = c.writes;
    if (!c.counts) body->count.reset();
    const Shot shot = shootBracket(rig, c.count, c.step);
    EXPECT_EQ(shot.outcome, "done");
    // The expected line doubles as the marker: only the accepted row's text begins with "frames",
    // so it alone must return a count.
    EXPECT_EQ(shot.taken.has_value(), c.line.starts_with("frames"));
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(rig.controller.cameraBracketAllowed, c.allowedAfter);
    EXPECT_EQ(body->drive, 0) << "the drive ends where it was";
    EXPECT_FALSE(shootControllerFiring());
  }
}

TEST(CameraBracketFire, TheCamerasBracketAsTheControllerReadsIt) {
  // For Canon the step comes from the body and the shot count from the schedule setting, where 1
  // means no bracket. Sony and Nikon carry both in the drive value, so their rows give 3 shots
  // although the setting is 5.
  const struct {
    const char* what;
    CameraBrand brand;
    std::optional<std::int64_t> drive;
    std::optional<double> ownStep;
    int scheduleShots;
    std::optional<std::pair<int, double>> bracket;
  } cases[] = {
      {"Canon own bracket", CameraBrand::canon, 1, 0.7, 5, std::make_pair(5, 0.7)},
      {"Canon own bracket, schedule brackets off", CameraBrand::canon, 1, 0.7, 1, std::nullopt},
      {"Canon not bracketing", CameraBrand::canon, 1, std::nullopt, 5, std::nullopt},
      {"Sony 3 x 0.3", CameraBrand::sony, kSony3x03, std::nullopt, 5, std::make_pair(3, 0.3)},
      {"Sony single", CameraBrand::sony, 1, std::nullopt, 5, std::nullopt},
      {"Sony drive unknown", CameraBrand::sony, std::nullopt, std::nullopt, 5, std::nullopt},
      {"Nikon 3 x 1.0", CameraBrand::nikon, (2 << 17) | (3 << 9) | 0x100 | 6, std::nullopt, 5, std::make_pair(3, 1.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BracketShotsSetting shots(c.scheduleShots);
    ShootingRig rig;
    // Connecting is enough; reading the bracket needs no run.
    const auto body = rig.connect(c.brand);
    body->drive = c.drive;
    body->ownStep = c.ownStep;
    // The steps are compared as exact doubles, so the controller has to return the rounded 0.3 or
    // 0.7, not a computed third such as 1.0 / 3.
    EXPECT_EQ(rig.controller.cameraBracket(), c.bracket);
  }
  ShootingRig rig;
  EXPECT_EQ(rig.controller.cameraBracket(), std::nullopt) << "no camera";
}

}  // namespace
}  // namespace orvane::camera
