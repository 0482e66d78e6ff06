#include "user_data/model_builder/core/model_preview_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvane::user_data {
namespace {

// A box of `x` by `y` by `z` millimetres standing on the origin, as two
// triangles per side (only its vertices matter for the fit).
PreviewTriangles box(double x, double y, double z) {
  PreviewTriangles mesh;
  for (int corner = 0; corner < 8; ++corner) {
    mesh.vertices.insert(mesh.vertices.end(), {corner & 1 ? x : 0, corner & 2 ? y : 0, corner & 4 ? z : 0});
  }
  for (const auto& [a, b, c] : std::vector<std::array<int, 3>>{{0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6}}) {
    mesh.faces.push_back({a, b, c, kDefaultPreviewFaceColour, 0});
  }
  mesh.sourceFaceCount = mesh.faces.size();
  return mesh;
}

double screenWidth(const PreviewProjection& projection) {
  double low = 1e300, high = -1e300;
  for (std::size_t i = 0; i < projection.screen.size(); i += 2) {
    low = std::min(low, projection.screen[i]);
    high = std::max(high, projection.screen[i]);
  }
  return high - low;
}

TEST(ModelPreviewProjectionTest, TheModelIsFittedInsideThePaddingAboveTheStrip) {
  // Seen from the side (pitch 0, yaw 0): x across, z up.
  const PreviewProjection side = projectPreview(box(2000, 1000, 1000), {.bottomStrip = 26, .padding = 16}, 300, 226);
  EXPECT_DOUBLE_EQ(side.areaHeight, 200);
  EXPECT_DOUBLE_EQ(side.scale, std::min(268.0 / 2000, 168.0 / 1000));
  EXPECT_NEAR(screenWidth(side), 268, 1e-9);
  EXPECT_NEAR(side.screen[0], 16, 1e-9) << "the left edge sits on the padding";
  EXPECT_NEAR(side.screen[1], 100 + 500 * side.scale, 1e-9) << "the bottom below the middle of the area";
  // A canvas no higher than the strip: the area is 1 pixel high.
  EXPECT_DOUBLE_EQ(projectPreview(box(10, 10, 10), {.bottomStrip = 26}, 100, 20).areaHeight, 1);
}

TEST(ModelPreviewProjectionTest, APointOrAnEdgeOnPlaneStaysFinite) {
  PreviewTriangles point;
  point.vertices = {5, 5, 5, 5, 5, 5, 5, 5, 5};
  point.faces = {{0, 1, 2, kDefaultPreviewFaceColour, 0}};
  const PreviewProjection projected = projectPreview(point, {}, 200, 200);
  EXPECT_TRUE(std::isfinite(projected.scale));
  for (const double value : projected.screen) EXPECT_TRUE(std::isfinite(value));
  // A plane x = const seen along x (yaw pi/2 turns x into depth).
  const PreviewProjection edgeOn = projectPreview(box(0, 1000, 1000), {.yaw = 0}, 200, 200);
  for (const double value : edgeOn.screen) EXPECT_TRUE(std::isfinite(value));
}

TEST(ModelPreviewProjectionTest, AReferenceDiagonalLetsTheDrawingGrowWithTheModel) {
  const PreviewTriangles first = box(1000, 1000, 1000);
  const double diagonal = std::sqrt(3.0) * 1000;
  const PreviewProjection plain = projectPreview(first, {}, 300, 300);
  const PreviewProjection same = projectPreview(first, {.referenceDiagonal = diagonal}, 300, 300);
  EXPECT_DOUBLE_EQ(same.scale, plain.scale);
  EXPECT_EQ(same.screen, plain.screen);
  const PreviewTriangles doubled = box(2000, 2000, 2000);
  EXPECT_NEAR(screenWidth(projectPreview(doubled, {.referenceDiagonal = diagonal}, 300, 300)), 2 * screenWidth(plain), 1e-6);
  EXPECT_NEAR(screenWidth(projectPreview(doubled, {}, 300, 300)), screenWidth(plain), 1e-6) << "without it: refitted";
  EXPECT_DOUBLE_EQ(projectPreview(first, {.referenceDiagonal = 0.0}, 300, 300).scale, plain.scale);
  EXPECT_DOUBLE_EQ(projectPreview(first, {.zoom = 2}, 300, 300).scale, 2 * plain.scale);
}

TEST(ModelPreviewProjectionTest, FacesComeFarthestFirst) {
  // Looking straight down (pitch pi/2): depth is -z, so the bottom faces (z 0) come first.
  const PreviewProjection top = projectPreview(box(10, 10, 10), {.pitch = std::numbers::pi / 2}, 100, 100);
  ASSERT_EQ(top.faceOrder.size(), 4u);
  EXPECT_LT(top.faceOrder[0], 2);
  EXPECT_LT(top.faceOrder[1], 2);
  EXPECT_GE(top.faceOrder[2], 2);
}

TEST(ModelPreviewProjectionTest, ScaleBarLengths) {
  const struct {
    double scale, width;
    bool imperial;
    double length, pixels;
    const char* label;
  } cases[] = {
      {0.05, 300, false, 2, 100, "2 m"},       // target 100 / 50 = 2 m
      {100.0 / 370, 300, false, 0.2, 54.054, "0.2 m"},  // target 0.37 m
      {0.001, 300, false, 100, 100, "100 m"},  // target 100 m exactly
      {0.0004, 300, false, 200, 80, "200 m"},  // target 250 m
      {0.05, 300, true, 5, 76.2, "5 ft"},      // target 6.56 ft
      {1, 300, false, 0.1, 100, "0.1 m"},      // target 0.1 m exactly
  };
  for (const auto& c : cases) {
    const auto bar = previewScaleBar(c.scale, c.width, c.imperial);
    ASSERT_TRUE(bar) << c.label;
    EXPECT_NEAR(bar->length, c.length, 1e-12) << c.label;
    EXPECT_NEAR(bar->pixels, c.pixels, 1e-3) << c.label;
    EXPECT_EQ(bar->label, c.label);
  }
  EXPECT_FALSE(previewScaleBar(0, 300, false));
  EXPECT_FALSE(previewScaleBar(INFINITY, 300, false));
  EXPECT_FALSE(previewScaleBar(0.05, 0, false));
}

TEST(ModelPreviewProjectionTest, CompactLengthTexts) {
  EXPECT_EQ(formatCompactLength(2), "2");
  EXPECT_EQ(formatCompactLength(0.2), "0.2");
  EXPECT_EQ(formatCompactLength(0.000005), "0.000005");
  EXPECT_EQ(formatCompactLength(12.3456), "12.346");
  EXPECT_EQ(formatCompactLength(500), "500");
}

}  // namespace
}  // namespace orvane::user_data
