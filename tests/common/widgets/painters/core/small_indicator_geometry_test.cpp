/*
 * Checks the numbers behind two small indicators without painting anything: the angles of glyphs
 * set along a circle, and the hexagonal opening of an iris with the blades that run outwards from
 * its corners. Expected values are rebuilt from the formulas inside the tests.
 */
#include "common/widgets/painters/core/small_indicator_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::common {
namespace {

TEST(CurvedCaptionAnglesTest, GlyphsAreCentredOnTwelveOClock) {
  // One narrow glyph sits exactly at twelve o'clock.
  const std::vector<double> one = curvedCaptionAngles({4}, 20, 1.4);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(one[0], 0);
  // n glyphs of width w span n·w/20 + (n − 1)·0.07 rad at radius 20 with a spacing of 1.4.
  const int n = 5;
  const double w = 6;
  const std::vector<double> angles = curvedCaptionAngles(std::vector<double>(n, w), 20, 1.4);
  ASSERT_EQ(angles.size(), static_cast<std::size_t>(n));
  // 5 × 6 / 20 + 4 × 0.07 = 1.78 rad. An angle marks the middle of a glyph, so half a glyph, w /
  // 40 = 0.15, separates the outer angles from the ends of the span: the first is -0.74.
  const double span = n * w / 20 + (n - 1) * 0.07;
  EXPECT_NEAR(angles.front() - w / 40, -span / 2, 1e-12);
  EXPECT_NEAR(angles.back() + w / 40, span / 2, 1e-12);
  EXPECT_NEAR(angles[2], 0, 1e-12);
  for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], w / 20 + 0.07, 1e-12);
  EXPECT_TRUE(curvedCaptionAngles({}, 20, 1.4).empty());
}

TEST(ApertureIrisShapeTest, OpeningShadeAndBladesFollowTheClosing) {
  // 300 × 400: half diagonal 250, R = 260.
  const struct {
    // The radius is (1 - closing) × 260, kept at 0.001 when fully closed so the corners stay
    // distinct. The shade is closing / 0.4, capped at 1: 0.05 gives 0.125.
    double closing, radius, shade;
  } cases[] = {{0.2, 0.8 * 260, 0.5}, {0.4, 0.6 * 260, 1}, {1, 0.001, 1}, {0.05, 0.95 * 260, 0.125}};
  for (const auto& c : cases) {
    const ApertureIrisShape iris = apertureIrisShape(c.closing, 300, 400);
    EXPECT_NEAR(iris.reach, 260, 1e-9);
    EXPECT_NEAR(iris.shade, c.shade, 1e-12) << c.closing;
    for (int j = 0; j < 6; ++j) {
      const PlanePoint v = iris.corners[static_cast<std::size_t>(j)];
      const double angle = 0.9 * c.closing + 0.35 + j * std::numbers::pi / 3;
      EXPECT_NEAR(v.x, 150 + c.radius * std::cos(angle), 1e-9) << c.closing << " corner " << j;
      EXPECT_NEAR(v.y, 200 + c.radius * std::sin(angle), 1e-9) << c.closing << " corner " << j;
      const PlanePoint end = apertureBladeEnd(iris, v);
      EXPECT_NEAR(std::hypot(end.x - 150, end.y - 200), 1.5 * 260, 1e-6) << c.closing;
    }
  }
  // A corner at the centre points its blade along (1, 0).
  const ApertureIrisShape iris = apertureIrisShape(0.5, 300, 400);
  // The centre has no direction of its own, so this covers the fallback that avoids dividing by a
  // zero length.
  const PlanePoint end = apertureBladeEnd(iris, iris.centre);
  EXPECT_NEAR(end.x, 150 + 390, 1e-9);
  EXPECT_NEAR(end.y, 200, 1e-9);
}

}  // namespace
}  // namespace orvane::common
