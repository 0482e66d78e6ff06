/*
 * Checks the pure geometry behind the small pictures, with no painting involved. Each function
 * takes a picture size and some values and returns points, angles or spans, so the expected
 * numbers can be worked out by hand. The cases concentrate on limits: clamped angles, the switch
 * between arc and sphere, capped shot counts, and the states in which a star or an arrow is left
 * out.
 */
#include "planning/photo_calculators/controls/core/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::planning {
namespace {

TEST(AngleOfViewWedge, ClampsTheAngleAndOpensFromTheSensor) {
  // The drawn angle is held between 1° and 170°; towards 180° the tangent of the half angle would
  // grow without bound.
  const struct {
    double angle, drawn;
  } cases[] = {{0.5, 1}, {179, 170}, {46.8, 46.8}, {170, 170}, {1, 1}};
  for (const auto& c : cases) {
    const auto wedge = angleOfViewWedge(244, 104, c.angle);
    EXPECT_DOUBLE_EQ(wedge.angleDeg, c.drawn) << c.angle;
    EXPECT_EQ(wedge.vertex, (PicturePoint{34, 52}));
    EXPECT_DOUBLE_EQ(wedge.upper.x, 234);
    // The rays run 200 px to the right of the vertex. For 46.8° the rise is 200 × tan 23.4° ≈
    // 86.5, so the upper end has y ≈ −34.5, above the picture; the geometry does not clip it.
    EXPECT_NEAR(wedge.upper.y, 52 - 200 * std::tan(c.drawn / 2 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(wedge.lower.y - 52, 52 - wedge.upper.y, 1e-9);
  }
}

TEST(Coverage, ViewChoiceArcAndSphere) {
  EXPECT_TRUE(coverageUsesSphere(true, 120));
  EXPECT_TRUE(coverageUsesSphere(false, 360));
  EXPECT_TRUE(coverageUsesSphere(false, 359));
  EXPECT_FALSE(coverageUsesSphere(false, 358.9));

  const auto narrow = coverageArc(300, 104, 3, 5, 30);
  EXPECT_DOUBLE_EQ(narrow.sweepDeg, 10) << "a 5° sweep draws 10° wide";
  // −90° points straight up and the sweep is centred on it, so a 10° sweep starts at −95°.
  EXPECT_DOUBLE_EQ(narrow.startDeg, -95);
  EXPECT_EQ(narrow.centre, (PicturePoint{150, 90}));
  EXPECT_DOUBLE_EQ(narrow.radius, 0.74 * 104);

  const auto one = coverageArc(300, 104, 1, 120, 30);
  // A single shot has two edges but no neighbour, hence no overlap.
  EXPECT_EQ(one.boundaryDeg.size(), 2u);
  EXPECT_TRUE(one.overlaps.empty());
  const auto many = coverageArc(300, 104, 100, 120, 30);
  EXPECT_EQ(many.boundaryDeg.size(), 61u) << "100 shots draw as 60";
  const auto four = coverageArc(300, 104, 4, 120, 25);
  ASSERT_EQ(four.overlaps.size(), 3u);
  // 120° over four shots gives 30° each, starting at −150°. An overlap of 25 % spans 7.5° and is
  // centred on the shared boundary at −120°, so it starts 3.75° earlier. Only the three inner
  // boundaries have one.
  EXPECT_DOUBLE_EQ(four.boundaryDeg[1], -150 + 30);
  EXPECT_DOUBLE_EQ(four.overlaps[0].spanDeg, 30 * 0.25);
  EXPECT_DOUBLE_EQ(four.overlaps[0].startDeg, -120 - 3.75);
  EXPECT_DOUBLE_EQ(coverageArc(300, 104, 4, 120, 200).overlaps[0].spanDeg, 30 * 0.95) << "overlap at most 95 %";
  EXPECT_TRUE(coverageArc(300, 104, 4, 120, 0).overlaps.empty());

  EXPECT_TRUE(coverageSphere(300, 132, {}).rings.empty());
  const auto sphere = coverageSphere(300, 132, {0, 90});
  const double r = 0.4 * 132;
  ASSERT_EQ(sphere.rings.size(), 2u);
  EXPECT_DOUBLE_EQ(sphere.rings[0].left, 150 - r);
  // With r = 52.8 the horizon ring is 2 × (0.28 × 52.8 + 1) ≈ 31.6 px high. The extra pixel on
  // each side is what leaves the zenith ring 2 px high, where the rest shrinks to nothing.
  EXPECT_DOUBLE_EQ(sphere.rings[0].bottom - sphere.rings[0].top, 2 * (0.28 * r + 1));
  EXPECT_NEAR(sphere.rings[1].right - sphere.rings[1].left, 0, 1e-9) << "the zenith ring has no width";
  EXPECT_NEAR(sphere.rings[1].bottom - sphere.rings[1].top, 2, 1e-9);
  EXPECT_NEAR((sphere.rings[1].top + sphere.rings[1].bottom) / 2, 66 - r, 1e-9);
}

TEST(ShotSegments, CellsGapsAndTheContinuousBar) {
  EXPECT_TRUE(shotSegments(0, 200).segments.empty());
  EXPECT_FALSE(shotSegments(0, 200).continuous);
  EXPECT_EQ(shotSegments(1, 200).segments, (std::vector<SegmentSpan>{{0, 200}})) << "edge to edge";
  EXPECT_TRUE(shotSegments(41, 200).continuous);
  EXPECT_EQ(shotSegments(40, 200).segments.size(), 40u);
  const auto four = shotSegments(4, 200);
  ASSERT_EQ(four.segments.size(), 4u);
  // Each cell is 200 / 4 = 50 px, with 3 px free on both sides: the segment is 44 px wide and the
  // last one starts at 3 × 50 + 3 = 153.
  EXPECT_DOUBLE_EQ(four.segments[0].left, 3);
  EXPECT_DOUBLE_EQ(four.segments[0].width, 44);
  EXPECT_DOUBLE_EQ(four.segments[3].left, 153);
}

TEST(TrackingOverlay, CrosshairStarAndArrowByState) {
  equipment::TrackingOverlayData data{.frameWidth = 0, .frameHeight = 100};
  EXPECT_FALSE(trackingOverlay(data, 400, 300));
  data = {.frameWidth = 800, .frameHeight = 600};
  auto bare = trackingOverlay(data, 400, 300);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->target, (PicturePoint{200, 150})) << "absent target: the frame centre";
  EXPECT_FALSE(bare->star);

  data.starX = 440;  // 20 px (view) from the target
  data.starY = 300;
  EXPECT_FALSE(trackingOverlay(data, 400, 300)->star) << "a star needs all three fields";
  data.starRadius = 10;
  auto close = trackingOverlay(data, 400, 300);
  ASSERT_TRUE(close->star);
  EXPECT_EQ(close->star->centre, (PicturePoint{220, 150}));
  EXPECT_DOUBLE_EQ(close->star->radius, 5);
  EXPECT_FALSE(close->star->arrow) << "within 28 px: no arrow";

  data.starX = 600;  // 100 px right of the target
  auto far = trackingOverlay(data, 400, 300);
  ASSERT_TRUE(far->star->arrow);
  // The arrow keeps clear of both ends: it starts 14 px from the star's centre at 300 and its tip
  // stops 16 px before the target at 200.
  EXPECT_EQ(far->star->arrow->from, (PicturePoint{286, 150}));
  EXPECT_EQ(far->star->arrow->tip, (PicturePoint{216, 150}));
  // The barbs are 7 px long and turned 2.6 rad from the arrow's direction. As cos 2.6 is negative,
  // headA.x is about 222, behind the tip of an arrow that points left.
  EXPECT_NEAR(far->star->arrow->headA.x, 216 - 7 * std::cos(2.6), 1e-9);
  EXPECT_NEAR(std::hypot(far->star->arrow->headB.x - 216, far->star->arrow->headB.y - 150), 7, 1e-9);

  data.holding = true;
  auto held = trackingOverlay(data, 400, 300);
  EXPECT_TRUE(held->star->holding);
  EXPECT_FALSE(held->star->arrow);
}

TEST(MoonPhaseAngle, MirrorsIntoAFullTurn) {
  const struct {
    double a, result;
  } cases[] = {{0, 180}, {180, 0}, {90, 90}, {270, 270}, {-90, 270}, {540, 0}, {181, 359}};
  // The results equal 180 − a wrapped into 0 to 360: 181 gives −1 and so 359, and 540 gives −360
  // and so 0.
  for (const auto& c : cases) EXPECT_NEAR(moonPhaseAngleFrom(c.a), c.result, 1e-12) << c.a;
}

}  // namespace
}  // namespace orvane::planning
