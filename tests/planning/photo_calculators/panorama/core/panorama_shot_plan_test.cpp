/*
 * Computes shot plans for known sensor sizes and focal lengths and compares them with rows worked
 * out by hand. A request holds sweeps, overlap, centre and click stops; together with the frame's
 * two angles it becomes rows ordered from the top, each with its own shots. The first tests check
 * whole plans, from full spheres to single rows and a plan with no rows. The later ones check the
 * helpers for lookup, centre clamping, shot counts and coverage width. Overlaps are percentages
 * and angles are degrees.
 */
#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

// Rectilinear frame angle over one side of the sensor, by hand: 2 atan(side / 2f).
double angle(double side, double f) { return 2 * std::atan(side / (2 * f)) * 180 / M_PI; }

// The centre, click stops, horizon row and fisheye circle keep the request's defaults, so a test
// that needs them sets them afterwards.
PanoramaRequest request(double h, double v, int overlap) {
  PanoramaRequest r;
  r.horizontalSweep = h;
  r.verticalSweep = v;
  r.overlap = overlap;
  return r;
}

struct RowShape {
  double pitch;
  size_t shots;
  bool pole;
};

void expectRows(const PanoramaShotPlan& plan, const std::vector<RowShape>& rows, const std::string& what) {
  // A fatal assertion leaves only this helper, not the calling test. It has to come first because
  // the loop indexes both lists by the same row.
  ASSERT_EQ(plan.rows.size(), rows.size()) << what;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(plan.rows[i].pitch, rows[i].pitch, 0.01) << what << " row " << i + 1;
    EXPECT_EQ(plan.rows[i].shots.size(), rows[i].shots) << what << " row " << i + 1;
    EXPECT_EQ(plan.rows[i].isPole, rows[i].pole) << what << " row " << i + 1;
  }
}

// Shots are numbered 1.. in shooting order, rows 1.. from the top.
void expectNumbering(const PanoramaShotPlan& plan) {
  // One counter runs across all rows, so numbering must not restart at a new row, while the index
  // within the row does.
  int number = 1;
  for (size_t r = 0; r < plan.rows.size(); ++r) {
    EXPECT_EQ(plan.rows[r].rowNumber, static_cast<int>(r) + 1);
    for (size_t i = 0; i < plan.rows[r].shots.size(); ++i) {
      const PanoramaShot& shot = plan.rows[r].shots[i];
      EXPECT_EQ(shot.number, number++);
      EXPECT_EQ(shot.rowNumber, plan.rows[r].rowNumber);
      EXPECT_EQ(shot.indexInRow, static_cast<int>(i) + 1);
      EXPECT_GE(shot.yaw, 0);
      EXPECT_LT(shot.yaw, 360);
    }
  }
}

TEST(PanoramaShotPlan, FullSphereAt24mmLandscape) {
  // 73.74 by 53.13 degrees; row step 53.13 x 0.6 = 31.88; horizon row atan(0.6 tan 26.57) = 16.7 -> 15.
  const PanoramaShotPlan plan = computeShotPlan(request(360, 180, 40), angle(36, 24), angle(24, 24));
  EXPECT_TRUE(plan.isFullSphere);
  EXPECT_NEAR(plan.rowStep, 31.88, 0.01);
  // Rows are laid out from the horizon row at 15 in steps of 31.88: 46.88 and 78.76 above, then
  // -16.88, -48.76 and -80.63 below. One more step would pass the pole, where a single shot closes
  // each end.
  expectRows(plan,
             {{90, 1, true}, {78.76, 3, false}, {46.88, 7, false}, {15, 9, false}, {-16.88, 9, false},
              {-48.76, 7, false}, {-80.63, 3, false}, {-90, 1, true}},
             "24 mm landscape");
  EXPECT_EQ(plan.countShots(), 40);
  // The horizon row has 9 shots, and 360 / 9 = 40.
  EXPECT_NEAR(plan.horizonYawStep, 40, 1e-9);
  EXPECT_EQ(plan.bottomElevation, -90);
  EXPECT_EQ(plan.topElevation, 90);
  expectNumbering(plan);
}

TEST(PanoramaShotPlan, FullSphereAt24mmPortrait) {
  const PanoramaShotPlan plan = computeShotPlan(request(360, 180, 40), angle(24, 24), angle(36, 24));
  // Turning the camera makes the taller angle the vertical one: 73.74 x 0.6 = 44.24, which saves
  // two rows but needs more shots per row.
  EXPECT_NEAR(plan.rowStep, 44.24, 0.01);
  expectRows(plan,
             {{90, 1, true}, {69.24, 8, false}, {25, 13, false}, {-19.24, 13, false}, {-63.49, 9, false},
              {-90, 1, true}},
             "24 mm portrait");
  EXPECT_EQ(plan.countShots(), 45);
  EXPECT_NEAR(plan.horizonYawStep, 360.0 / 13, 0.01);  // 27.69
  expectNumbering(plan);
}

TEST(PanoramaShotPlan, HalfCircleSingleRowAt50mmPortraitIsCentredOnTheAzimuth) {
  const PanoramaShotPlan plan = computeShotPlan(request(180, 0, 40), angle(24, 50), angle(36, 50));
  // The frame is 26.99 wide, so the step is 26.99 x 0.6 = 16.19. Covering 180 takes (180 - 26.99)
  // / 16.19 = 9.45, rounded up to 10 steps, hence 11 shots.
  expectRows(plan, {{0, 11, false}}, "180 by 0");
  EXPECT_NEAR(plan.rows[0].yawStep, 16.19, 0.01);
  // Ten steps span 161.95, so the row runs from -80.97 to 80.97 about azimuth 0, and the negative
  // yaw is wrapped to 279.03.
  EXPECT_NEAR(plan.rows[0].shots.front().yaw, 279.03, 0.01);
  EXPECT_NEAR(plan.rows[0].shots.back().yaw, 80.97, 0.01);
  // A single row has no neighbour, so its row step is 0 rather than the step the frame would
  // allow.
  EXPECT_EQ(plan.rowStep, 0);
  EXPECT_NEAR(plan.horizonYawStep, 16.19, 0.01);
  expectNumbering(plan);
}

TEST(PanoramaShotPlan, FullCircleRowSnapsToTheHorizontalClickStop) {
  PanoramaRequest r = request(360, 0, 30);
  r.clickdegH = 15;
  r.centerAz = 10;
  const PanoramaShotPlan plan = computeShotPlan(r, angle(24, 24), angle(36, 24));
  // The overlap allows 53.13 x 0.7 = 37.19, which holds two clicks of 15. That gives a step of 30
  // and 12 shots, starting at the centre azimuth.
  expectRows(plan, {{0, 12, false}}, "360 by 0");
  for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(plan.rows[0].shots[i].yaw, 10 + 30.0 * i, 1e-9);
  EXPECT_EQ(plan.rows[0].yawStep, 30);
}

TEST(PanoramaShotPlan, PartialTwoRowPlanSpreadsRowsAboutTheBand) {
  PanoramaRequest r = request(120, 40, 30);
  r.centerAz = 90;
  r.centerEl = 10;
  const PanoramaShotPlan plan = computeShotPlan(r, angle(36, 35), angle(24, 35));
  EXPECT_EQ(plan.bottomElevation, -10);
  EXPECT_EQ(plan.topElevation, 30);
  EXPECT_NEAR(plan.rowStep, 26.49, 0.01);
  // Two rows sit half a step either side of the centre elevation: 10 + 13.25 and 10 - 13.25.
  expectRows(plan, {{23.25, 3, false}, {-3.25, 3, false}}, "120 by 40");
  for (const PanoramaRow& row : plan.rows) EXPECT_NEAR(row.shots[1].yaw, 90, 1e-9) << "centred on the azimuth";
}

TEST(PanoramaShotPlan, ClickStopsLargerThanTheStepAreIgnored) {
  const double h = angle(36, 24), v = angle(24, 24);
  PanoramaRequest r = request(360, 180, 40);
  r.clickdegV = 45;  // above v x keep = 31.88
  EXPECT_NEAR(computeShotPlan(r, h, v).rowStep, 31.88, 0.01);
  r.clickdegV = 10;  // within: floor(31.88 / 10) x 10
  EXPECT_EQ(computeShotPlan(r, h, v).rowStep, 30);

  PanoramaRequest row = request(360, 0, 40);
  row.clickdegH = 50;  // above Y' = 73.74 x 0.6 = 44.24
  const PanoramaShotPlan plan = computeShotPlan(row, h, v);
  ASSERT_EQ(plan.rows.size(), 1u);
  // With the click ignored, 360 / 44.24 = 8.14 is rounded up to 9 shots, so the real step is 40.
  EXPECT_NEAR(plan.rows[0].yawStep, 360.0 / std::ceil(360 / (h * 0.6)), 1e-9);
}

TEST(PanoramaShotPlan, FullHeightWithoutAFullCircleHasNoPoleShots) {
  // Pole shots and the full-sphere flag need both a full circle and full height; a sweep of 200
  // fails the first condition although the band still reaches both poles.
  const PanoramaShotPlan plan = computeShotPlan(request(200, 180, 40), angle(24, 24), angle(36, 24));
  EXPECT_EQ(plan.bottomElevation, -90);
  EXPECT_EQ(plan.topElevation, 90);
  EXPECT_FALSE(plan.isFullSphere);
  ASSERT_FALSE(plan.rows.empty());
  for (const PanoramaRow& row : plan.rows) EXPECT_FALSE(row.isPole);
}

TEST(PanoramaShotPlan, FisheyeFullSphere) {
  PanoramaRequest r = request(360, 180, 40);
  r.fisheyeCircle = 180;
  const PanoramaShotPlan plan = computeShotPlan(r, 180, 180);
  // The automatic horizon row for a 180 degree frame is 85, and the step is 180 x 0.6 = 108, so
  // the next row down is -23. A further step would pass the nadir.
  expectRows(plan, {{90, 1, true}, {85, 1, false}, {-23, 4, false}, {-90, 1, true}}, "fisheye");
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(plan.rows[2].shots[i].yaw, 90.0 * i, 1e-9);
  EXPECT_EQ(plan.rows[2].shots[0].fisheyeCircle, 180.0);
}

TEST(PanoramaShotPlan, NoStepGivesAPlanWithoutRows) {
  PanoramaRequest r = request(180, 30, 40);
  r.centerEl = 50;
  // A frame of zero height leaves no row step. The plan then reports the whole sphere as its band
  // and a centre of 0, not the requested 50, and the shot lookup has nothing to fall back on.
  const PanoramaShotPlan plan = computeShotPlan(r, 40, 0);
  EXPECT_TRUE(plan.rows.empty());
  EXPECT_EQ(plan.countShots(), 0);
  EXPECT_EQ(plan.bottomElevation, -90);
  EXPECT_EQ(plan.topElevation, 90);
  EXPECT_EQ(plan.centerEl, 0);
  EXPECT_EQ(findShot(plan, 1), nullptr);
}

TEST(PanoramaShotPlan, FindShotAndShotNumberAt) {
  const PanoramaShotPlan plan = computeShotPlan(request(360, 180, 40), angle(36, 24), angle(24, 24));
  ASSERT_NE(findShot(plan, 12), nullptr);
  EXPECT_EQ(findShot(plan, 12)->number, 12);
  EXPECT_EQ(findShot(plan, 99)->number, 1) << "an unknown number falls back to the first shot";
  // Rows and positions count from 1, so row 3, shot 2 is 1 + 3 + 2 = 6.
  EXPECT_EQ(shotNumberAt(plan, true, 3, 2), 6);  // zenith 1, row 2 has 3 shots
  // No number comes back when the flag is false, the row is absent or beyond the eighth, or the
  // position exceeds the row's shots.
  EXPECT_FALSE(shotNumberAt(plan, false, 3, 2));
  EXPECT_FALSE(shotNumberAt(plan, true, std::nullopt, 2));
  EXPECT_FALSE(shotNumberAt(plan, true, 9, 1));
  EXPECT_FALSE(shotNumberAt(plan, true, 2, 4));
  EXPECT_EQ(shotNumberAt(plan, true, 8, 1), 40);
}

TEST(PanoramaShotPlan, CentreElevationKeepsTheBandOnTheSphere) {
  PanoramaRequest r = request(180, 60, 40);
  r.centerEl = 80;
  // Half of the 60 degree band must fit below the zenith, so the centre stops at 90 - 30 = 60.
  EXPECT_EQ(clampedCenterElevation(r), 60);
  r.centerEl = -80;
  EXPECT_EQ(clampedCenterElevation(r), -60);
  r.verticalSweep = -10;
  r.centerEl = 95;
  // A negative sweep counts as zero; using its half of -5 would have let the centre reach 95.
  EXPECT_EQ(clampedCenterElevation(r), 90);
  r.verticalSweep = 180;
  r.centerEl = -100;
  EXPECT_EQ(clampedCenterElevation(r), -90);
}

TEST(PanoramaShotPlan, RowShotCountAndClickSnapping) {
  // The arguments are overlap percentage, sweep, frame width and click stop, so this is a frame of
  // no width. The result pairs the count with the step.
  EXPECT_FALSE(rowShotCount(40, 100, 0, 0));
  EXPECT_EQ(rowShotCount(40, 30, 30, 0), (std::pair{1, 0.0})) << "the sweep fits one frame";
  // Width 40, overlap 16: step 24; 3 frames cover 40 + 2 x 24 = 88 < 100, 4 cover 112.
  EXPECT_EQ(rowShotCount(40, 100, 40, 0), (std::pair{4, 24.0}));
  // A click of 10 puts the step on 20 (overlap 20): 4 frames cover 40 + 3 x 20 = 100.
  EXPECT_EQ(rowShotCount(40, 100, 40, 10), (std::pair{4, 20.0}));
  EXPECT_FALSE(rowShotCount(100, 100, 40, 0)) << "no step left";
  // The step is only 0.0001 here, so reaching the sweep would take about 90000 shots without the
  // limit.
  EXPECT_EQ(rowShotCount(99.99, 10, 1, 0)->first, 1001) << "the count stops past 1000";
  // The function takes and returns an overlap in degrees, not a step: 40 - 16 = 24 is lowered to
  // 20, which leaves an overlap of 20.
  EXPECT_DOUBLE_EQ(snapStepToClick(16, 40, 10), 20);
  EXPECT_DOUBLE_EQ(snapStepToClick(16, 40, 30), 16) << "a click above the step leaves the overlap";
}

TEST(PanoramaShotPlan, RowCoverageWidthIsTheNarrowestOverTheBand) {
  EXPECT_NEAR(rowCoverageWidth(std::nullopt, 60, 40, 0, 0, 0), 60, 1e-6);
  // The frame is 60 by 40 at pitch 40 and the band runs from 25 to 55. The narrowest elevation in
  // the band decides the width, so it is below the width at the row's own pitch.
  const double tilted = rowCoverageWidth(std::nullopt, 60, 40, 25, 55, 40);
  EXPECT_LT(tilted, 2 * ShotFrame(60, 40, 0, 40).halfWidthAt(40));
  // At pitch 0 the frame ends at elevation 20, so it has no width at 30 and the floor of 0.1 x 60
  // = 6 applies.
  EXPECT_NEAR(rowCoverageWidth(std::nullopt, 60, 40, 30, 30, 0), 6, 1e-9) << "never below 0.1 h";
}

}  // namespace
}  // namespace orvane::planning
