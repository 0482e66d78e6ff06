/*
 * Checks the proportions of the framing figure and the decisions about which parts of it are
 * drawn. framingFigureGeometry turns a width, a height and a light angle into one struct, and
 * helpers such as drawsFaceShadow and eyeVisibility read only that struct. The angles run from
 * light in front at 0, through the side, to light from behind at 180.
 */
#include "planning/exposure/painters/core/framing_figure_geometry.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(FramingFigureGeometry, FrontViewAtZero) {
  const FramingFigureGeometry g = framingFigureGeometry(160, 200, 0);
  EXPECT_FALSE(g.backLit);
  EXPECT_FALSE(g.profile);
  EXPECT_DOUBLE_EQ(g.k, -1) << "s = 0 counts as light from the left";
  EXPECT_DOUBLE_EQ(g.T, 60);
  EXPECT_DOUBLE_EQ(g.u, 0.82 * 60);
  EXPECT_DOUBLE_EQ(g.v, 2.2 * g.u);
  EXPECT_DOUBLE_EQ(g.Y, 72);
  EXPECT_DOUBLE_EQ(g.top, 42);
  EXPECT_DOUBLE_EQ(g.A, 72 + 30 + 13.2);
  EXPECT_DOUBLE_EQ(g.B, g.A + 78);
  EXPECT_DOUBLE_EQ(g.r, 1);
  EXPECT_DOUBLE_EQ(earAlpha(g), 0);
  EXPECT_FALSE(drawsFaceShadow(g));
  EXPECT_TRUE(drawsFaceFeatures(g));
  EXPECT_TRUE(drawsFrontGlow(g));
  EXPECT_DOUBLE_EQ(eyeVisibility(g, -1), eyeVisibility(g, 1)) << "both eyes alike";
}

TEST(FramingFigureGeometry, ProfileAtSixtyAndItsMirrorAtThreeHundred) {
  const FramingFigureGeometry g = framingFigureGeometry(160, 200, 60);
  EXPECT_TRUE(g.profile);
  EXPECT_FALSE(g.backLit);
  EXPECT_NEAR(g.u / g.T, 0.578, 5e-4);
  EXPECT_NEAR(earAlpha(g), 0.821, 5e-4);
  EXPECT_TRUE(drawsFaceShadow(g));
  EXPECT_DOUBLE_EQ(faceShadowLeft(g), g.o) << "the right half";
  EXPECT_NEAR(eyeVisibility(g, 1), 0.0237, 5e-4) << "below 0.04: the far eye is not drawn";
  EXPECT_FALSE(drawsFrontGlow(g));
  const FramingFigureGeometry m = framingFigureGeometry(160, 200, 300);
  EXPECT_DOUBLE_EQ(m.k, 1);
  // The two sides do not start alike: a shadow on the right begins at the axis o, one on the left
  // begins at o − u.
  EXPECT_NEAR(faceShadowLeft(m), m.o - m.u, 1e-9) << "a whole head width left of the axis";
}

TEST(FramingFigureGeometry, BackLitAndBothAtOnce) {
  const FramingFigureGeometry back = framingFigureGeometry(160, 200, 180);
  EXPECT_TRUE(back.backLit);
  EXPECT_FALSE(drawsFaceFeatures(back));
  EXPECT_FALSE(drawsFaceShadow(back));
  // At 130 both flags are set, and being lit from behind wins: the face shadow is left out
  // although the head is in profile.
  const FramingFigureGeometry both = framingFigureGeometry(160, 200, 130);
  EXPECT_TRUE(both.backLit);
  EXPECT_TRUE(both.profile);
  EXPECT_FALSE(drawsFaceShadow(both));
}

TEST(FramingFigureGeometry, FeatureAndGlowCutOffs) {
  const struct {
    double angle;
    bool features, glow;
  } cases[] = {{86, true, false}, {87, false, false}, {63, true, false}, {44, true, false}, {43, true, true}, {0, true, true}};
  for (const auto& c : cases) {
    const FramingFigureGeometry g = framingFigureGeometry(160, 200, c.angle);
    EXPECT_EQ(drawsFaceFeatures(g), c.features) << c.angle << " c=" << g.c;
    EXPECT_EQ(drawsFrontGlow(g), c.glow) << c.angle;
  }
}

}  // namespace
}  // namespace orvane::planning
