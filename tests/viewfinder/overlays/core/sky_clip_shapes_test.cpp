// The clip shapes that keep the sky overlays above the terrain: flat horizon,
// sky mask and skyline, with their recompute rule.

#include "viewfinder/overlays/core/sky_clip_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDegree = std::numbers::pi / 180;

TEST(SkyClipShapesTest, VerticalFieldOfViewFollowsTheAspect) {
  EXPECT_NEAR(verticalFieldOfViewDeg(90, 1), 90, 1e-12);
  // tan(45°) × 0.5 = 0.5 → 2 × atan(0.5).
  EXPECT_NEAR(verticalFieldOfViewDeg(90, 0.5), 2 * std::atan(0.5) / kDegree, 1e-12);
  EXPECT_NEAR(verticalFieldOfViewDeg(60, 1.5), 2 * std::atan(std::tan(30 * kDegree) * 1.5) / kDegree, 1e-12);
}

TEST(SkyClipShapesTest, HorizonLineFollowsThePitch) {
  struct Case {
    double pitchDeg;
    double fraction;
  };
  // A view 60° high: the horizon moves from the middle to the edges.
  const Case cases[] = {
      {0, 0.5},     // level: the middle
      {30, 1},      // half the field up: the bottom edge, all sky
      {29, std::tan(29 * kDegree) / (2 * std::tan(30 * kDegree)) + 0.5},  // just inside
      {40, 1},      // beyond: still all sky
      {-30, 0},     // half the field down: no sky
      {-31, 0},     // below: empty clip
      {-15, std::tan(-15 * kDegree) / (2 * std::tan(30 * kDegree)) + 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitchDeg);
    EXPECT_NEAR(horizonSkyFraction(c.pitchDeg * kDegree, 60), c.fraction, 1e-12);
    const PlaneRect rect = horizonClipRect(c.pitchDeg * kDegree, 60, 400, 300);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 400);
    EXPECT_NEAR(rect.height, 300 * c.fraction, 1e-9);
  }
  EXPECT_EQ(horizonSkyFraction(kNaN, 60), 0);
}

TEST(SkyClipShapesTest, HorizonClipRecomputesOnChangeOrNotANumber) {
  EXPECT_FALSE(horizonClipChanged(0.1, 50, 0.1, 50));
  EXPECT_TRUE(horizonClipChanged(0.1, 50, 0.2, 50));
  EXPECT_TRUE(horizonClipChanged(0.1, 50, 0.1, 51));
  EXPECT_TRUE(horizonClipChanged(kNaN, 50, kNaN, 50));
  EXPECT_TRUE(horizonClipChanged(0.1, kNaN, 0.1, kNaN));
}

TEST(SkyClipShapesTest, SkyMaskGivesOneRectanglePerSpanOfEachBand) {
  const SkyMask mask{4, {{0.1, 0.4, 0.6, 0.9}, {0, 1, 0.5}, {}, {0.25, 0.75}, {0, 1}}};
  const std::vector<PlaneRect> rects = skyMaskClipRects(mask, 200, 400);
  // Bands of 100 px; the second row's single trailing value and the fifth
  // row (beyond the row count) add nothing.
  const std::vector<PlaneRect> expected{
      {20, 0, 60, 100}, {120, 0, 60, 100}, {0, 100, 200, 100}, {50, 300, 100, 100}};
  ASSERT_EQ(rects.size(), expected.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rects[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(rects[i].y, expected[i].y, 1e-9);
    EXPECT_NEAR(rects[i].width, expected[i].width, 1e-9);
    EXPECT_NEAR(rects[i].height, expected[i].height, 1e-9);
  }
  // Fewer rows than the count: only those there.
  EXPECT_EQ(skyMaskClipRects(SkyMask{8, {{0, 1}}}, 200, 400).size(), 1u);
  // Nothing for an empty view or no rows.
  EXPECT_TRUE(skyMaskClipRects(mask, 0, 400).empty());
  EXPECT_TRUE(skyMaskClipRects(mask, 200, -1).empty());
  EXPECT_TRUE(skyMaskClipRects(SkyMask{0, {{0, 1}}}, 200, 400).empty());
}

TEST(SkyClipShapesTest, SkylineOutlinesTheSkyAboveTheSortedLoweredPoints) {
  const SkylineClipOutline clip =
      skylineClipOutline({{0.8, 0.5}, {0.2, 0.4}, {1.2, -0.1}, {0.5, 1.0}}, 100, 200);
  ASSERT_FALSE(clip.wholeView);
  // Points clamped into the view, lowered by 3 px (not past the bottom), by x.
  const std::vector<PlanePoint> expected{{0, 0},   {100, 0}, {100, 3}, {100, 3}, {80, 103},
                                         {50, 200}, {20, 83}, {0, 83}};
  ASSERT_EQ(clip.outline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(clip.outline[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(clip.outline[i].y, expected[i].y, 1e-9);
  }
}

TEST(SkyClipShapesTest, SkylineOfTooFewPointsOrAnEmptyViewClipsNothing) {
  EXPECT_TRUE(skylineClipOutline({{0.5, 0.5}}, 100, 100).wholeView);
  EXPECT_TRUE(skylineClipOutline({}, 100, 100).wholeView);
  EXPECT_TRUE(skylineClipOutline({{0, 0.5}, {1, 0.5}}, 0, 100).wholeView);
  EXPECT_TRUE(skylineClipOutline({{0, 0.5}, {1, 0.5}}, 100, 0).wholeView);
  EXPECT_FALSE(skylineClipOutline({{0, 0.5}, {1, 0.5}}, 100, 100).wholeView);
}

}  // namespace
}  // namespace orvane::viewfinder
