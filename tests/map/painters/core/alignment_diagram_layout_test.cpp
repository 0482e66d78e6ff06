/*
 * Checks the geometry of the alignment diagram: inputs and a canvas size go in, and positions,
 * sizes and angles come out without any painting. The inputs are, in order, whether the limit
 * applies, the target's offset from the landmark's top in disc radii, the limit in degrees and the
 * optional tolerances. y grows downwards, so a higher point has a smaller y. A short last test
 * covers the text form of an angle tolerance.
 */
#include "map/painters/core/alignment_diagram_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::map {
namespace {

constexpr double kW = 300;
constexpr double kH = 200;

TEST(AlignmentDiagramLayout, SmallCanvasesDrawNothing) {
  const AlignmentDiagramInputs inputs{};
  // An empty optional means there is nothing to draw; 40 px is the smallest side accepted, and one
  // shorter side is enough to refuse.
  EXPECT_FALSE(alignmentDiagramLayout(inputs, 39, 200));
  EXPECT_FALSE(alignmentDiagramLayout(inputs, 200, 39));
  EXPECT_TRUE(alignmentDiagramLayout(inputs, 40, 40));
}

TEST(AlignmentDiagramLayout, DrawingAngleFollowsTheModes) {
  struct Case {
    const char* what;
    AlignmentDiagramInputs inputs;
    double angle;
    bool arc;
    bool eyeLevel;
    bool frame;
  };
  // Tolerances take precedence over the limit: the angle falls back to the default 9°, the arc and
  // the eye-level line go, and the frame appears.
  const Case cases[] = {
      {"limit 90 does not apply", {false, 0, 90, std::nullopt}, 9, false, true, false},
      {"limit 20 applies", {true, 0, 20, std::nullopt}, 20, true, true, false},
      {"tolerances ignore the limit", {true, 0, 20, AlignmentTolerances{1, 1}}, 9, false, false, true},
  };
  for (const Case& c : cases) {
    const auto layout = alignmentDiagramLayout(c.inputs, kW, kH);
    ASSERT_TRUE(layout) << c.what;
    EXPECT_DOUBLE_EQ(layout->drawingAngle, c.angle) << c.what;
    EXPECT_EQ(layout->limitArc.has_value(), c.arc) << c.what;
    EXPECT_EQ(layout->eyeLevelEnd.has_value(), c.eyeLevel) << c.what;
    EXPECT_EQ(layout->toleranceFrame.has_value(), c.frame) << c.what;
  }
}

TEST(AlignmentDiagramLayout, SightLineMeetsTheLandmarkAtTheAngle) {
  const auto layout = alignmentDiagramLayout({true, 0, 10, std::nullopt}, kW, kH);
  ASSERT_TRUE(layout);
  EXPECT_DOUBLE_EQ(layout->horizonY, 160);
  EXPECT_DOUBLE_EQ(layout->eye.x, 39);
  EXPECT_DOUBLE_EQ(layout->eye.y, 120);
  const double rise = layout->eye.y - layout->target.y;
  EXPECT_NEAR(std::atan2(rise, layout->landmarkX - layout->eye.x) * 180 / M_PI, 10, 1e-9);
  // Offset 0 centres the disc on the top; the landmark is six radii tall.
  EXPECT_DOUBLE_EQ(layout->landmarkTop, layout->target.y);
  EXPECT_NEAR(layout->horizonY - layout->landmarkTop, 6 * layout->discRadius, 1e-9);
  // The limit label sits on the arc's bisector, 13 px outside it.
  const auto& arc = *layout->limitArc;
  // The label's distance from the eye is 33 + 13 = 46, at half of 10°, so its y is 120 - 46 × sin
  // 5° ≈ 116.
  EXPECT_DOUBLE_EQ(arc.radius, 33);
  EXPECT_DOUBLE_EQ(arc.sweepDegrees, -10);
  EXPECT_NEAR(std::hypot(arc.labelCentre.x - 39, arc.labelCentre.y - 120), 46, 1e-9);
  EXPECT_NEAR(arc.labelCentre.y, 120 - 46 * std::sin(5 * M_PI / 180), 1e-9);
}

TEST(AlignmentDiagramLayout, HighTargetsStayInTheSky) {
  for (const double offset : {-2.0, 0.0, 1.0}) {
    // At 80° the line climbs 5.67 px for each px across, so the 120 px above the eye run out after
    // about 21 px. The target is held at y = 24 instead, and the landmark's top at y = 16 or more.
    const auto layout = alignmentDiagramLayout({true, offset, 80, std::nullopt}, kW, kH);
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(layout->target.y, 0.12 * kH) << offset;
    EXPECT_GE(layout->landmarkTop, 0.08 * kH) << offset;
  }
  // Two radii above the top: the disc sits above the landmark.
  const auto above = alignmentDiagramLayout({true, -2, 10, std::nullopt}, kW, kH);
  EXPECT_NEAR(above->landmarkTop - above->target.y, 2 * above->discRadius, 1e-9);
}

TEST(AlignmentDiagramLayout, ToleranceFrameKeepsTheDiscInside) {
  const auto zero = alignmentDiagramLayout({false, 0, 90, AlignmentTolerances{0, 0}}, kW, kH);
  ASSERT_TRUE(zero && zero->toleranceFrame);
  const double r = zero->discRadius;
  EXPECT_DOUBLE_EQ(zero->toleranceFrame->halfWidth, r + 3);
  EXPECT_DOUBLE_EQ(zero->toleranceFrame->halfHeight, r + 3);
  EXPECT_DOUBLE_EQ(zero->toleranceFrame->azimuthLabelCentre.y, zero->landmarkTop - (r + 3) - 9);
  EXPECT_DOUBLE_EQ(zero->toleranceFrame->altitudeLabelCentre.x, zero->landmarkX + r + 3 + 16);

  // A wide azimuth window is held to 0.3 W per side.
  const auto wide = alignmentDiagramLayout({false, 0, 90, AlignmentTolerances{50, 0.5}}, kW, kH);
  // 0.3 × 300 = 90 px for 50° leaves 1.8 px per degree.
  EXPECT_DOUBLE_EQ(wide->toleranceFrame->pixelsPerDegree, 0.3 * kW / 50);
  EXPECT_DOUBLE_EQ(wide->toleranceFrame->halfWidth, 0.3 * kW);
}

TEST(AlignmentDiagramLayout, TargetShapes) {
  // Outer and inner vertices alternate, so eight make four points: the outer radius is 0.8 × 10 =
  // 8 and the inner one 0.32 × 8 = 2.56.
  const auto star = alignmentStarVertices({100, 50}, 10);
  ASSERT_EQ(star.size(), 8u);
  EXPECT_NEAR(star[0].x, 100, 1e-9);  // the first point straight up
  EXPECT_NEAR(star[0].y, 42, 1e-9);
  EXPECT_NEAR(std::hypot(star[1].x - 100, star[1].y - 50), 0.32 * 8, 1e-9);
  const auto curve = alignmentTrackCurve(200, 60);
  ASSERT_EQ(curve.size(), 7u);
  EXPECT_DOUBLE_EQ(curve[3].x, 200);  // passes through the target
  EXPECT_DOUBLE_EQ(curve[3].y, 60);
  const auto arcs = alignmentEmptyTargetArcStarts();
  ASSERT_EQ(arcs.size(), 16u);
  EXPECT_DOUBLE_EQ(arcs[1], 22.5);
  EXPECT_DOUBLE_EQ(arcs[15], 337.5);
}

}  // namespace
}  // namespace orvane::map

#include "map/painters/core/angle_tolerance_text.h"

namespace orvane::map {
namespace {

// Zero, negative and NaN values share the plain form without a sign; the others get ± and at most
// two decimals, with trailing zeros dropped.
TEST(AngleToleranceText, Decimals) {
  const struct {
    double degrees;
    const char* text;
  } cases[] = {{0, "0°"}, {-1, "0°"}, {NAN, "0°"}, {2, "±2°"}, {0.5, "±0.5°"}, {0.25, "±0.25°"}, {1.333, "±1.33°"}};
  for (const auto& c : cases) EXPECT_EQ(formatAngleTolerance(c.degrees), c.text) << c.degrees;
}

}  // namespace
}  // namespace orvane::map
