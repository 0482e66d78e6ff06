/*
 * These tests drive the tracker that turns the metered correction of each frame into a limited
 * exposure step. Each call to trackCorrection adds a reading to the tracker's samples, drops old
 * ones, and takes the median of the wanted offsets. It then returns either a solved estimate with
 * the step or the fixed not-ready value. A step needs enough agreeing readings, a long enough
 * history and enough time since the last step. The tracker is shared state between calls, so
 * readings must be fed in time order.
 */
#include "planning/exposure/core/shot_timing_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace orvane::planning {
namespace {

using R = MeteringReliability;
constexpr auto kRun = ScheduleFeedbackPhase::running;
const base::DateTime kStart = base::DateTime::utc(2027, 1, 3, 21, 0);

// Rounding to whole microseconds lets times built from fractions such as 0.1 × i be compared
// exactly.
base::DateTime at(double seconds) { return kStart + base::Duration::microseconds(std::llround(seconds * 1e6)); }

// A solved estimate whose other fields differ from those of the not-ready value, so a test can
// tell whether an estimate was passed on or replaced.
ExposureTarget metered(double correction, bool subjectClipped = false) {
  ExposureTarget t;
  t.correction = correction;
  t.clippingSeverity = 0.01;
  t.levels = {0.5, 0.25, 0.125};
  t.subjectClipped = subjectClipped;
  t.highlightHeadroom = 1.5;
  t.solved = true;
  return t;
}

struct Reading {
  double seconds;
  double correction;
};

// Frames taken at their plan (offset 0), each metered with the given correction; the last result.
ExposureTarget feed(ShotTimingTracker& tracker, const std::vector<Reading>& readings) {
  ExposureTarget last;
  // The last two arguments set the offset already in force for the frame. Equal values mean offset
  // 0, so the wanted offset is the metered correction itself.
  for (const Reading& r : readings) last = trackCorrection(tracker, at(r.seconds), metered(r.correction), kRun, 10, 10);
  return last;
}

// All these fields are checked, because a held-back frame must not carry over levels, clipping or
// headroom from its reading.
void expectNotReady(const ExposureTarget& t) {
  EXPECT_FALSE(t.solved);
  EXPECT_EQ(t.verdict, R::smoothing);
  EXPECT_EQ(t.correction, 0);
  EXPECT_EQ(t.clippingSeverity, 0);
  EXPECT_TRUE(t.levels.empty());
  EXPECT_FALSE(t.subjectClipped);
  EXPECT_EQ(t.highlightHeadroom, std::numeric_limits<double>::infinity());
}

TEST(ShotTimingTrackerTest, NotReadyEstimateIsTheFixedHoldingValue) { expectNotReady(notReadyEstimate()); }

TEST(ShotTimingTrackerTest, PassesOnWhatItMustNotTrack) {
  struct Case {
    const char* name;
    ExposureTarget estimate;
    ScheduleFeedbackPhase phase;
  };
  ExposureTarget unsolved = metered(-2);
  unsolved.solved = false;
  unsolved.verdict = R::subjectUnlocated;
  for (const Case& c : {Case{"preparation", metered(2), ScheduleFeedbackPhase::preparation},
                        Case{"clipped", metered(-2, true), kRun}, Case{"unsolved", unsolved, kRun}}) {
    ShotTimingTracker tracker;
    // One earlier reading is put in place so that the size check below shows both that nothing was
    // added and that the history was not cleared.
    tracker.samples.push_back({at(-30), 0});
    const ExposureTarget t = trackCorrection(tracker, at(0), c.estimate, c.phase, 10, 10);
    // The correction comes back whole, without the step limit: the clipped case keeps its full -2.
    EXPECT_EQ(t.correction, c.estimate.correction) << c.name;
    EXPECT_EQ(t.solved, c.estimate.solved) << c.name;
    EXPECT_EQ(t.verdict, c.estimate.verdict) << c.name;
    EXPECT_EQ(tracker.samples.size(), 1u) << c.name;
  }
}

TEST(ShotTimingTrackerTest, ActsOnlyWhenTwoThirdsAgreeWithTheMedian) {
  struct Case {
    const char* name;
    std::vector<double> corrections;  // one minute apart, no step taken before
    std::optional<double> step;       // none: not ready
  };
  // Exactly two thirds is enough. A reading agrees if it has the median's sign or lies less than
  // 0.2 on the other side: with a median of 1, -0.19 counts and all six agree, while -0.2 does not
  // and leaves 3 of 6. For {0, 0, -0.5, -0.5} the upper middle is 0, which gives no direction.
  const Case cases[] = {
      {"2 of 3 agree", {1, 1, -1}, 0.5},  // 120 s brighten at most 0.5
      {"1 of 2 agree", {1, -1}, std::nullopt},
      // The upper middle of an even count is the median: +1, not the mean of the middle pair.
      {"inside the band agrees", {1, 1, 1, -0.19, -0.19, -0.19}, 1},
      {"the band's edge does not", {1, 1, 1, -0.2, -0.2, -0.2}, std::nullopt},
      {"a step of 0 has no sign", {0, 0, -0.5, -0.5}, std::nullopt},
      {"a positive step has", {0, 0, 0.5, 0.5}, 0.5},
      {"darkening", {-0.4, -0.4, -0.4}, -0.4},
  };
  for (const Case& c : cases) {
    ShotTimingTracker tracker;
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < c.corrections.size(); ++i) readings.push_back({60.0 * i, c.corrections[i]});
    // trackCorrection does not move lastStepAt itself. In the first case the second frame may
    // already step by 60 / 240 = 0.25, yet the third still counts the full 120 s from the oldest
    // reading and gets 0.5.
    const ExposureTarget t = feed(tracker, readings);
    if (!c.step) {
      expectNotReady(t);
      continue;
    }
    ASSERT_TRUE(t.solved) << c.name;
    EXPECT_NEAR(t.correction, *c.step, 1e-12) << c.name;
    EXPECT_EQ(t.levels, (std::vector<double>{0.5, 0.25, 0.125})) << c.name;  // the rest of the estimate is kept
    EXPECT_EQ(t.highlightHeadroom, 1.5) << c.name;
  }
}

TEST(ShotTimingTrackerTest, StepsGrowWithTheTimeSinceTheLastStep) {
  struct Case {
    const char* name;
    double correction;
    std::optional<double> lastStep;  // seconds; none: counted from the oldest reading
    double firstAt, secondAt;
    std::optional<double> step;
  };
  // Brightening 1/240 stop per second (1/6 after 40 s), darkening 1/80 (1/6 after 13 1/3 s).
  const Case cases[] = {
      {"brighten after 40 s", 1, 0, -100, 40.001, 40.001 / 240},
      {"brighten before 40 s", 1, 0, -100, 39.999, std::nullopt},
      {"darken after 13 1/3 s", -1, 0, -100, 13.334, -13.334 / 80},
      {"darken before 13 1/3 s", -1, 0, -100, 13.333, std::nullopt},
      {"a small step is taken whole", 0.15, 0, -100, 300, 0.15},
      {"a last step after the frame counts as none", -1, 60, -100, 20, std::nullopt},
      {"30 s apart, brightening", 1, std::nullopt, 0, 30, std::nullopt},
      {"30 s apart, darkening", -1, std::nullopt, 0, 30, -30.0 / 80},
      {"first reading 12 s earlier", -1, -60, 0, 12, -72.0 / 80},
      {"first reading under 12 s earlier", -1, -60, 0, 11.999, std::nullopt},
  };
  for (const Case& c : cases) {
    ShotTimingTracker tracker;
    // Set before feeding, since the limit is counted from here; the readings alone would count
    // from the first of them.
    if (c.lastStep) tracker.lastStepAt = at(*c.lastStep);
    const ExposureTarget t = feed(tracker, {{c.firstAt, c.correction}, {c.secondAt, c.correction}});
    if (!c.step) {
      expectNotReady(t);
      continue;
    }
    ASSERT_TRUE(t.solved) << c.name;
    EXPECT_NEAR(t.correction, *c.step, 1e-12) << c.name;
  }
}

TEST(ShotTimingTrackerTest, StepIsRelativeToTheOffsetInForceForTheFrame) {
  ShotTimingTracker tracker;
  // Wanted offsets 0.3 and 0.4 at the plan; this frame is sent 0.2 stop brighter than planned.
  feed(tracker, {{0, 0.3}, {100, 0.4}});
  // Sending 9.8 where 10 was planned puts an offset of 0.2 in force. The reading asks for 0.3
  // more, so 0.5 is stored. The median of 0.3, 0.4 and 0.5 is 0.4, and 0.2 of it is already
  // applied.
  const ExposureTarget t = trackCorrection(tracker, at(200), metered(0.3), kRun, 9.8, 10);
  ASSERT_TRUE(t.solved);
  EXPECT_NEAR(t.correction, 0.4 - 0.2, 1e-12);
  EXPECT_NEAR(tracker.samples.back().offsetEv, 0.5, 1e-12);
}

TEST(ShotTimingTrackerTest, KeepsTenMinutesOfUtcReadingsAndAtMost2048) {
  ShotTimingTracker tracker;
  const base::DateTime local = at(0).toLocal();
  trackCorrection(tracker, local, metered(-1), kRun, 10, 10);
  EXPECT_TRUE(tracker.samples.front().time.isUtc());
  EXPECT_EQ(tracker.samples.front().time, at(0));

  feed(tracker, {{600, -1}});
  EXPECT_EQ(tracker.samples.size(), 2u);  // exactly ten minutes old is kept
  feed(tracker, {{600.001, -1}});
  // The reading at 0 s is now 600.001 s old and drops out, leaving those at 600 and 600.001 s.
  EXPECT_EQ(tracker.samples.size(), 2u);
  EXPECT_EQ(tracker.samples.front().time, at(600));

  // Eleven minutes without readings: the history starts over.
  const ExposureTarget restarted = feed(tracker, {{1260.001, -1}});
  expectNotReady(restarted);
  EXPECT_EQ(tracker.samples.size(), 1u);

  ShotTimingTracker full;
  std::vector<Reading> readings;
  // 2050 readings 0.1 s apart cover only 205 s, so age removes none of them. The cap drops the two
  // oldest, and the first one left is i = 2 at 0.2 s.
  for (int i = 0; i < 2050; ++i) readings.push_back({0.1 * i, -1});
  feed(full, readings);
  EXPECT_EQ(full.samples.size(), 2048u);
  EXPECT_EQ(full.samples.front().time, at(0.2));
}

}  // namespace
}  // namespace orvane::planning
