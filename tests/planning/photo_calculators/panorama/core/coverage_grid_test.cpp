/*
 * Checks how a shot plan becomes a grid of frame counts, how that grid is sized and cached, and
 * how a pointer drag becomes a change of angles. The grid tests run from a request through a
 * computed plan and a canvas to cells, which hold a count or a marker for lying outside the canvas
 * or the plan. The drag tests need no plan: they fill in a canvas by hand and compare with
 * arithmetic on the drawn size.
 */
#include "planning/photo_calculators/panorama/core/coverage_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvane::planning {
namespace {

std::shared_ptr<const PanoramaShotPlan> planOf(double h, double v, int overlap, double frameH, double frameV) {
  PanoramaRequest r;
  r.horizontalSweep = h;
  r.verticalSweep = v;
  r.overlap = overlap;
  return std::make_shared<const PanoramaShotPlan>(computeShotPlan(r, frameH, frameV));
}

// On 20 by 20 cells, the centre of cell (0, 0) is at (0.025, 0.025), about 0.67 from the middle
// and so off the disc. Cell (10, 10) is only 0.035 from it, which is roughly elevation 82 when
// radius 0.5 stands for -20.
TEST(CoverageGrid, FisheyeCanvasMarksTheRimAndTheBand) {
  // One full-circle row at pitch 0 (band 0..0): on a fisheye canvas down to -20.
  const auto plan = planOf(360, 0, 40, 60, 40);
  const PanoramaCanvas canvas = PanoramaCanvas::forPlan(*plan, PanoramaCanvasProjection::fisheye, 0);
  const CoverageGrid grid = computeCoverageGrid(plan, canvas, 20, 20);
  EXPECT_EQ(grid.at(0, 0), kCoverageOutsideCanvas) << "a corner lies beyond radius 0.5";
  EXPECT_EQ(grid.at(10, 10), kCoverageOutsidePlan) << "near the zenith, above the band";
  EXPECT_EQ(grid.cells.size(), 400u);
}

// A 60 degree frame with 40 % overlap advances by 36 degrees, so any azimuth falls in one or two
// frames.
TEST(CoverageGrid, CountsFramesAndCapsAt253) {
  const auto plan = planOf(360, 0, 40, 60, 40);
  const PanoramaCanvas canvas = PanoramaCanvas::forPlan(*plan, PanoramaCanvasProjection::rectangular, 0);
  const CoverageGrid grid = computeCoverageGrid(plan, canvas, 72, 1);
  // The plan covers elevation 0 only (its band), and a one-row grid samples the middle, elevation 0.
  for (int l = 0; l < grid.columns; ++l) {
    EXPECT_GE(grid.at(l, 0), 1) << l;
    EXPECT_LE(grid.at(l, 0), 2) << l;
  }
  // The shared plan is const, so the crowding is done on a mutable copy.
  auto crowded = std::make_shared<PanoramaShotPlan>(*plan);
  crowded->rows[0].shots.assign(300, crowded->rows[0].shots.front());
  const CoverageGrid capped = computeCoverageGrid(crowded, PanoramaCanvas::forPlan(*crowded, PanoramaCanvasProjection::rectangular, 0), 72, 1);
  EXPECT_EQ(capped.at(36, 0), kCoverageCountCap) << "300 frames over the middle cell";
}

// The 18 columns are 10 degrees wide on the 180 degree canvas. Column 0 is centred 85 degrees left
// of the middle, beyond the plan's 45, while column 9 is centred 5 degrees right of it.
TEST(CoverageGrid, PartialSweepMarksAzimuthsOutsideIt) {
  const auto plan = planOf(90, 0, 40, 60, 40);
  PanoramaCanvas canvas = PanoramaCanvas::forPlan(*plan, PanoramaCanvasProjection::rectangular, 0);
  canvas.horizontalSweep = 180;  // wider than the plan's sweep
  const CoverageGrid grid = computeCoverageGrid(plan, canvas, 18, 1);
  EXPECT_EQ(grid.at(0, 0), kCoverageOutsidePlan);
  EXPECT_GE(grid.at(9, 0), 1);
}

// Width starts at 200 and height is 200 / aspect, held between 24 and 160: aspect 20 gives 10,
// raised to 24; aspect 0.5 gives 400, lowered to 160; aspect 2 gives 100 unchanged. The extra
// parentheses keep the commas in the braces from splitting the macro's arguments.
TEST(CoverageGrid, GridSizeFollowsTheAspectRatio) {
  PanoramaCanvas wide;
  wide.horizontalSweep = 360;
  wide.bottomElevation = -9;
  wide.topElevation = 9;  // aspect 20
  EXPECT_EQ(coverageGridSize(wide), (std::pair{200, 24}));
  PanoramaCanvas tall;
  tall.horizontalSweep = 90;
  tall.bottomElevation = -90;
  tall.topElevation = 90;  // aspect 0.5
  EXPECT_EQ(coverageGridSize(tall), (std::pair{200, 160}));
  PanoramaCanvas middle = tall;
  middle.horizontalSweep = 180;  // aspect 1
  EXPECT_EQ(coverageGridSize(middle), (std::pair{200, 160}));
  middle.horizontalSweep = 360;  // aspect 2
  EXPECT_EQ(coverageGridSize(middle), (std::pair{200, 100}));
  PanoramaCanvas disc;
  disc.projection = PanoramaCanvasProjection::littlePlanet;
  EXPECT_EQ(coverageGridSize(disc), (std::pair{160, 160}));
}

TEST(CoverageGrid, TheCacheKeepsOneGridAndSkipsWhileDragging) {
  const auto plan = planOf(360, 0, 40, 60, 40);
  const PanoramaCanvas canvas = PanoramaCanvas::forPlan(*plan, PanoramaCanvasProjection::rectangular, 0);
  CoverageGridCache cache;
  EXPECT_EQ(cache.gridFor(plan, canvas), nullptr) << "not shading";
  cache.setShading(true);
  const CoverageGrid* first = cache.gridFor(plan, canvas);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->columns, 200);
  // Comparing the address of the cell storage, not the contents, is what shows that nothing was
  // computed again.
  EXPECT_EQ(cache.gridFor(plan, canvas)->cells.data(), first->cells.data()) << "cached";
  cache.setDragging(true);
  EXPECT_EQ(cache.gridFor(plan, canvas), nullptr);
  cache.setDragging(false);
  // The copy has equal contents, so only the identity of the plan pointer can tell the two apart.
  const auto samePlanAgain = std::make_shared<const PanoramaShotPlan>(*plan);
  EXPECT_EQ(cache.gridFor(samePlanAgain, canvas)->plan, samePlanAgain) << "another plan object recomputes";
}

TEST(CanvasDrag, RectangularAndStereographicDrags) {
  PanoramaCanvas c;
  c.horizontalSweep = 180;
  c.bottomElevation = -30;
  c.topElevation = 30;
  CanvasDrag drag{.dx = 50, .dy = 10, .drawnWidth = 400, .drawnHeight = 200, .zoomScale = 2};
  const auto change = canvasDragChange(c, drag);
  ASSERT_TRUE(change);
  // Zoom multiplies the drawn size: 400 * 2 = 800 pixels show 180 degrees, so 50 pixels to the
  // right give -11.25. Vertically, 10 of 400 pixels over 60 degrees give +1.5.
  EXPECT_DOUBLE_EQ(change->first, -50 * 180 / 800.0);
  EXPECT_DOUBLE_EQ(change->second, 10 * 60 / 400.0);

  c.projection = PanoramaCanvasProjection::stereographic;
  c.horizontalSweep = 360;
  EXPECT_DOUBLE_EQ(stereographicPlaneWidth(c), 4 * std::tan(75 * M_PI / 180));
  // The plane width, about 14.93, is taken as radians and spread over 800 pixels, roughly 1.07
  // degrees per pixel.
  const double f = stereographicPlaneWidth(c) * 180 / M_PI / 800;
  const auto stereo = canvasDragChange(c, drag);
  EXPECT_DOUBLE_EQ(stereo->first, -50 * f);
  EXPECT_DOUBLE_EQ(stereo->second, 10 * f) << "the width factor on both axes";
}

// The previous pointer is the current one minus (dx, dy). The turn is the negated change of its
// angle about the middle, and it is refused when either position is too close for that angle to be
// steady: (205, 204) is 6.4 pixels away, and (300 - 95, 200 + 3) is 5.8.
TEST(CanvasDrag, CircularCanvasesTurnAboutTheirMiddle) {
  PanoramaCanvas c;
  c.projection = PanoramaCanvasProjection::fisheye;
  // From (100, 0) to (0, 100) relative to the middle: +90 degrees in screen coordinates.
  CanvasDrag drag{.dx = -100, .dy = 100, .pointerX = 200, .pointerY = 300, .middleX = 200, .middleY = 200,
                  .drawnWidth = 400, .drawnHeight = 400};
  const auto turn = canvasDragChange(c, drag);
  ASSERT_TRUE(turn);
  EXPECT_NEAR(turn->first, -90, 1e-9);
  EXPECT_EQ(turn->second, 0);
  CanvasDrag nearMiddle = drag;
  nearMiddle.pointerX = 205;
  nearMiddle.pointerY = 204;
  nearMiddle.dx = 100;
  nearMiddle.dy = 0;
  EXPECT_FALSE(canvasDragChange(c, nearMiddle)) << "current pointer within 8 px of the middle";
  nearMiddle.pointerX = 300;
  nearMiddle.pointerY = 200;
  nearMiddle.dx = 95;
  nearMiddle.dy = -3;
  EXPECT_FALSE(canvasDragChange(c, nearMiddle)) << "previous pointer within 8 px";
}

TEST(CanvasDrag, MapProjectionsUseTheDegreesPerCanvasUnit) {
  PanoramaCanvas cyl;
  cyl.projection = PanoramaCanvasProjection::cylindrical;
  cyl.horizontalSweep = 120;
  cyl.bottomElevation = -30;
  cyl.topElevation = 30;
  // A canvas filled in by hand has no plane bounds until they are computed from its sweep and
  // band, so this comes after those fields are set.
  cyl.planeBounds = computePlaneBounds(cyl);
  const auto [gx, gy] = degreesPerCanvasUnit(cyl);
  EXPECT_NEAR(gx, 120, 0.01) << "cylindrical is linear in azimuth";
  const auto change = canvasDragChange(cyl, CanvasDrag{.dx = 10, .dy = -5, .drawnWidth = 100, .drawnHeight = 50});
  EXPECT_NEAR(change->first, -10 * gx / 100, 1e-12);
  EXPECT_NEAR(change->second, -5 * gy / 50, 1e-12);
}

}  // namespace
}  // namespace orvane::planning
