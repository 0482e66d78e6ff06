/*
 * Checks the depth-of-field distances of a lens and the map rings drawn from them around a fixed
 * pin. Most checks go through depthOfFieldCircles and measure the finished ring back in metres, so
 * optics and ring layout are tested together. The last test skips the rings and holds
 * depthOfFieldRadii against the formula written out in millimetres. The tests share constants but
 * no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/geo/geodesy.h"
#include "map/overlays/dof_circles/core/depth_of_field_circles.h"

namespace orvane::map {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const common::GeoPoint kPin{46.5, 7.9};

// One ring vertex stands for the whole ring, which therefore must not be empty.
double radiusOf(const MapPolygon& circle) { return common::distanceBetween(kPin, circle.outerRing.front()); }

TEST(DepthOfFieldCirclesTest, CirclesOfA35mmLensAtF8) {
  struct Case {
    const char* name;
    double focusM;
    std::vector<std::pair<std::string, double>> circles;  // id, radius (m)
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The order of the circles is fixed, not sorted by size: at 10 m the hyperfocal circle (5.3437)
  // still comes before the focus circle (10). A far circle needs a focus nearer than the
  // hyperfocal distance. Infinity and NaN both drop the focus circle and put the near limit on the
  // hyperfocal distance, and focus 0 leaves only the hyperfocal circle.
  const Case cases[] = {
      {"no focus distance", kInf, {{"dof_hyper", 5.3437}, {"dof_near", 5.3437}}},
      {"not a number", nan, {{"dof_hyper", 5.3437}, {"dof_near", 5.3437}}},
      {"beyond the hyperfocal distance", 10, {{"dof_hyper", 5.3437}, {"dof_focus", 10}, {"dof_near", 3.4843}}},
      {"3 m", 3, {{"dof_far", 6.8005}, {"dof_hyper", 5.3437}, {"dof_focus", 3}, {"dof_near", 1.9245}}},
      {"focus 0", 0, {{"dof_hyper", 5.3437}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto circles = depthOfFieldCircles(kPin, {35, c.focusM, 8, kFullFrameCircleOfConfusionMm});
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(circles.size(), c.circles.size());
    for (std::size_t i = 0; i < circles.size(); ++i) {
      EXPECT_EQ(circles[i].id, c.circles[i].first);
      // The ring is laid out at 111,320 m a degree: within 0.3 % of the geodesic radius here.
      EXPECT_NEAR(radiusOf(circles[i]), c.circles[i].second, 0.003 * c.circles[i].second);
      EXPECT_EQ(circles[i].outerRing.size(), 65u);
      EXPECT_EQ(circles[i].labelPoint, kPin);
    }
  }
}

TEST(DepthOfFieldCirclesTest, ColoursAndDrawingOrder) {
  const auto circles = depthOfFieldCircles(kPin, {35, 3, 8, kFullFrameCircleOfConfusionMm});
  ASSERT_EQ(circles.size(), 4u);
  // The alpha byte comes first: stroke and fill share 0A84FF, at 0xD9 (217 of 255, about 85 %) and
  // 0x0D (13, about 5 %).
  EXPECT_EQ(circles[0].strokeColour, 0xD90A84FFu);
  EXPECT_EQ(circles[0].fillColour, 0x0D0A84FFu);
  EXPECT_EQ(circles[1].strokeColour, 0xD9FF9F0Au);
  EXPECT_EQ(circles[2].strokeColour, 0xD9AF52DEu);
  EXPECT_EQ(circles[3].strokeColour, 0xD934C759u);
  for (const auto& circle : circles) {
    EXPECT_EQ(circle.drawingOrder, 6);
    EXPECT_DOUBLE_EQ(circle.strokeWidth, 2);
    EXPECT_TRUE(circle.holes.empty());
  }
  EXPECT_EQ(circles[2].labelValue, "3");
}

TEST(DepthOfFieldCirclesTest, HyperfocalDistanceFollowsTheThinLensFormula) {
  const auto radii = depthOfFieldRadii({50, 5, 2.8, 0.03});
  // In millimetres: 2500 / 0.084 + 50 ≈ 29,812, so 29.81 m. Focused at 5 m, the sharp zone then
  // runs from about 4.29 m to 6.00 m.
  const double h = 50.0 * 50 / (2.8 * 0.03) + 50;
  EXPECT_NEAR(radii.hyperfocalM, h / 1000, 1e-12);
  EXPECT_NEAR(radii.nearM, 5000 * (h - 50) / (5000 + h - 100) / 1000, 1e-12);
  EXPECT_NEAR(radii.farM, 5000 * (h - 50) / (h - 5000) / 1000, 1e-12);
}

}  // namespace
}  // namespace orvane::map
