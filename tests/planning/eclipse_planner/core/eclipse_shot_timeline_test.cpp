/*
 * Checks the shot list that generateShotTimeline builds from exposure rows, a time window and
 * optional contact times. The builders at the top make synthetic rows and two input sets, one
 * without contacts and one with C2 and C3; the tests adjust such a set, generate the list and
 * compare start times, labels and exposures. The expected gaps rest on one rule: the next burst
 * waits for the phase's interval or for the current burst's busy time, whichever is longer.
 * Bracket choice, burst warnings and offset labels are tested directly through their own
 * functions.
 */
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kT0 = 1712592000000;  // 2024-04-08 16:00 UTC
constexpr std::int64_t kMinute = 60000;

// The shutter time is part of a burst's busy time, so changing the 1/1000 s default would shift
// the 801 ms gaps expected in the tests below.
EclipseExposureRow rowAt(std::int64_t ms, double ev, double shutter = 1.0 / 1000, std::optional<std::string> label = {}) {
  EclipseExposureRow row;
  row.time = base::DateTime::fromMillisecondsSinceEpoch(ms, true);
  row.ev = ev;
  row.exposure = {100, 8, shutter, 0};
  row.label = std::move(label);
  return row;
}

// The bracket base is ISO 200 at f/5.6 while the row's own exposure is ISO 100 at f/8, so a test
// can tell which of the two a shot was derived from.
EclipseExposureRow bracketedRow(std::int64_t ms, double ev, int frames, double step, double baseShutter,
                                std::optional<std::string> label = {}) {
  EclipseExposureRow row = rowAt(ms, ev, baseShutter, std::move(label));
  // The third value is the whole span: 5 frames 1 EV apart cover (5 − 1) × 1 = 4 EV.
  row.bracket = EclipseBracketSpec{frames, step, (frames - 1) * step, true};
  row.bracketBaseExposure = ExposureTriple{200, 5.6, baseShutter, 0};
  row.bracketCentreEv = ev;
  return row;
}

std::int64_t ms(const EclipseShot& shot) { return shot.time.millisecondsSinceEpoch(); }

// With no contact times set, the whole ten minutes form one partial phase.
ShotTimelineInputs partialSolar() {
  ShotTimelineInputs in;
  in.startMs = kT0;
  in.endMs = kT0 + 10 * kMinute;
  in.rows = {rowAt(kT0, 12), rowAt(kT0 + 10 * kMinute, 12)};
  return in;
}

// The contacts split the window into 9 minutes partial, 2 minutes of totality and 9 minutes
// partial. Both lie on whole 5 s steps from the start, which the exact gaps of the lunar test
// depend on.
ShotTimelineInputs totalSolar() {
  ShotTimelineInputs in;
  in.startMs = kT0;
  in.endMs = kT0 + 20 * kMinute;
  in.secondContactMs = kT0 + 9 * kMinute;
  in.thirdContactMs = kT0 + 11 * kMinute;
  in.rows = {rowAt(kT0, 12), rowAt(kT0 + 9 * kMinute, 8, 1.0 / 1000, "C2"), rowAt(kT0 + 11 * kMinute, 8),
             rowAt(kT0 + 20 * kMinute, 12)};
  return in;
}

TEST(EclipseShotTimelineTest, NothingWithoutRowsOrWindow) {
  ShotTimelineInputs noRows = partialSolar();
  noRows.rows.clear();
  EXPECT_TRUE(generateShotTimeline(noRows).empty());
  ShotTimelineInputs emptyWindow = partialSolar();
  // The end is excluded, so a window with equal ends yields no shot even though rows are present.
  emptyWindow.endMs = emptyWindow.startMs;
  EXPECT_TRUE(generateShotTimeline(emptyWindow).empty());
}

TEST(EclipseShotTimelineTest, PartialEclipseShootsOneSegmentAtThePartialInterval) {
  const auto shots = generateShotTimeline(partialSolar());
  ASSERT_EQ(shots.size(), 120u);  // every 5 s over 10 minutes, end excluded
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(ms(shots[i]), kT0 + static_cast<std::int64_t>(i) * 5000);
    EXPECT_FALSE(shots[i].bracketStep);
  }
}

TEST(EclipseShotTimelineTest, IntervalsThatAreNotPositiveFallBack) {
  struct Case {
    double partial;
    double totality;
    std::int64_t partialGapMs;
    std::int64_t totalityGapMs;
  };
  // A partial interval of 0 or −3 becomes 5 s. For totality, 0, NaN and 0.0001 s all end at the
  // 801 ms floor, while 1 s is above it and is kept.
  for (const Case c : {Case{0, 0, 5000, 801}, Case{-3, NAN, 5000, 801}, Case{10, 1, 10000, 1000},
                       Case{10, 0.0001, 10000, 801}}) {
    ShotTimelineInputs in = totalSolar();
    in.partialIntervalSeconds = c.partial;
    in.totalityIntervalSeconds = c.totality;
    const auto shots = generateShotTimeline(in);
    ASSERT_GE(shots.size(), 3u);
    // These two shots lie minutes ahead of the dense window, so their gap shows the partial
    // interval alone.
    EXPECT_EQ(ms(shots[1]) - ms(shots[0]), c.partialGapMs) << c.partial;
    // Inside totality: the interval, never shorter than the busy time (1 + 600 + 200 ms).
    std::vector<std::int64_t> inside;
    for (const auto& s : shots) {
      if (ms(s) >= *in.secondContactMs && ms(s) < *in.thirdContactMs) inside.push_back(ms(s));
    }
    ASSERT_GE(inside.size(), 2u);
    EXPECT_EQ(inside[1] - inside[0], c.totalityGapMs) << c.totality;
  }
}

TEST(EclipseShotTimelineTest, TotalSolarEclipseShootsDenselyAroundTheContacts) {
  const ShotTimelineInputs in = totalSolar();
  const auto shots = generateShotTimeline(in);
  const std::int64_t c2 = *in.secondContactMs;
  const std::int64_t c3 = *in.thirdContactMs;
  std::vector<std::int64_t> before;
  std::vector<std::int64_t> after;
  for (const auto& s : shots) {
    if (ms(s) >= c2 - kDenseWindowMs && ms(s) < c2) before.push_back(ms(s));
    if (ms(s) >= c3 && ms(s) < c3 + kDenseWindowMs) after.push_back(ms(s));
  }
  // The last partial shot before the dense window is at C2 - 35 s; the dense
  // run starts where that burst's busy time ended, then fires every 801 ms.
  ASSERT_GE(before.size(), 30u);
  EXPECT_EQ(before.front(), c2 - kDenseWindowMs);
  for (std::size_t i = 1; i < before.size(); ++i) EXPECT_EQ(before[i] - before[i - 1], 801);
  // Each segment starts once the last burst before it is done, so totality
  // begins within one busy time of C2 and then fires every 2 s.
  const auto firstFrom = [&](std::int64_t t) {
    // The iterator is dereferenced at once, so t must have a shot at or after it.
    return ms(*std::find_if(shots.begin(), shots.end(), [&](const EclipseShot& s) { return ms(s) >= t; }));
  };
  const std::int64_t totalityStart = firstFrom(c2);
  // The dense run's last shot is 37 × 801 = 29637 ms into its 30 s, or 363 ms before C2, and stays
  // busy until 438 ms after C2.
  EXPECT_LT(totalityStart - c2, 801);
  EXPECT_EQ(firstFrom(totalityStart + 1) - totalityStart, 2000);
  ASSERT_GE(after.size(), 30u);
  EXPECT_LT(after.front() - c3, 2000);
  for (std::size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i] - after[i - 1], 801);
  // The partial phase resumes right after C3 + 30 s at 5 s.
  const std::int64_t resumed = firstFrom(c3 + kDenseWindowMs);
  EXPECT_LT(resumed - (c3 + kDenseWindowMs), 801);
  EXPECT_EQ(firstFrom(resumed + 1) - resumed, 5000);
}

TEST(EclipseShotTimelineTest, TotalLunarEclipseHasNoDenseSegments) {
  ShotTimelineInputs in = totalSolar();
  in.solar = false;
  in.totalityIntervalSeconds = 20;
  const auto shots = generateShotTimeline(in);
  const std::int64_t c2 = *in.secondContactMs;
  const std::int64_t c3 = *in.thirdContactMs;
  for (std::size_t i = 1; i < shots.size(); ++i) {
    const std::int64_t gap = ms(shots[i]) - ms(shots[i - 1]);
    // A gap belongs to the phase of its earlier shot: the one from C2 + 100 s to C3 still counts
    // as 20 s.
    const bool inTotality = ms(shots[i - 1]) >= c2 && ms(shots[i - 1]) < c3;
    EXPECT_EQ(gap, inTotality ? 20000 : 5000) << i;
  }
  EXPECT_EQ(ms(shots.front()), in.startMs);
  EXPECT_EQ(ms(shots.back()), in.endMs - 5000);
}

TEST(EclipseShotTimelineTest, FirstShotWaitsForTheBodyToRise) {
  ShotTimelineInputs in = partialSolar();
  const std::int64_t rise = kT0 + 4 * kMinute;
  in.rows = {rowAt(kT0, 12), rowAt(kT0 + 2 * kMinute, 12), rowAt(rise + 1000, 12, 1.0 / 1000, "Sunrise"),
             rowAt(kT0 + 10 * kMinute, 12)};
  // The lambda may read rise without capturing it because rise is a const integer with a constant
  // initialiser.
  in.belowHorizon = [](std::int64_t t) { return t <= rise; };
  const auto shots = generateShotTimeline(in);
  ASSERT_FALSE(shots.empty());
  // Steps of 5 s from the window start would give rise + 5 s; the list begins instead at the first
  // row that is above the horizon, and takes its label.
  EXPECT_EQ(ms(shots.front()), rise + 1000);
  EXPECT_EQ(shots.front().label, "Sunrise");

  in.belowHorizon = [](std::int64_t) { return true; };
  EXPECT_TRUE(generateShotTimeline(in).empty());
}

TEST(EclipseShotTimelineTest, BracketFramesAroundTheBaseShutter) {
  ShotTimelineInputs in = partialSolar();
  in.bracketsOn = true;
  in.rows = {bracketedRow(kT0, 10, 5, 1.0, 1.0 / 125), bracketedRow(kT0 + kMinute, 10, 5, 1.0, 1.0 / 125, "C1")};
  const auto shots = generateShotTimeline(in);
  ASSERT_GE(shots.size(), 5u);
  const std::vector<std::string> labels = {"-2.0 EV", "-1.0 EV", "0 EV", "+1.0 EV", "+2.0 EV"};
  // Doubling 1/125 s gives 1/62.5 and then 1/31.25 s; the expected values are the marked speeds
  // 1/60 and 1/30.
  const std::vector<double> shutters = {1.0 / 500, 1.0 / 250, 1.0 / 125, 1.0 / 60, 1.0 / 30};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(shots[i].label, labels[i]);
    EXPECT_NEAR(shots[i].exposure.shutterSeconds, shutters[i], 1e-9) << i;
    EXPECT_EQ(shots[i].exposure.iso, 200);
    EXPECT_DOUBLE_EQ(shots[i].exposure.fNumber, 5.6);
    // Offset and EV run in opposite directions: the −2.0 EV frame is exposed for EV 12, the +2.0
    // EV frame for EV 8.
    EXPECT_DOUBLE_EQ(shots[i].ev, 10 - (static_cast<double>(i) - 2));
    EXPECT_EQ(shots[i].bracketStep, 1.0);
    // The frames of one bracket share the start time of their burst.
    EXPECT_EQ(ms(shots[i]), kT0);
  }
  const auto labelled = std::find_if(shots.begin(), shots.end(), [](const EclipseShot& s) { return ms(s) >= kT0 + kMinute; });
  ASSERT_NE(labelled, shots.end());
  EXPECT_EQ(labelled->label, "C1 -2.0 EV");
  // Brackets off: one frame at the row's own settings.
  in.bracketsOn = false;
  const auto singles = generateShotTimeline(in);
  EXPECT_EQ(ms(singles[1]) - ms(singles[0]), 5000);
  EXPECT_EQ(singles[0].label, "");
  EXPECT_NEAR(singles[0].exposure.shutterSeconds, 1.0 / 125, 1e-12);
}

TEST(EclipseShotTimelineTest, RowWithDarkEvGetsAChosenBracket) {
  EclipseExposureRow row = rowAt(kT0, 12);
  row.brightEv = 13;
  row.darkEv = 9;
  // The span is brightEv − darkEv = 13 − 9 = 4; measured from the row's ev of 12 it would be 3.
  EXPECT_EQ(shotBracketOf(row, true, 5), chooseBracketSpec(5, 4));
  EXPECT_FALSE(shotBracketOf(row, false, 5));
  row.darkEv.reset();
  EXPECT_FALSE(shotBracketOf(row, true, 5));
}

TEST(EclipseShotTimelineTest, ReferenceSinglePrecedesEachBracket) {
  ShotTimelineInputs in = partialSolar();
  in.bracketsOn = true;
  in.referenceSingle = true;
  in.referenceLabel = "Reference single";
  // One second is shorter than the cycle of 810 + 1835 + 200 = 2845 ms, so the busy time decides
  // when the next burst starts.
  in.partialIntervalSeconds = 1;
  in.rows = {bracketedRow(kT0, 10, 3, 1.0, 1.0 / 100, "C1"), bracketedRow(kT0 + 10 * kMinute, 10, 3, 1.0, 1.0 / 100)};
  const auto shots = generateShotTimeline(in);
  ASSERT_GE(shots.size(), 8u);
  // L = 10 ms; B = 5 + 10 + 20 ms + 3 × 600; offset = 600 + 10 + 200; cycle = offset + B + 200.
  const std::int64_t offset = 810;
  const std::int64_t cycle = offset + 1835 + 200;
  EXPECT_EQ(ms(shots[0]), kT0);
  EXPECT_EQ(shots[0].label, "C1 · Reference single");
  EXPECT_FALSE(shots[0].bracketStep);
  EXPECT_EQ(ms(shots[1]), kT0 + offset);
  EXPECT_EQ(shots[1].label, "C1 -1.0 EV");
  // The single and its three bracket frames fill indexes 0 to 3, so index 4 opens the second
  // cycle.
  EXPECT_EQ(ms(shots[4]), kT0 + cycle);
  EXPECT_EQ(shots[4].label, "C1 · Reference single");
  // Without brackets the reference single is off.
  in.bracketsOn = false;
  const auto plain = generateShotTimeline(in);
  // A lone frame is busy for 10 + 600 + 200 = 810 ms, which fits into the 1 s interval.
  EXPECT_EQ(ms(plain[1]) - ms(plain[0]), 1000);
}

TEST(EclipseShotTimelineTest, DenseWayPrefersTheRowThatBringsADarkEv) {
  ShotTimelineInputs in = totalSolar();
  // C2 − 40 s is 500 s after the start, a whole number of 5 s steps, so a partial shot falls
  // exactly on the shared time, still outside the 30 s dense window.
  const std::int64_t shared = *in.secondContactMs - 40000;
  EclipseExposureRow withDark = rowAt(shared, 5);
  withDark.darkEv = 2;
  const EclipseExposureRow plain = rowAt(shared, 6);
  in.rows = {rowAt(kT0, 12), withDark, plain, rowAt(*in.secondContactMs, 8), rowAt(in.endMs, 12)};
  const auto shots = generateShotTimeline(in);
  const auto evAt = [&](std::int64_t t) -> double {
    for (const auto& s : shots) {
      if (ms(s) == t) return s.ev;
    }
    // NAN equals nothing, so a missing shot fails the comparison instead of passing by chance.
    return NAN;
  };
  EXPECT_EQ(evAt(shared), 6);  // the partial way takes the later row
  EXPECT_EQ(evAt(*in.secondContactMs - kDenseWindowMs), 5);  // the dense way keeps the one with a dark EV
}

TEST(EclipseShotTimelineTest, ListStopsGrowingAtTheLimit) {
  ShotTimelineInputs in;
  in.startMs = kT0;
  in.endMs = kT0 + 24 * 60 * kMinute;
  in.rows = {rowAt(kT0, 15, 1.0 / 32000)};
  // At 1 ms, a day would ask for 86,400,000 shots, so the limit ends the list; the final size is
  // one more than the limit.
  in.partialIntervalSeconds = 0.001;
  in.cameraOverheadMs = 0;
  EXPECT_EQ(generateShotTimeline(in).size(), kShotTimelineLimit + 1);
}

TEST(EclipseShotTimelineTest, BurstWarningWhenTheLongestBurstOutlastsTheShorterInterval) {
  // The burst is given in milliseconds, the intervals and the warning in seconds. The smaller
  // interval is reported whichever argument holds it, and a zero burst or interval gives no
  // warning.
  EXPECT_EQ(burstWarningFor(2400, 5, 2), (BurstWarning{2.4, 2}));
  EXPECT_FALSE(burstWarningFor(2400, 5, 3));
  EXPECT_FALSE(burstWarningFor(2000, 5, 2));  // exactly the interval fits
  EXPECT_EQ(burstWarningFor(2001, 2, 5), (BurstWarning{2.001, 2}));
  EXPECT_FALSE(burstWarningFor(0, 5, 2));
  EXPECT_FALSE(burstWarningFor(2400, 5, 0));
}

TEST(EclipseShotTimelineTest, BracketOffsetLabels) {
  // Zero has neither sign nor decimals; other offsets carry a sign and one decimal.
  EXPECT_EQ(bracketOffsetLabel(0), "0 EV");
  EXPECT_EQ(bracketOffsetLabel(0.7), "+0.7 EV");
  EXPECT_EQ(bracketOffsetLabel(-1.5), "-1.5 EV");
}

}  // namespace
}  // namespace orvane::planning
