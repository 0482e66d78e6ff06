/*
 * Follows a bracket from a row's brightness range to the exposure of its centre frame.
 * chooseBracketSpec turns a frame limit and a range into a frame count and step; planBrackets
 * gives one shape per group, keyed row_N in precision mode or coverage_all in coverage mode;
 * applyBracket returns the row with shape, centre and base exposure filled in. buildExposureRows
 * goes the whole way from keyframes to bracketed rows. The base exposure has to respect the
 * longest shutter and the ISO limits together.
 */
#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_exposure_rows.h"

namespace orvane::planning {
namespace {

using Mode = EclipseBracketExposureMode;

// The bracketed exposure takes over the f-number from this one; its ISO and shutter are worked out
// anew from the centre EV.
EclipseExposureRow rowOf(double ev, std::optional<double> bright, std::optional<double> dark, double fNumber = 8) {
  EclipseExposureRow row;
  row.ev = ev;
  row.brightEv = bright;
  row.darkEv = dark;
  row.exposure = {100, fNumber, 1.0 / 125, 0};
  return row;
}

TEST(EclipseBracketPlanTest, ChooseBracketSpecCases) {
  struct Case {
    int limit;
    double range;
    EclipseBracketSpec expected;
    const char* what;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The span is the step times one less than the frames: 5 at 1.3 spans 5.2. Where the limit
  // allows, more frames at a finer step win over fewer at a coarse one, so range 12 under limit 7
  // gives 7 at 2.0 although 5 at 3.0 would span it too. If nothing fits, the result is the widest
  // bracket allowed with covers false, such as 3 at 3.0 spanning 6 of 10.
  const Case cases[] = {
      {5, 0.05, {1, 0, 0, true}, "narrow range: one frame"},
      {5, 0.06, {3, 0.3, 0.6, true}, "just wider: three frames"},
      {1, 0.06, {1, 0, 0, false}, "limit 1 cannot cover"},
      {1, 0.04, {1, 0, 0, true}, "limit 1 with a narrow range"},
      {0, 2, {1, 0, 0, false}, "limit clamped up to 1"},
      {5, nan, {1, 0, 0, true}, "not a number counts as 0"},
      {5, -3, {1, 0, 0, true}, "negative counts as 0"},
      {5, 2, {3, 1.0, 2.0, true}, "3 frames suffice at 1.0"},
      {7, 5, {5, 1.3, 5.2, true}, "3 frames would need 2.5: 5 at 1.3"},
      {4, 5, {3, 2.5, 5.0, true}, "limit 4: 3 frames at the coarse step"},
      {4, 10, {3, 3.0, 6.0, false}, "limit 4 fallback: 3 frames at 3.0"},
      {5, 12, {5, 3.0, 12.0, true}, "5 frames up to 3.0"},
      {7, 12, {7, 2.0, 12.0, true}, "7 frames up to 2.0"},
      {7, 12.5, {7, 2.0, 12.0, false}, "7 frames no further than 2.0"},
      {7, 20, {7, 2.0, 12.0, false}, "nothing fits"},
      {9, 20, {7, 2.0, 12.0, false}, "limit clamped down to 7"},
      {6, 20, {5, 3.0, 12.0, false}, "an even limit falls to the odd count below"},
  };
  for (const Case& c : cases) {
    const EclipseBracketSpec shape = chooseBracketSpec(c.limit, c.range);
    EXPECT_EQ(shape.frames, c.expected.frames) << c.what;
    EXPECT_DOUBLE_EQ(shape.step, c.expected.step) << c.what;
    EXPECT_DOUBLE_EQ(shape.span, c.expected.span) << c.what;
    EXPECT_EQ(shape.covers, c.expected.covers) << c.what;
  }
}

TEST(EclipseBracketPlanTest, TheStepLadderWhole) {
  // The rungs are third and half stops written with one decimal, so spans are multiples of 0.3 or
  // 0.7 and not of exact thirds. The top rung has no successor, hence the check on i below.
  const double ladder[] = {0.3, 0.5, 0.7, 1.0, 1.3, 1.5, 1.7, 2.0, 2.3, 2.5, 2.7, 3.0};
  // Three frames over twice a rung need that rung; a hair more needs the next.
  for (std::size_t i = 0; i < std::size(ladder); ++i) {
    EXPECT_DOUBLE_EQ(chooseBracketSpec(3, 2 * ladder[i]).step, ladder[i]) << ladder[i];
    if (i + 1 < std::size(ladder)) EXPECT_DOUBLE_EQ(chooseBracketSpec(3, 2 * ladder[i] + 1e-6).step, ladder[i + 1]);
  }
}

TEST(EclipseBracketPlanTest, PrecisionGroupsAreTheRowsWithADarkEv) {
  const std::vector<EclipseExposureRow> rows = {rowOf(12, 13, 10), rowOf(12, std::nullopt, std::nullopt),
                                                rowOf(12, 12.02, 12), rowOf(10, std::nullopt, 7)};
  // The range runs from the bright EV down to the dark EV, and a missing bright EV is replaced by
  // the row's own: row_0 has 13 − 10 = 3 and row_3 has 10 − 7 = 3. Keys keep the index in the full
  // list, so the rows passed over leave gaps.
  const auto plans = planBrackets(rows, 5, Mode::precision, std::nullopt);
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans.at("row_0").shape, (EclipseBracketSpec{3, 1.5, 3.0, true}));
  EXPECT_EQ(plans.at("row_3").shape, (EclipseBracketSpec{3, 1.5, 3.0, true}));
  EXPECT_FALSE(plans.at("row_0").centreEv) << "precision brackets have no centre";
}

TEST(EclipseBracketPlanTest, SmoothingKeepsTheBracketOfTheRowBefore) {
  // Ranges 1.5 (own: 3 at 1.0), 1.3 (own would be 3 at 0.7, within 1/3 of 1.5: keeps 3 at 1.0),
  // 1.0 (0.5 below the last own range 1.5: its own 3 at 0.5).
  const std::vector<EclipseExposureRow> rows = {rowOf(10, std::nullopt, 8.5), rowOf(10, std::nullopt, 8.7),
                                                rowOf(10, std::nullopt, 9)};
  const auto plans = planBrackets(rows, 5, Mode::precision, std::nullopt);
  EXPECT_EQ(plans.at("row_0").shape, (EclipseBracketSpec{3, 1.0, 2.0, true}));
  EXPECT_EQ(plans.at("row_1").shape, (EclipseBracketSpec{3, 1.0, 2.0, true}));
  EXPECT_EQ(plans.at("row_2").shape, (EclipseBracketSpec{3, 0.5, 1.0, true}));

  // The third of a stop either side.
  const auto at = [](double second) {
    // The first row has range 1.5 and the second has the range passed in. Its own shape would be 3
    // at 0.7 in both checks below, so a step of 1.0 shows that the earlier bracket was kept; a
    // difference of exactly a third still keeps it.
    const std::vector<EclipseExposureRow> pair = {rowOf(10, std::nullopt, 8.5), rowOf(10, std::nullopt, 10 - second)};
    return planBrackets(pair, 5, Mode::precision, std::nullopt).at("row_1").shape;
  };
  EXPECT_EQ(at(1.5 - 1.0 / 3), (EclipseBracketSpec{3, 1.0, 2.0, true})) << "1/3 below: kept";
  EXPECT_EQ(at(1.16), (EclipseBracketSpec{3, 0.7, 1.4, true})) << "more than 1/3 below: own";
}

TEST(EclipseBracketPlanTest, CoverageIsOneBracketForAllRows) {
  // Brightest and darkest come from different rows: 15 from the first and 2 from the third. That
  // makes the range 13 and the centre (15 + 2) / 2 = 8.5.
  const std::vector<EclipseExposureRow> rows = {rowOf(14, 15, std::nullopt), rowOf(8, 13, 3),
                                                rowOf(4, std::nullopt, 2, 5.6)};
  const auto plans = planBrackets(rows, 7, Mode::coverage, std::nullopt);
  ASSERT_EQ(plans.size(), 1u);
  const EclipseRowBracket& plan = plans.at("coverage_all");
  EXPECT_EQ(plan.shape, chooseBracketSpec(7, 13));
  EXPECT_DOUBLE_EQ(*plan.centreEv, 8.5);

  const ExposureConstraints constraints;
  std::vector<EclipseExposureRow> applied;
  for (const auto& row : rows) applied.push_back(applyBracket(row, constraints, "coverage_all", plan, 30));
  for (const auto& row : applied) {
    EXPECT_EQ(row.bracket, plan.shape);
    EXPECT_EQ(row.bracketCentreEv, 8.5);
    EXPECT_EQ(row.longestShutter, 30);
    EXPECT_EQ(row.phaseKey, "coverage_all");
  }
  // The first two rows differ in EV, 14 against 8, yet share the exposure because it is worked out
  // from the common centre and the f-number.
  EXPECT_EQ(applied[0].bracketBaseExposure, applied[1].bracketBaseExposure) << "same f-number, same exposure";
  EXPECT_EQ(applied[2].bracketBaseExposure->fNumber, 5.6) << "the row's f-number is kept";
  EXPECT_NE(applied[2].bracketBaseExposure, applied[0].bracketBaseExposure);
}

TEST(EclipseBracketPlanTest, TheCamerasBracketAsItIs) {
  const std::vector<EclipseExposureRow> rows = {rowOf(12, 13, 10.5), rowOf(12, 13, 5)};
  // The camera's 5 frames at 0.7 are taken unchanged and span 2.8; only covers is worked out for
  // each row. Row 0 needs 13 − 10.5 = 2.5 and fits, row 1 needs 8 and does not.
  const auto plans = planBrackets(rows, 7, Mode::precision, CameraBracket{5, 0.7});
  EXPECT_EQ(plans.at("row_0").shape, (EclipseBracketSpec{5, 0.7, 2.8, true}));
  EXPECT_EQ(plans.at("row_1").shape, (EclipseBracketSpec{5, 0.7, 2.8, false}));
}

TEST(EclipseBracketPlanTest, ApplyBracketLeavesRowsWithoutOne) {
  const EclipseExposureRow plain = rowOf(10, std::nullopt, std::nullopt);
  EclipseExposureRow keyed = plain;
  keyed.phaseKey = "lunar_totality";
  const ExposureConstraints constraints;
  const EclipseRowBracket precisionPlan{{3, 1.0, 2.0, true}, std::nullopt};
  // A row without a dark EV stays as it was even when a plan is passed in, and the next check
  // shows the reverse, a row with a dark EV but no plan.
  const EclipseExposureRow unchanged = applyBracket(keyed, constraints, "row_0", precisionPlan, 30);
  EXPECT_FALSE(unchanged.bracket);
  EXPECT_EQ(unchanged.phaseKey, "lunar_totality");
  EXPECT_FALSE(applyBracket(rowOf(10, 12, 8), constraints, "row_0", std::nullopt, 30).bracket);

  // A row's own phase key stays; an empty one takes the group id.
  EclipseExposureRow dark = rowOf(10, 12, 8);
  dark.phaseKey = "lunar_totality";
  EXPECT_EQ(applyBracket(dark, constraints, "row_0", precisionPlan, 30).phaseKey, "lunar_totality");
  dark.phaseKey = "";
  EXPECT_EQ(applyBracket(dark, constraints, "row_0", precisionPlan, 30).phaseKey, "row_0");
  EXPECT_EQ(applyBracket(dark, constraints, "row_0", precisionPlan, 30).bracketCentreEv, 10) << "(12 + 8) / 2";
}

TEST(EclipseBracketPlanTest, TheCentreFrameLeavesRoomForTheLongestFrame) {
  // The arguments are the wanted centre, the stops from the centre to the longest frame, and the
  // longest shutter. The centre is first put on a standard speed, 7.5 s on 8 s, then moved down
  // until its longest frame, also rounded to a standard speed, fits. From 0.55 s it starts at 0.6
  // s and ends at 0.5 s, where the longest frame is exactly 1 s.
  EXPECT_EQ(longestBracketCentre(7.5, 2, 30), 8) << "8 s × 4 rounds to 30 s";
  EXPECT_EQ(longestBracketCentre(30, 0, 30), 30);
  EXPECT_EQ(longestBracketCentre(0.55, 1, 1), 0.5) << "0.6 s × 2 rounds to 1.3 s: one rung down";
  EXPECT_EQ(longestBracketCentre(1.0 / 32000, 20, 1e-9), 1.0 / 32000) << "stops at the first rung";

  // A 5-frame bracket at 1.0 EV under 30 s: the centre at 8 s, the ISO for the centre EV.
  const ExposureConstraints constraints{.lowestIso = 100, .highestIso = 25600};
  // Half of the span of 4 is 2 stops, so the longest frame takes four times the centre's shutter:
  // 30 / 4 = 7.5 s, which goes to 8 s.
  const EclipseRowBracket plan{{5, 1.0, 4.0, true}, 0.0};
  const EclipseExposureRow row = applyBracket(rowOf(0, 2, -2), constraints, "coverage_all", plan, 30);
  ASSERT_TRUE(row.bracketBaseExposure);
  EXPECT_EQ(row.bracketBaseExposure->shutterSeconds, 8);
  EXPECT_EQ(row.bracketBaseExposure->fNumber, 8);
  EXPECT_EQ(row.bracketBaseExposure->iso, 800) << "trunc(100 × 64 / 8) = 800";
  EXPECT_EQ(row.bracketBaseExposure->residualEv, 0);
}

TEST(EclipseBracketPlanTest, TheCentreIsoIsClampedIntoTheLimitsAndTheShutterFollows) {
  const ExposureConstraints constraints{.shortestShutter = 1.0 / 8000, .lowestIso = 100, .highestIso = 25600};
  // Very dark: ISO 218453 wanted at 30 s; clamped to 25600, the shutter that EV asks at it is past 30 s.
  const EclipseRowBracket dark{{1, 0, 0, true}, -10.0};
  const auto darkRow = applyBracket(rowOf(-10, std::nullopt, -10), constraints, "coverage_all", dark, 30);
  EXPECT_EQ(darkRow.bracketBaseExposure->iso, 25600);
  EXPECT_EQ(darkRow.bracketBaseExposure->shutterSeconds, 30) << "256 s on the ladder's top";
  // Far too dark for any ISO: the ceiling still holds.
  const EclipseRowBracket darkest{{1, 0, 0, true}, -40.0};
  // The ISO wanted is 6400 × 2^40 / 30, about 2.3 × 10^14. That is beyond a 32-bit integer, so the
  // clamp must work before the value is narrowed.
  const auto darkestRow = applyBracket(rowOf(-40, std::nullopt, -40), constraints, "coverage_all", darkest, 30);
  EXPECT_EQ(darkestRow.bracketBaseExposure->iso, 25600);
  // Very bright: ISO 0 wanted; clamped to 100, 64 / 2^15 s.
  const EclipseRowBracket bright{{1, 0, 0, true}, 15.0};
  const auto brightRow = applyBracket(rowOf(15, std::nullopt, 15), constraints, "coverage_all", bright, 30);
  EXPECT_EQ(brightRow.bracketBaseExposure->iso, 100);
  // 64 / 32768 is 1/512 s, which the row stores as the standard 1/500 s. shutterForIsoAndEv itself
  // returns the unrounded time, f-number² × 100 / (ISO × 2^EV): for ISO 400, EV 2 and f/4 that is
  // 1600 / 1600 = 1 s.
  EXPECT_EQ(brightRow.bracketBaseExposure->shutterSeconds, 1.0 / 500);
  EXPECT_DOUBLE_EQ(shutterForIsoAndEv(100, 15, 8), 64.0 / 32768);
  EXPECT_DOUBLE_EQ(shutterForIsoAndEv(400, 2, 4), 1);
}

TEST(EclipseBracketPlanTest, BuildExposureRowsBracketsInBothModes) {
  // The first keyframe does not interpolate, so the schedule gives two rows, one for each
  // keyframe. Only the first has a dark EV, which is what separates the two modes below.
  EclipseExposureKeyframe k0{.timeMs = 0, .ev = 12, .brightEv = 13, .darkEv = 9, .interpolate = false};
  EclipseExposureKeyframe k1{.timeMs = 60'000, .ev = 14};
  const EclipseExposureSchedule schedule{{k0, k1}, 0};
  EclipseExposureRowSettings settings{.bracketsOn = true, .bracketMode = 1, .bracketShots = 5};
  auto rows = buildExposureRows(schedule, settings);
  ASSERT_EQ(rows.size(), 2u);
  // The range is 13 − 9 = 4. Three frames at 2.0 would span it, but with five allowed the finer
  // step of 1.0 is chosen.
  EXPECT_EQ(rows[0].bracket, (EclipseBracketSpec{5, 1.0, 4.0, true}));
  EXPECT_EQ(rows[0].phaseKey, "row_0");
  EXPECT_FALSE(rows[1].bracket) << "precision: no dark EV, no bracket";
  settings.bracketMode = 0;
  rows = buildExposureRows(schedule, settings);
  // In coverage mode the second row is bracketed too, and its plain EV of 14 becomes the bright
  // end because it lies above the first row's 13.
  EXPECT_EQ(rows[0].bracket, rows[1].bracket);
  EXPECT_EQ(rows[1].bracketCentreEv, 11.5) << "between 14 and 9";
  EXPECT_EQ(rows[1].longestShutter, 30);
}

}  // namespace
}  // namespace orvane::planning
