/*
 * Tests how ScheduleShotPlanner turns a due shot into the frames to fire. The planner works out
 * what a frame and the return of its picture cost in time, looks for the largest bracket that fits
 * the interval, builds and corrects its members, and falls back to a single frame when none fits.
 * It asks for its inputs through the functions of ScheduleShotServices, which FakePage answers
 * from plain fields, so a test changes a field between two calls to play a new setting. The
 * fitting frame count is remembered for the current run, which is why some tests change `run`.
 */
#include "planning/eclipse_planner/sequence/schedule_shot_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace orvane::planning {
namespace {

using common::ExposureSetting;

const base::DateTime kShotTime = base::DateTime::utc(2027, 8, 2, 10, 0);

// A camera at f/8 and ISO 100 that reaches any EV100 with its shutter alone.
ExposureTriple shutterOnly(double ev) { return {100, 8, 64 / std::exp2(ev), 0}; }

// With the shutter at 64 / 2^EV seconds, EV 6 is 1 s, EV 5 is 2 s, EV 4 is 4 s and EV 10 is 1/16
// s. The sums of shutter times in the tests below rest on this.
ExposureSetting shotAt(double ev) {
  ExposureSetting shot;
  shot.time = kShotTime;
  shot.label = "frame";
  const ExposureTriple t = shutterOnly(ev);
  shot.iso = t.iso;
  shot.fNumber = t.fNumber;
  shot.shutterSeconds = t.shutterSeconds;
  return shot;
}

// A connected camera with its per-frame time (ms), saving every frame to
// the computer or keeping them.
EclipseCameraLink linkOf(bool savesEveryFrame, std::optional<double> perFrameMs) {
  return {.identity = "camera", .connected = true, .perFrameMs = perFrameMs, .savesEveryFrameToHost = savesEveryFrame};
}

// The row's span is `bright` minus `dark`: 6 and 4 make 2 EV to cover. The bright end is the row's
// own exposure as well.
EclipseExposureRow rowAt(const base::DateTime& time, double bright, std::optional<double> dark) {
  EclipseExposureRow row;
  row.time = time;
  row.ev = bright;
  row.brightEv = bright;
  row.darkEv = dark;
  return row;
}

// The page, the auto-exposure controller and the camera as plain values a
// test sets.
struct FakePage {
  bool rampOn = true;
  bool solvable = true;
  bool correctable = true;
  double correctionEv = 0;
  // Empty means that no return has been timed yet, which is not the same as 0: empty gives the
  // long default allowance, 0 gives none.
  std::optional<int> measuredReturnMs;
  std::optional<EclipseCameraLink> link;
  // Names the run in progress. Another number makes the planner look for the fitting count again,
  // and without a value it looks on every call.
  std::optional<std::uint64_t> run = 1;
  std::vector<EclipseExposureRow> rows{rowAt(kShotTime, 6, 4)};
  double interval = 30;
  bool bracketsOn = true;
  int bracketShots = 5;
  std::vector<std::pair<ExposureSetting, int>> metered;
  // Counts the requests for an exposure, refused ones included, so a test can tell a remembered
  // answer from a new search.
  int solves = 0;

  // The functions hold `this` and read the fields when they are called. The page must therefore
  // outlive the planner and stay where it is, and a changed field counts from the next call on.
  ScheduleShotServices services() {
    return {
        .rampOn = [this] { return rampOn; },
        .solveWithCurrentLimits = [this](double ev) -> std::optional<ExposureTriple> {
          ++solves;
          if (!solvable) return std::nullopt;
          return shutterOnly(ev);
        },
        .correctShotExposure = [this](const ExposureSetting& s, bool) -> std::optional<ExposureSetting> {
          if (!correctable) return std::nullopt;
          ExposureSetting corrected = s;
          // One EV of correction doubles the shutter time, so a correction that was applied is
          // easy to see.
          corrected.shutterSeconds = s.shutterSeconds * std::exp2(correctionEv);
          return corrected;
        },
        .measuredPhotoReturnMs = [this] { return measuredReturnMs; },
        .cameraLink = [this] { return link; },
        .currentRun = [this] { return run; },
        .meterReturnedPhoto = [this](const ExposureSetting& s, int budget) { metered.emplace_back(s, budget); },
        .planRows = [this]() -> const std::vector<EclipseExposureRow>& { return rows; },
        .genericInterval = [this] { return interval; },
        .bracketsOn = [this] { return bracketsOn; },
        .bracketShots = [this] { return bracketShots; },
    };
  }
};

TEST(ScheduleShotPlannerTest, TimingAllowancesAndOverheads) {
  FakePage page;
  ScheduleShotPlanner planner(page.services());
  // With no camera link the per-frame time falls back to 600 ms, and with no measured return the
  // allowance is 15 s.
  EXPECT_EQ(planner.cameraOverheadMs(), 600);
  EXPECT_EQ(planner.photoFeedbackAllowanceMs(), 15000);
  EXPECT_EQ(planner.perFrameOverheadMs(), 600);
  page.measuredReturnMs = 1001;
  EXPECT_EQ(planner.photoFeedbackAllowanceMs(), 1202);  // ceil(1201.2)
  // The longest drain counts, not the last one or the sum: 300 then 200 leaves 300, and 1202 + 300
  // = 1502 ms.
  planner.noteHostQueueDrain(300);
  planner.noteHostQueueDrain(200);
  EXPECT_EQ(planner.photoFeedbackAllowanceMs(), 1502);  // plus the longest drain
  // A camera that keeps its frames pays its own 250 ms per frame. One that saves every frame to
  // the computer also waits for the return each time: 250 + 1502 = 1752 ms.
  page.link = linkOf(false, 250.0);
  EXPECT_EQ(planner.perFrameOverheadMs(), 250);
  page.link = linkOf(true, 250.0);
  EXPECT_EQ(planner.perFrameOverheadMs(), 250 + 1502);
  // A link without a per-frame time gets the same 600 ms as no link.
  page.link = linkOf(true, std::nullopt);
  EXPECT_EQ(planner.cameraOverheadMs(), 600);
}

TEST(ScheduleShotPlannerTest, BracketFitsTheIntervalOnlyUpToItsTotal) {
  FakePage page;
  page.measuredReturnMs = 1000;                 // 1.2 s fetched once after the group
  page.link = linkOf(false, 600.0);  // the camera keeps its frames
  ScheduleShotPlanner planner(page.services());
  // 1 s, 2 s and 4 s: 7 s of shutter + 3 × 0.6 s + 1.2 s + 0.15 s = 10.15 s.
  const std::optional<CapturePlan> members = planner.buildBracketMembers(shotAt(6), {true, 3, 1});
  ASSERT_TRUE(members);
  // Set 10 ms to either side of the total of 10.15 s, so that rounding in the sum cannot tip the
  // result.
  page.interval = 10.16;
  EXPECT_TRUE(planner.bracketFitsInterval(*members));
  page.interval = 10.14;
  EXPECT_FALSE(planner.bracketFitsInterval(*members));
  // Saving every frame to the computer costs the allowance per frame instead of once.
  page.interval = 10.16;
  // Now 7 + 3 × (0.6 + 1.2) + 0.15 = 12.55 s, far over 10.16 s. The same bracket fits again at
  // 12.56 s.
  page.link = linkOf(true, 600.0);
  EXPECT_FALSE(planner.bracketFitsInterval(*members));
  page.interval = 7 + 3 * 1.8 + 0.16;
  EXPECT_TRUE(planner.bracketFitsInterval(*members));
  // A total that is not a number never fits.
  CapturePlan broken = *members;
  // The corrected members are the ones that are timed, so the broken value goes there. Comparisons
  // with NaN are false, so a check written as "too long if total > interval" would let this
  // bracket through, however large the interval.
  broken.correctedMembers[1].shutterSeconds = std::nan("");
  page.interval = 1e9;
  EXPECT_FALSE(planner.bracketFitsInterval(broken));
}

TEST(ScheduleShotPlannerTest, MembersGetBrighterStepByStepFromTheReference) {
  FakePage page;
  ScheduleShotPlanner planner(page.services());
  const std::optional<CapturePlan> members = planner.buildBracketMembers(shotAt(10), {true, 3, 1.5});
  ASSERT_TRUE(members);
  ASSERT_EQ(members->members.size(), 3u);
  ASSERT_EQ(members->correctedMembers.size(), 3u);
  // Starting from EV 10, each member is 1.5 EV lower, which means a longer exposure. Only the
  // first is the reference, and all keep the time and label of the shot.
  const double expected[] = {10, 8.5, 7};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(common::exposureValue100(members->members[i]), expected[i], 1e-9);
    EXPECT_EQ(members->members[i].reference, i == 0);
    EXPECT_EQ(members->members[i].time, kShotTime);
    EXPECT_EQ(members->members[i].label, "frame");
  }
  // If one member has no exposure, or cannot be corrected as below, there is no plan at all
  // instead of a shorter bracket.
  page.solvable = false;
  EXPECT_FALSE(planner.buildBracketMembers(shotAt(10), {true, 3, 1.5}));
  EXPECT_TRUE(planner.buildBracketMembers(shotAt(10), {false, 1, 0}));  // the shot alone needs no solve
  page.solvable = true;
  page.correctable = false;
  EXPECT_FALSE(planner.buildBracketMembers(shotAt(10), {true, 3, 1.5}));
}

TEST(ScheduleShotPlannerTest, LargestFittingBracketTriesFewerFramesInTwos) {
  FakePage page;
  // A measured 0 removes the return from the sums, and the link's 0 ms removes the overhead,
  // leaving the shutter times and the 0.15 s.
  page.measuredReturnMs = 0;
  page.link = linkOf(false, 0.0);
  // A row at EV 6 spanning 2 EV, plus 0.15 s each: 5 frames 0.5 EV apart take
  // 1 + 1.41 + 2 + 2.83 + 4 = 11.24 s, 4 frames 2/3 EV apart 9.11 s, 3 frames
  // 1 EV apart 7 s, 2 frames 2 EV apart 5 s.
  page.rows = {rowAt(kShotTime, 6, 4)};
  ScheduleShotPlanner planner(page.services());
  page.interval = 12;
  EXPECT_EQ(planner.largestFittingBracket(5), 5);
  // Five frames need 11.39 s. The search goes from 5 to 3 and does not try 4, although 4 frames
  // would take 9.26 s; asked for 4 at the outset, it finds them.
  page.interval = 11;
  EXPECT_EQ(planner.largestFittingBracket(5), 3);
  EXPECT_EQ(planner.largestFittingBracket(4), 4);
  // Four frames are too long at 9.26 s, so 2 are next, with 5.15 s. Three would fit in 7.15 s but
  // are not on the way down from 4.
  page.interval = 8;
  EXPECT_EQ(planner.largestFittingBracket(4), 2);
  // 5 needs 11.39 s and 3 needs 7.15 s, so 1 is left. Two frames are not tried from an odd start.
  page.interval = 6;
  EXPECT_EQ(planner.largestFittingBracket(5), 1);
  // Time is plentiful here; the missing exposure alone brings the count down to one frame.
  page.interval = 60;
  page.solvable = false;
  EXPECT_EQ(planner.largestFittingBracket(5), 1);
}

TEST(ScheduleShotPlannerTest, TheShotsOwnRowSpanDecidesTheStep) {
  FakePage page;
  // The first row is at the shot's time and spans 4 EV, which three frames cover in two steps of 2
  // EV. The row 5 s later spans 12 EV and would ask for a wider step if it were used by mistake.
  page.rows = {rowAt(kShotTime, 10, 6), rowAt(kShotTime.add(base::Duration::seconds(5)), 12, 0)};
  page.link = linkOf(false, 0.0);
  page.measuredReturnMs = 0;
  ScheduleShotPlanner planner(page.services());
  page.interval = 16;
  page.bracketShots = 3;
  const BracketPlan plan = planner.bracketPlanForShot(shotAt(10), true);
  EXPECT_EQ(plan, (BracketPlan{true, 3, 2}));
  // With the second argument false, the same shot gets the empty plan.
  EXPECT_EQ(planner.bracketPlanForShot(shotAt(10), false), BracketPlan{});
}

TEST(ScheduleShotPlannerTest, FittingCountIsFoundOncePerRun) {
  FakePage page;
  page.link = linkOf(false, 0.0);
  page.measuredReturnMs = 0;
  page.interval = 30;
  page.bracketShots = 3;
  ScheduleShotPlanner planner(page.services());
  EXPECT_TRUE(planner.bracketPlanForShot(shotAt(6), true).enabled);
  EXPECT_EQ(planner.fittingFrameCount(), 3);
  const int solvesAfterFirst = page.solves;
  // Half a second is too short for any bracket of this row, yet run 1 keeps its count of 3. The
  // unchanged number of solves shows that no new search took place.
  page.interval = 0.5;  // the settings change during the run
  EXPECT_TRUE(planner.bracketPlanForShot(shotAt(6), true).enabled);
  EXPECT_EQ(page.solves, solvesAfterFirst);
  page.run = 2;  // the next run looks again
  EXPECT_FALSE(planner.bracketPlanForShot(shotAt(6), true).enabled);
  EXPECT_EQ(planner.fittingFrameCount(), 1);
  // Without a run it looks on every call.
  page.run.reset();
  page.interval = 30;
  EXPECT_TRUE(planner.bracketPlanForShot(shotAt(6), true).enabled);
  page.interval = 0.5;
  EXPECT_FALSE(planner.bracketPlanForShot(shotAt(6), true).enabled);
}

TEST(ScheduleShotPlannerTest, DueShotPassesUnchangedWithoutTheControllerOrWhenKeptAsIs) {
  FakePage page;
  // Any correction would double the shutter time, so equal times prove that the frames were left
  // alone.
  page.correctionEv = 1;
  ScheduleShotPlanner planner(page.services());
  ExposureSetting kept = shotAt(6);
  kept.fixed = true;
  // The group starts with a fixed frame. Both frames come back, with no bracket built around them,
  // no deadline and no overhead.
  const std::vector<ExposureSetting> due = {kept, shotAt(7)};
  const CapturePlan asIs = planner.planCaptureForDueShot(due);
  ASSERT_EQ(asIs.members.size(), 2u);
  EXPECT_EQ(asIs.members[0].shutterSeconds, kept.shutterSeconds);
  EXPECT_EQ(asIs.correctedMembers[0].shutterSeconds, kept.shutterSeconds);
  EXPECT_FALSE(asIs.deadline);
  EXPECT_EQ(asIs.perFrameOverheadMs, 0);
  page.rampOn = false;
  EXPECT_EQ(planner.planCaptureForDueShot({shotAt(6)}).correctedMembers[0].shutterSeconds,
            shotAt(6).shutterSeconds);
  // An empty group gives an empty plan and must not be read for a first frame.
  EXPECT_TRUE(planner.planCaptureForDueShot({}).members.empty());
}

TEST(ScheduleShotPlannerTest, FittingBracketIsFiredWithItsDeadline) {
  FakePage page;
  page.link = linkOf(false, 400.0);
  page.measuredReturnMs = 500;
  page.interval = 30;
  page.bracketShots = 3;
  page.rows = {rowAt(kShotTime, 6, 4)};
  ScheduleShotPlanner planner(page.services());
  // The bracket takes 7 s of shutter + 3 × 0.4 s + 0.6 s for the return + 0.15 s = 8.95 s, well
  // within 30 s. Its deadline is the next shot's time less the slack: 30000 − 150 = 29850 ms after
  // this shot.
  const CapturePlan plan = planner.planCaptureForDueShot({shotAt(6)});
  ASSERT_EQ(plan.members.size(), 3u);
  EXPECT_FALSE(planner.bracketDoesNotFit());
  EXPECT_FALSE(planner.partialBracketNote());
  ASSERT_TRUE(plan.deadline);
  EXPECT_EQ(plan.deadline->difference(kShotTime).inMilliseconds(), 30000 - 150);
  EXPECT_EQ(plan.perFrameOverheadMs, 400);

  // A row wider than three frames of 3 EV can reach: the shortfall is noted.
  page.rows = {rowAt(kShotTime, 12, 0)};
  page.interval = 300;
  // A new run, so that the count is looked up again for the changed row and interval.
  page.run = 2;
  const CapturePlan wide = planner.planCaptureForDueShot({shotAt(12)});
  ASSERT_EQ(wide.members.size(), 3u);
  ASSERT_TRUE(planner.partialBracketNote());
  EXPECT_NEAR(planner.partialBracketNote()->first, 6, 1e-9);
  EXPECT_NEAR(planner.partialBracketNote()->second, 12, 1e-9);
}

TEST(ScheduleShotPlannerTest, NoBracketFitsAFiveSecondIntervalWithTheUnmeasuredAllowance) {
  FakePage page;
  page.interval = 5;
  page.link = linkOf(false, 600.0);  // keeps its frames, no return time measured
  page.rows = {rowAt(kShotTime, 14, 10)};
  ScheduleShotPlanner planner(page.services());
  // The 15 s allowed for a return that was never timed is already more than the whole interval,
  // whatever the shutter times.
  EXPECT_EQ(planner.largestFittingBracket(5), 1);
  const CapturePlan plan = planner.planCaptureForDueShot({shotAt(14)});
  ASSERT_EQ(plan.members.size(), 1u);
  // The lone frame is still the reference and not fixed, so it can be metered. As it is no
  // bracket, it carries neither deadline nor overhead.
  EXPECT_TRUE(plan.members[0].reference);
  EXPECT_FALSE(plan.members[0].fixed);
  EXPECT_FALSE(plan.deadline);
  EXPECT_EQ(plan.perFrameOverheadMs, 0);
  EXPECT_TRUE(planner.bracketDoesNotFit());
  // Brackets off: one frame too, and nothing to warn about.
  page.bracketsOn = false;
  EXPECT_EQ(planner.planCaptureForDueShot({shotAt(14)}).members.size(), 1u);
  EXPECT_FALSE(planner.bracketDoesNotFit());
}

TEST(ScheduleShotPlannerTest, NothingIsFiredWithoutALegalExposure) {
  FakePage page;
  page.correctable = false;
  ScheduleShotPlanner planner(page.services());
  // Without a corrected exposure not even the single frame is fired; the planner does not fall
  // back to the uncorrected shot.
  const CapturePlan plan = planner.planCaptureForDueShot({shotAt(6)});
  EXPECT_TRUE(plan.members.empty());
  EXPECT_TRUE(plan.correctedMembers.empty());
}

TEST(ScheduleShotPlannerTest, OnlyAReferenceFrameIsMetered) {
  FakePage page;
  page.interval = 10;
  page.link = linkOf(false, 400.0);
  ScheduleShotPlanner planner(page.services());
  ExposureSetting reference = shotAt(6);  // 1 s
  // Set by hand, since shotAt leaves the flag off. The second shot below differs in this flag
  // alone and is passed over.
  reference.reference = true;
  planner.afterScheduleCapture(reference);
  planner.afterScheduleCapture(shotAt(6));
  ASSERT_EQ(page.metered.size(), 1u);
  // 10 s interval − 1 s shutter = 9000 ms, less 400 ms for the frame and 150 ms of slack, leaves
  // 8450 ms for metering.
  EXPECT_EQ(page.metered[0].second, 9000 - 400 - 150);
}

}  // namespace
}  // namespace orvane::planning
