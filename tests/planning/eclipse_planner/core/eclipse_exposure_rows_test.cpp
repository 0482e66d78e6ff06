/*
 * Checks how exposure keyframes become the rows of an exposure table. rowsFromKeyframes takes
 * ready constraints and an adjustment order, while buildExposureRows starts from a whole schedule
 * plus settings and also covers sky dimming and brackets. On the way, a ramp between two keyframes
 * is cut at its third-stop crossings, rows of the same time and EV merge, the result is sorted by
 * time and row EVs are solved into exposures. Expected times and EVs are worked out by hand from
 * simple slopes, so a change in rounding, merging or clamping shows up as a wrong time or count.
 */
#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "planning/eclipse_planner/core/lunar_brightness_model.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMinute = 60'000;

// Leaves the label, contact flag, phase and the bright and dark EVs at their defaults, so a test
// sets just the fields it is about. Without the third argument the keyframe starts no ramp, and
// the next one follows as a step.
EclipseExposureKeyframe keyframe(std::int64_t timeMs, double ev, bool interpolate = false) {
  return {.timeMs = timeMs, .ev = ev, .interpolate = interpolate};
}

std::vector<std::int64_t> timesOf(const std::vector<EclipseExposureRow>& rows) {
  std::vector<std::int64_t> times;
  for (const auto& row : rows) times.push_back(row.time.millisecondsSinceEpoch());
  return times;
}

std::vector<double> evsOf(const std::vector<EclipseExposureRow>& rows) {
  std::vector<double> evs;
  for (const auto& row : rows) evs.push_back(row.ev);
  return evs;
}

TEST(EclipseExposureRowsTest, RoundToThird) {
  EXPECT_DOUBLE_EQ(roundToThird(11.7), 35.0 / 3);
  EXPECT_DOUBLE_EQ(roundToThird(0.5), 2.0 / 3) << "1.5 thirds rounds up";
  EXPECT_DOUBLE_EQ(roundToThird(-0.5), -2.0 / 3) << "and away from zero below it";
  EXPECT_EQ(roundToThird(3), 3);
}

TEST(EclipseExposureRowsTest, ARampAddsARowAtEveryThirdStop) {
  const ExposureConstraints constraints;
  const AdjustmentOrder order = adjustmentOrder(1);
  // The EV falls one stop in 600,000 ms, so it crosses 35/3 after a third of that time, 200,000
  // ms, and 34/3 after 400,000 ms. With the two keyframes themselves that makes four rows. The
  // interpolate flag of the earlier keyframe governs the ramp; the later one needs none.
  EclipseExposureKeyframe first = keyframe(0, 12, true);
  first.label = "Start";
  first.contact = true;
  first.phaseKey = "lunar_partial_ingress";
  EclipseExposureKeyframe second = keyframe(10 * kMinute, 11);
  second.label = "End";
  second.phaseKey = "lunar_totality";
  const std::vector<EclipseExposureKeyframe> keyframes = {first, second};
  const auto rows = rowsFromKeyframes(constraints, keyframes, order);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(timesOf(rows), (std::vector<std::int64_t>{0, 200'000, 400'000, 600'000}));
  const std::vector<double> evs = evsOf(rows);
  const double expected[] = {12, 35.0 / 3, 34.0 / 3, 11};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(evs[i], expected[i], 1e-12) << i;
  EXPECT_EQ(rows[0].label, "Start");
  EXPECT_TRUE(rows[0].contact);
  EXPECT_FALSE(rows[1].label);
  EXPECT_FALSE(rows[1].contact);
  EXPECT_FALSE(rows[2].label);
  EXPECT_EQ(rows[3].label, "End");
  EXPECT_EQ(rows[1].phaseKey, "lunar_partial_ingress") << "between: the first keyframe's phase";
  EXPECT_EQ(rows[3].phaseKey, "lunar_totality");
  for (const auto& row : rows) {
    EXPECT_EQ(row.exposure, solveExposureWithUsableIso(constraints, order, row.ev));
    EXPECT_FALSE(row.darkExposure);
  }
}

TEST(EclipseExposureRowsTest, NoRampWithoutInterpolationOrChange) {
  const ExposureConstraints constraints;
  const AdjustmentOrder order = adjustmentOrder(1);
  const std::vector<EclipseExposureKeyframe> flat = {keyframe(0, 10, true), keyframe(10 * kMinute, 10)};
  EXPECT_EQ(timesOf(rowsFromKeyframes(constraints, flat, order)), (std::vector<std::int64_t>{0, 10 * kMinute}));
  const std::vector<EclipseExposureKeyframe> stepped = {keyframe(0, 12), keyframe(10 * kMinute, 11)};
  EXPECT_EQ(timesOf(rowsFromKeyframes(constraints, stepped, order)), (std::vector<std::int64_t>{0, 10 * kMinute}));
  // One keyframe spans no interval, so the answer is empty rather than a single row, even with
  // interpolation on. An empty schedule also gives no rows.
  const std::vector<EclipseExposureKeyframe> single = {keyframe(0, 12, true)};
  EXPECT_TRUE(rowsFromKeyframes(constraints, single, order).empty());
  EXPECT_TRUE(buildExposureRows({single, 0}, {}).empty());
  EXPECT_TRUE(buildExposureRows({}, {}).empty());
}

TEST(EclipseExposureRowsTest, BrightAndDarkRampsAddTheirCrossings) {
  // The main EV stays at 10 and the bright one at 12, so rows between the ends can come from the
  // dark EV alone. Going from 9 to 8 in six minutes, it passes 26/3 at two minutes and 25/3 at
  // four.
  EclipseExposureKeyframe k0 = keyframe(0, 10, true);
  k0.brightEv = 12;
  k0.darkEv = 9;
  EclipseExposureKeyframe k1 = keyframe(6 * kMinute, 10);
  k1.brightEv = 12;
  k1.darkEv = 8;
  const std::vector<EclipseExposureKeyframe> keyframes = {k0, k1};
  const auto rows = rowsFromKeyframes({}, keyframes, adjustmentOrder(1));
  // The dark EV falls a stop: thirds at 2 and 4 minutes.
  EXPECT_EQ(timesOf(rows), (std::vector<std::int64_t>{0, 2 * kMinute, 4 * kMinute, 6 * kMinute}));
  EXPECT_NEAR(*rows[1].darkEv, 26.0 / 3, 1e-12);
  EXPECT_EQ(rows[1].brightEv, 12);
  ASSERT_TRUE(rows[1].darkExposure);
  EXPECT_EQ(*rows[1].darkExposure, solveExposureWithUsableIso({}, adjustmentOrder(1), *rows[1].darkEv));
}

TEST(EclipseExposureRowsTest, ADarkEvOfOneKeyframeOnlyBelongsToItsEnd) {
  EclipseExposureKeyframe k0 = keyframe(0, 12, true);
  // The first keyframe has no dark EV to ramp from, so nothing can be interpolated towards the 5
  // set here. The four rows come from the main EV falling from 12 to 11, and the dark EV appears
  // on the last of them.
  EclipseExposureKeyframe k1 = keyframe(10 * kMinute, 11);
  k1.darkEv = 5;
  const std::vector<EclipseExposureKeyframe> keyframes = {k0, k1};
  const auto rows = rowsFromKeyframes({}, keyframes, adjustmentOrder(1));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(rows[0].darkEv);
  EXPECT_FALSE(rows[2].darkEv);
  EXPECT_EQ(rows[3].darkEv, 5);
}

TEST(EclipseExposureRowsTest, RowsOfTheSameTimeAndEvMerge) {
  const AdjustmentOrder order = adjustmentOrder(1);
  EclipseExposureKeyframe labelled = keyframe(0, 10);
  labelled.label = "Totality starts";
  labelled.contact = true;
  const std::vector<EclipseExposureKeyframe> keyframes = {keyframe(0, 10), labelled, keyframe(kMinute, 9)};
  const auto rows = rowsFromKeyframes({}, keyframes, order);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].label, "Totality starts");
  EXPECT_TRUE(rows[0].contact);

  // Unlabelled, not contacts: the lower dark EV wins; a missing dark EV counts as the largest.
  EclipseExposureKeyframe dark = keyframe(0, 10);
  dark.darkEv = 4;
  EclipseExposureKeyframe darker = keyframe(0, 10);
  darker.darkEv = 3;
  // The order tries both directions: 4 replaces the row without a dark EV, 3 replaces 4, and the
  // second 4 must not displace 3.
  const std::vector<EclipseExposureKeyframe> lower = {keyframe(0, 10), dark, darker, dark, keyframe(kMinute, 9)};
  const auto merged = rowsFromKeyframes({}, lower, order);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].darkEv, 3);

  // A labelled row is not replaced by an unlabelled one.
  const std::vector<EclipseExposureKeyframe> kept = {labelled, darker, keyframe(kMinute, 9)};
  // The unlabelled rival has a dark EV of 3 and the labelled row has none, so the label is weighed
  // before the dark EV.
  EXPECT_EQ(rowsFromKeyframes({}, kept, order)[0].label, "Totality starts");
  // Different EVs at one time stay apart.
  const std::vector<EclipseExposureKeyframe> apart = {keyframe(0, 10), keyframe(0, 8), keyframe(kMinute, 9)};
  EXPECT_EQ(rowsFromKeyframes({}, apart, order).size(), 3u);
}

TEST(EclipseExposureRowsTest, RowsAreSortedByTime) {
  const std::vector<EclipseExposureKeyframe> keyframes = {keyframe(2 * kMinute, 10), keyframe(0, 9),
                                                          keyframe(kMinute, 8)};
  EXPECT_EQ(timesOf(rowsFromKeyframes({}, keyframes, adjustmentOrder(1))),
            (std::vector<std::int64_t>{0, kMinute, 2 * kMinute}));
}

TEST(EclipseExposureRowsTest, ConstraintsFromTheSettings) {
  // These limits contradict the base values. A larger f-number is a narrower aperture, so a
  // narrowest of 4 is raised to max(4, 5.6) = 5.6 and a widest of 8 is lowered to min(8, 5.6) =
  // 5.6. The ISO floor of 800 comes down to 400, and the usable 200 and the ceiling 300 go up to
  // 400, which keeps lowest ≤ base ≤ usable ≤ highest.
  EclipseExposureRowSettings s{.shortestShutter = 0.001, .longestShutter = 20, .aperture = 5.6,
                               .narrowestAperture = 4, .widestAperture = 8, .iso = 400, .isoFloor = 800,
                               .isoMaxUsable = 200, .isoCeiling = 300, .rampingPriority = 3};
  ExposureConstraints c = rowConstraints(s);
  EXPECT_EQ(c.shortestShutter, 0.001);
  EXPECT_EQ(c.longestShutter, 20);
  EXPECT_EQ(c.baseAperture, 5.6);
  EXPECT_EQ(c.narrowestAperture, 5.6) << "never below the base";
  EXPECT_EQ(c.widestAperture, 5.6) << "never above the base";
  EXPECT_EQ(c.baseIso, 400);
  EXPECT_EQ(c.lowestIso, 400);
  EXPECT_EQ(c.usableIso, 400) << "a usable ISO below the base ISO is the base ISO";
  EXPECT_EQ(c.highestIso, 400);
  EXPECT_EQ(c.priority, 3);

  const EclipseExposureRowSettings defaults;
  c = rowConstraints(defaults);
  EXPECT_EQ(c.narrowestAperture, 22);
  EXPECT_EQ(c.widestAperture, 2.8);
  EXPECT_EQ(c.lowestIso, 100);
  EXPECT_EQ(c.usableIso, 6400);
  EXPECT_EQ(c.highestIso, 25600);

  // The shutter cap: cuts the longest shutter, never below the shortest; not a finite number, none.
  struct Case {
    double cap;
    double longest;
  };
  const Case cases[] = {{2, 2},
                        {60, 20},
                        {0.0001, 0.001},
                        {std::numeric_limits<double>::infinity(), 20},
                        {std::numeric_limits<double>::quiet_NaN(), 20}};
  for (const Case& k : cases) {
    // Just the cap changes between cases, so the limits of 0.001 s and 20 s set above still apply:
    // 60 leaves 20 alone, and 0.0001 is lifted to 0.001.
    s.shutterCap = k.cap;
    EXPECT_EQ(rowConstraints(s).longestShutter, k.longest) << k.cap;
  }
}

TEST(EclipseExposureRowsTest, SkyDimmingLowersEveryEvBeforeSolving) {
  EclipseExposureKeyframe k0 = keyframe(0, 12, true);
  k0.brightEv = 13;
  k0.darkEv = 6;
  EclipseExposureKeyframe k1 = keyframe(10 * kMinute, 11);
  k1.brightEv = 13;
  k1.darkEv = 5;
  EclipseExposureSchedule lit{{k0, k1}, 10};
  EclipseExposureSchedule dim = lit;
  for (auto& k : dim.keyframes) {
    k.ev -= 2;
    *k.brightEv -= 2;
    *k.darkEv -= 2;
  }
  // Shifting all EVs by two whole stops leaves the ramp's slopes and the times of its third-stop
  // crossings in place, so both schedules must give the same rows. The starting EVs are whole
  // numbers, from which 2 is subtracted exactly.
  const EclipseExposureRowSettings dimmed{.skyDimmingEv = 2};
  const auto rows = buildExposureRows(lit, dimmed);
  const auto expected = buildExposureRows(dim, {});
  ASSERT_EQ(rows.size(), expected.size());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].ev, 10);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].ev, expected[i].ev);
    EXPECT_EQ(rows[i].darkEv, expected[i].darkEv);
    EXPECT_EQ(rows[i].exposure, expected[i].exposure);
    EXPECT_FALSE(rows[i].bracket) << "brackets off";
  }
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The total lunar eclipse of 2025-03-14 from its umbral contacts, with the brightness model's EVs.
TEST(EclipseExposureRowsTest, ARealLunarEclipseInThirdStops) {
  const auto at = [](int h, int mi) { return base::DateTime::utc(2025, 3, 14, h, mi).millisecondsSinceEpoch(); };
  EclipseExposureSchedule schedule;
  for (const auto& [h, mi] : {std::pair{5, 9}, {5, 40}, {6, 26}, {6, 58}, {7, 31}, {8, 47}}) {
    const std::int64_t t = at(h, mi);
    const LunarEvRange range = lunarEvRange(t);
    schedule.keyframes.push_back(
        {.timeMs = t, .ev = lunarSceneEv(t), .brightEv = range.brightEv, .darkEv = range.darkEv, .interpolate = true});
  }
  const auto rows = buildExposureRows(schedule, {.bracketsOn = true, .bracketMode = 1, .bracketShots = 7});
  ASSERT_GT(rows.size(), schedule.keyframes.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Applies to the keyframes' own rows as well, although the model's EVs went into the schedule
    // unrounded, so row EVs are brought to thirds on the way. For an EV such as 35/3 the product
    // is 35 up to floating-point error, hence the tolerance.
    EXPECT_NEAR(rows[i].ev * 3, std::round(rows[i].ev * 3), 1e-9) << i;
    if (i > 0) EXPECT_LE(rows[i - 1].time, rows[i].time) << i;
  }
  // Totality is darker than the partial phase around it, and its bright and dark ends get a bracket.
  EXPECT_LT(rows[rows.size() / 2].ev, rows.front().ev);
  EXPECT_TRUE(
      std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.bracket && row.bracket->frames > 1; }));
}

}  // namespace
}  // namespace orvane::planning
