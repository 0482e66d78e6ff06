#include "user_data/marker_editor/core/dimension_diagram_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::user_data {
namespace {

// The card's canvas: 300 wide, 156 high. S = 144, T = 18.72, F = 120; the
// ground of the above-ground layout at G = 96.72.
constexpr double kW = 300;
constexpr double kH = 156;

TEST(DimensionDiagramLayoutTest, BaseGroundAndTopOfHandWorkedCases) {
  const struct {
    const char* what;
    std::optional<double> height, bottom;
    bool seaLevel, camera;
    double h, groundY, baseY, topY;
    bool floating;
  } cases[] = {
      // b / (b + h) = 0.5: halfway between the ground and the top margin.
      {"object, nothing entered", {}, {}, false, false, 5, 96.72, 57.72, 18.72, true},
      {"object on the ground", 10.0, 0.0, false, false, 10, 96.72, 96.72, 18.72, false},
      {"object, zero height counts as 5", 0.0, 5.0, false, false, 5, 96.72, 57.72, 18.72, true},
      {"camera at height 0: no rise", {}, 0.0, false, true, 0, 96.72, 96.72, 18.72, false},
      // (G − T) × 0.55 = 42.9.
      {"camera, height not entered", {}, {}, false, true, 0, 96.72, 53.82, 18.72, true},
      // k = 125.28 / 120 = 1.044: the top touches T, the ground halfway down from the base.
      {"sea level, base 100 m, object 20 m", 20.0, 100.0, true, false, 20, 91.8, 39.6, 18.72, true},
      // k = 125.28 / 5: the base and the ground on the sea-level line.
      {"sea level, no base", 5.0, {}, true, false, 5, 144, 144, 18.72, false},
      // k·e = 4.8185: halfway would pass S − 3, so the ground stops there.
      {"sea level, base just above the sea", 5.0, 0.2, true, false, 5, 141, 144 - 125.28 / 5.2 * 0.2,
       144 - 125.28, true},
      {"sea level camera at 50 m", {}, 50.0, true, true, 0, 81.36, 18.72, 18.72, true},
  };
  for (const auto& c : cases) {
    const DimensionDiagramLayout layout = dimensionDiagramLayout(c.height, c.bottom, c.seaLevel, c.camera, kW, kH);
    EXPECT_DOUBLE_EQ(layout.seaLevelY, 144) << c.what;
    EXPECT_NEAR(layout.topMargin, 18.72, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(layout.centreX, 120) << c.what;
    EXPECT_DOUBLE_EQ(layout.objectHeight, c.h) << c.what;
    EXPECT_NEAR(layout.groundY, c.groundY, 1e-9) << c.what;
    EXPECT_NEAR(layout.baseY, c.baseY, 1e-9) << c.what;
    EXPECT_NEAR(layout.topY, c.topY, 1e-9) << c.what;
    EXPECT_EQ(layout.floating, c.floating) << c.what;
  }
}

TEST(DimensionDiagramLayoutTest, BlockWidthFollowsTheFootprintWithinItsLimits) {
  // Nothing entered: 39 px for 5 m, 7.8 px per metre.
  const DimensionDiagramLayout layout = dimensionDiagramLayout({}, {}, false, false, kW, kH);
  const std::pair<std::optional<double>, double> cases[] = {
      {std::nullopt, 39}, {0.0, 39}, {10.0, 78}, {100.0, 0.42 * kW}, {0.1, 6}};
  for (const auto& [diameter, width] : cases) {
    EXPECT_NEAR(dimensionBlockWidth(layout, diameter, kW), width, 1e-9) << diameter.value_or(-1);
  }
}

TEST(DimensionDiagramLayoutTest, CameraAreaSpanScalesOnlyWhileFloating) {
  // Floating 42.9 px over a 5 m height: 8.58 px per metre.
  const DimensionDiagramLayout floating = dimensionDiagramLayout({}, {}, false, true, kW, kH);
  EXPECT_NEAR(cameraAreaSpan(floating, 10, kW), 85.8, 1e-9);
  EXPECT_NEAR(cameraAreaSpan(floating, 1, kW), 14, 1e-9);
  EXPECT_NEAR(cameraAreaSpan(floating, 100, kW), 0.44 * kW, 1e-9);
  const DimensionDiagramLayout grounded = dimensionDiagramLayout({}, 0.0, false, true, kW, kH);
  EXPECT_NEAR(cameraAreaSpan(grounded, 10, kW), 0.24 * kW, 1e-9);
}

TEST(DimensionDiagramLayoutTest, SilhouetteIsSeenAcrossTheLongerSideAndFillsTheBlock) {
  EXPECT_FALSE(SideSilhouette::of({1, 2}, 0, 0, 0, 10, 10));
  // 4 m long in x, 2 m in y, 1 m high (millimetres).
  const std::vector<double> wide{0, 0, 0, 4000, 2000, 1000, 2000, 0, 500};
  const auto side = SideSilhouette::of(wide, 0, 10, 20, 110, 70);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->project(0, 0, 0).x, 10, 1e-9);
  EXPECT_NEAR(side->project(0, 0, 0).y, 70, 1e-9);
  EXPECT_NEAR(side->project(4000, 2000, 1000).x, 110, 1e-9);
  EXPECT_NEAR(side->project(4000, 2000, 1000).y, 20, 1e-9);
  EXPECT_NEAR(side->project(2000, 0, 500).x, 60, 1e-9);
  EXPECT_NEAR(side->project(2000, 0, 500).y, 45, 1e-9);
  // Narrower in x than in y: seen from the side that shows the y extent.
  const std::vector<double> deep{0, 0, 0, 1000, 3000, 1000};
  const auto turned = SideSilhouette::of(deep, 0, 0, 0, 100, 100);
  ASSERT_TRUE(turned);
  EXPECT_NEAR(turned->project(0, 3000, 0).x, 100, 1e-9);
  EXPECT_NEAR(turned->project(1000, 0, 0).x, 0, 1e-9);
  // The model's own turn adds to it.
  const auto rotated = SideSilhouette::of(wide, 90, 0, 0, 100, 100);
  ASSERT_TRUE(rotated);
  EXPECT_NEAR(rotated->project(0, 2000, 0).x, 100, 1e-9);
  // A flat mesh keeps finite points.
  const auto flat = SideSilhouette::of({0, 0, 0, 1000, 0, 0}, 0, 0, 0, 100, 100);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(std::isfinite(flat->project(500, 0, 0).y));
}

TEST(DimensionDiagramLayoutTest, OriginMarkerOnlyNearTheCanvas) {
  const struct {
    DiagramPoint p;
    bool shown;
  } cases[] = {{{-10, -10}, true}, {{-10.01, 0}, false}, {{310, 166}, true}, {{310.5, 20}, false},
               {{150, 166.5}, false}, {{150, 80}, true}};
  for (const auto& c : cases) EXPECT_EQ(originMarkerShown(c.p, kW, kH), c.shown) << c.p.x << "," << c.p.y;
}

}  // namespace
}  // namespace orvane::user_data
