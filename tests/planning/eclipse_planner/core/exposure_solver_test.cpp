#include "planning/eclipse_planner/core/exposure_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace orvane::planning {
namespace {

using P = ExposureParameter;

double ev100(int iso, double n, double t) { return std::log2(n * n / t) - std::log2(iso / 100.0); }

// Limits that hold every setting at ISO 100, f/1 and 1 s (EV 0), so a residual stays as the target made it.
ExposureConstraints pinned() {
  return {.shortestShutter = 1,
          .longestShutter = 1,
          .narrowestAperture = 1,
          .baseAperture = 1,
          .widestAperture = 1,
          .lowestIso = 100,
          .baseIso = 100,
          .usableIso = 100,
          .highestIso = 100,
          .priority = 0};
}

TEST(ExposureSolverTest, AdjustmentOrderForEveryCode) {
  const AdjustmentOrder expected[] = {
      {P::shutter, P::aperture, P::iso}, {P::shutter, P::iso, P::aperture}, {P::aperture, P::shutter, P::iso},
      {P::aperture, P::iso, P::shutter}, {P::iso, P::aperture, P::shutter}, {P::iso, P::shutter, P::aperture},
  };
  for (int code = 0; code < 6; ++code) EXPECT_EQ(adjustmentOrder(code), expected[code]) << code;
  for (const int code : {-1, 6, 99}) EXPECT_EQ(adjustmentOrder(code), expected[0]) << code;
}

TEST(ExposureSolverTest, WithHighestIsoReplacesOnlyTheCeiling) {
  const ExposureConstraints base;
  const ExposureConstraints changed = withHighestIso(base, 3200);
  EXPECT_EQ(changed.highestIso, 3200);
  ExposureConstraints back = changed;
  back.highestIso = base.highestIso;
  EXPECT_EQ(back.usableIso, base.usableIso);
  EXPECT_EQ(back.baseAperture, base.baseAperture);
  EXPECT_EQ(back.shortestShutter, base.shortestShutter);
}

TEST(ExposureSolverTest, TargetAtTheBaseSettingsRunsNoStep) {
  const ExposureConstraints c{.shortestShutter = 1.0 / 8000, .baseAperture = 7.9, .baseIso = 100};
  const ExposureTriple triple = solveExposure(c, adjustmentOrder(1), ev100(100, 7.9, 1.0 / 8000));
  EXPECT_EQ(triple, (ExposureTriple{100, 8.0, 1.0 / 8000, 0}));
}

TEST(ExposureSolverTest, AResidualOfATenthIsKeptJustBelowItIsReached) {
  const AdjustmentOrder order = adjustmentOrder(0);
  EXPECT_DOUBLE_EQ(solveExposure(pinned(), order, 0.1).residualEv, 0.1);
  EXPECT_DOUBLE_EQ(solveExposure(pinned(), order, -0.1).residualEv, -0.1);
  EXPECT_EQ(solveExposure(pinned(), order, 0.0999).residualEv, 0);
  EXPECT_EQ(solveExposure(pinned(), order, -0.0999).residualEv, 0);
  // Beyond the limits the residual says which way the frame misses.
  EXPECT_NEAR(solveExposure(pinned(), order, 3).residualEv, 3, 1e-12) << "overexposed";
  EXPECT_NEAR(solveExposure(pinned(), order, -3).residualEv, -3, 1e-12) << "underexposed";
}

TEST(ExposureSolverTest, ShutterFirstThenIsoThenAperture) {
  ExposureConstraints c{.shortestShutter = 1.0 / 8000, .longestShutter = 30, .narrowestAperture = 22,
                        .baseAperture = 8, .widestAperture = 2.8, .lowestIso = 100, .baseIso = 100,
                        .usableIso = 1600, .highestIso = 1600, .priority = 1};
  const AdjustmentOrder order = adjustmentOrder(1);
  // The shutter reaches 30 s and the ISO makes up the rest; the aperture stays.
  EXPECT_EQ(solveExposure(c, order, -2), (ExposureTriple{800, 8.0, 30, 0}));
  // With the ISO at its ceiling the aperture opens, here to its widest.
  EXPECT_EQ(solveExposure(c, order, -6), (ExposureTriple{1600, 2.8, 30, 0}));
  const ExposureTriple darker = solveExposure(c, order, -7);
  EXPECT_EQ(darker.iso, 1600);
  EXPECT_EQ(darker.fNumber, 2.8);
  EXPECT_EQ(darker.shutterSeconds, 30);
  EXPECT_NEAR(darker.residualEv, -7 - ev100(1600, 2.8, 30), 1e-9);
}

TEST(ExposureSolverTest, ABrightSceneKeepsTheShortestShutter) {
  const ExposureConstraints c{.shortestShutter = 1.0 / 8000, .narrowestAperture = 22, .baseAperture = 8,
                              .lowestIso = 100, .baseIso = 100};
  // EV 22: the shutter stays at 1/8000 s and the aperture closes to f/22; 0.12 EV remain.
  const ExposureTriple triple = solveExposure(c, adjustmentOrder(0), 22);
  EXPECT_EQ(triple.shutterSeconds, 1.0 / 8000);
  EXPECT_EQ(triple.fNumber, 22);
  EXPECT_EQ(triple.iso, 100);
  EXPECT_NEAR(triple.residualEv, 22 - ev100(100, 22, 1.0 / 8000), 1e-9);
  EXPECT_GT(triple.residualEv, 0);
}

TEST(ExposureSolverTest, AnIsoBelowTheLadderIsKept) {
  const ExposureConstraints c{.shortestShutter = 1.0 / 8000, .longestShutter = 1.0 / 8000, .narrowestAperture = 8,
                              .baseAperture = 8, .widestAperture = 8, .lowestIso = 25, .baseIso = 100};
  // ISO first: a scene 100/40.5 times brighter than the base asks for ISO 40.5, truncated to 40.
  const double target = ev100(100, 8, 1.0 / 8000) + std::log2(100 / 40.5);
  EXPECT_EQ(solveExposure(c, adjustmentOrder(4), target).iso, 40);
}

TEST(ExposureSolverTest, AFarTooDarkSceneStopsAtTheIsoCeiling) {
  // ISO first: 100 × 2^48 is far past any int; the ceiling holds.
  const ExposureConstraints c;
  const ExposureTriple triple = solveExposure(c, adjustmentOrder(4), -30);
  EXPECT_EQ(triple.iso, 25600);
  EXPECT_EQ(triple.fNumber, 2.8);
  EXPECT_EQ(triple.shutterSeconds, 30);
  EXPECT_LT(triple.residualEv, -20);
}

TEST(ExposureSolverTest, SnapSolvedIsoInsideAndOutsideTheLadder) {
  struct Case {
    std::int64_t iso;
    int expected;
  };
  const Case cases[] = {{40, 40},       {49, 49},         {50, 50},         {57, 50} /* tie: the lower */,
                        {58, 64},       {853, 800},       {25600, 25600},   {38400, 25600} /* tie */,
                        {38401, 51200}, {102400, 102400}, {102401, 102401}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(snapSolvedIso(c.iso), c.expected) << c.iso;
}

TEST(ExposureSolverTest, SnapSolvedApertureMapsEachThirdStopOntoItsMarkedNumber) {
  const double marked[] = {1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.2, 3.5, 4.0, 4.5, 5.0, 5.6,
                           6.3, 7.1, 8.0, 9.0, 10,  11,  13,  14,  16,  18,  20,  22,  25,  29,  32};
  for (int j = 0; j <= 30; ++j) EXPECT_EQ(snapSolvedAperture(std::exp2(j / 6.0)), marked[j]) << j;
  EXPECT_EQ(snapSolvedAperture(12.7), 13);
  EXPECT_EQ(snapSolvedAperture(1.0), 1.0);
  EXPECT_EQ(snapSolvedAperture(0.5), 1.0);
  EXPECT_EQ(snapSolvedAperture(40), 32);
  EXPECT_EQ(snapSolvedAperture(1e9), 32);
}

TEST(ExposureSolverTest, SnapSolvedApertureSplitsBetweenThirdStops) {
  // Either side of halfway between 2^(17/6) ≈ 7.127 and 2^(18/6) = 8.
  const double mid = (std::exp2(17 / 6.0) + 8) / 2;
  EXPECT_EQ(snapSolvedAperture(mid + 1e-6), 8.0);
  EXPECT_EQ(snapSolvedAperture(mid - 1e-6), 7.1);
}

TEST(ExposureSolverTest, UsableIsoIsLeftOnlyWhenTheFrameWouldBeUnderexposed) {
  const ExposureConstraints c{.shortestShutter = 1.0 / 8000, .longestShutter = 30, .narrowestAperture = 8,
                              .baseAperture = 8, .widestAperture = 8, .lowestIso = 100, .baseIso = 100,
                              .usableIso = 6400, .highestIso = 25600, .priority = 1};
  const AdjustmentOrder order = adjustmentOrder(1);
  // Needs ISO 12800: at 6400 it would be 1 EV under, so the full range.
  const ExposureTriple full = solveExposureWithUsableIso(c, order, ev100(12800, 8, 30));
  EXPECT_EQ(full, solveExposure(c, order, ev100(12800, 8, 30)));
  EXPECT_EQ(full.iso, 12800);
  // Needs ISO 6800: 6400 leaves less than 0.1 EV, so it stays at the usable ISO.
  const ExposureTriple capped = solveExposureWithUsableIso(c, order, ev100(6800, 8, 30));
  EXPECT_EQ(capped.iso, 6400);
  EXPECT_EQ(capped.residualEv, 0);
  // Usable at the ceiling: just the full range.
  ExposureConstraints same = c;
  same.usableIso = same.highestIso;
  EXPECT_EQ(solveExposureWithUsableIso(same, order, ev100(12800, 8, 30)).iso, 12800);
}

TEST(ExposureSolverTest, SolvingAnEvWidensTheBoundsToTheStartingValuesAndOrdersByPriorityMode) {
  const struct {
    const char* name;
    int iso;
    double ev;
    double aperture;
    ExposureSolveBounds bounds;
    ExposureTriple expected;
  } cases[] = {
      // 64 / 4096 s = 1/64 s, nearest 1/60 s.
      {"bright, shutter first", 100, 12, 8, {}, {100, 8, 1.0 / 60, 0}},
      // 64 s capped at 30 s, then f/√30 = f/5.48, marked f/5.6.
      {"dark, mode 0", 100, 0, 8, {}, {100, 5.6, 30, 0}},
      {"mode 7 as mode 0", 100, 0, 8, {.priorityMode = 7}, {100, 5.6, 30, 0}},
      {"mode -1 as mode 0", 100, 0, 8, {.priorityMode = -1}, {100, 5.6, 30, 0}},
      // 30 s, then ISO 100 · 64 / 30 = 213, on the ladder 200.
      {"dark, mode 1", 100, 0, 8, {.priorityMode = 1}, {200, 8, 30, 0}},
      // The ISO stays at 51200 above the given highest; f/1.4 at 30 s is EV100 log2(1.96 / 30) − 9.
      {"ISO above the highest",
       51200,
       -20,
       8,
       {.maxIso = 25600, .priorityMode = 1},
       {51200, 1.4, 30, -20 - (std::log2(1.96 / 30) - 9)}},
      // Aperture first stops at f/1 (wider than f/1.4, but where it started), then 1 s.
      {"aperture wider than the widest", 100, 0, 1, {.priorityMode = 2}, {100, 1, 1, 0}},
      // The shortest shutter is also the longest: 1/100 s, EV100 log2(64 / 0.01).
      {"longest below the shortest",
       100,
       0,
       8,
       {.minFNumber = 8, .maxFNumber = 8, .minIso = 100, .maxIso = 100, .maxShutter = 0.001, .minShutter = 0.01},
       {100, 8, 0.01, -std::log2(64 / 0.01)}},
      // ISO 100 · 2^(0.5 + log2(64 / 30)) = 301 fits under the ceiling (ladder 320).
      {"under the ceiling",
       100,
       -0.5,
       8,
       {.minFNumber = 8, .maxFNumber = 8, .isoCeiling = 800, .maxIso = 6400, .priorityMode = 1},
       {320, 8, 30, 0}},
      // ISO 1706 is needed: ISO 800 would leave it 1.09 EV under, so the full range (ladder 1600).
      {"beyond the ceiling",
       100,
       -3,
       8,
       {.minFNumber = 8, .maxFNumber = 8, .isoCeiling = 800, .maxIso = 6400, .priorityMode = 1},
       {1600, 8, 30, 0}},
  };
  for (const auto& c : cases) {
    const ExposureTriple triple = solveExposure(c.iso, c.ev, c.aperture, c.bounds);
    EXPECT_EQ(triple.iso, c.expected.iso) << c.name;
    EXPECT_DOUBLE_EQ(triple.fNumber, c.expected.fNumber) << c.name;
    EXPECT_DOUBLE_EQ(triple.shutterSeconds, c.expected.shutterSeconds) << c.name;
    EXPECT_NEAR(triple.residualEv, c.expected.residualEv, 1e-9) << c.name;
  }
}

TEST(ExposureSolverTest, ShortfallWithinAHeldShutterWindow) {
  const ExposureTriple triple{200, 8, 1.0 / 1000, -0.4};
  HeldShutterLimits limits{.held = true, .targetEv = 10, .shortestShutter = 1.0 / 500,
                           .longestShutter = 1.0 / 250, .isoCap = 1600};
  // At 1/500 s f/8 needs ISO 3125 for EV 10.
  EXPECT_NEAR(exposureShortfallWithinLimits(limits, triple), -std::log2(3125.0 / 1600), 1e-12);
  limits.isoCap = 3200;
  EXPECT_EQ(exposureShortfallWithinLimits(limits, triple), 0);
  limits.held = false;
  EXPECT_EQ(exposureShortfallWithinLimits(limits, triple), -0.4);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(EvDifferenceThirdsTest, SignedThirdsOfAStop) {
  const ExposureTriple planned{100, 8, 1.0 / 125, 0};
  struct Case {
    std::int64_t iso;
    double fNumber, shutter;
    const char* text;
  };
  const Case cases[] = {
      {100, 8, 1.0 / 125, "+0.0 EV"},            // the same exposure
      {100, 8, 1.0 / 60, "+1.0 EV"},             // a longer shutter: lower EV100 than planned
      {100, 8, 1.0 / 250, "\u22121.0 EV"},
      {200, 8, 1.0 / 125, "+1.0 EV"},            // a higher ISO lowers the setting's EV100
      {100, 8, 1.0 / 100, "+\u2153 EV"},         // 0.32 stops: one third, no whole part
      {100, 8, 1.0 / 80, "+\u2154 EV"},
      {100, 8, 1.0 / 50, "+1\u2153 EV"},
      {100, 11, 1.0 / 125, "\u22121.0 EV"},      // f/11 is about one stop darker (0.92 → 1)
      {400, 5.6, 1.0 / 30, "+5.0 EV"},
      {100, 8, 1.0 / 160, "\u2212\u2153 EV"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatEvDifferenceThirds(planned, c.iso, c.fNumber, c.shutter), c.text)
        << c.iso << " f/" << c.fNumber << " " << c.shutter;
  }
}

}  // namespace
}  // namespace orvane::planning
