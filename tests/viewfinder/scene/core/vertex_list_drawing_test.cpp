#include "viewfinder/scene/core/vertex_list_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "viewfinder/scene/core/near_plane_clip.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr std::uint32_t kBackground = 0xFF000000u;

struct Canvas {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, kBackground);
  RasterSurface surface() { return {pixels.data(), kWidth, kHeight, kWidth, nullptr}; }
  std::uint32_t at(int x, int y) const { return pixels[y * kWidth + x]; }
};

// Whether the pixel centre lies inside the triangle, away from its edges by
// at least `margin` pixels: a brute-force reference that leaves the edge
// pixels, which the fill rule decides, out of the comparison.
bool deepInside(const float* p, double x, double y, double margin) {
  double sign = 0;
  for (int e = 0; e < 3; ++e) {
    const double ax = p[e * 2], ay = p[e * 2 + 1];
    const double bx = p[(e + 1) % 3 * 2], by = p[(e + 1) % 3 * 2 + 1];
    const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    const double distance = cross / std::hypot(bx - ax, by - ay);
    if (sign == 0) sign = distance >= 0 ? 1 : -1;
    if (distance * sign < margin) return false;
  }
  return true;
}
bool outside(const float* p, double x, double y, double margin) {
  for (int e = 0; e < 3; ++e) {
    const double ax = p[e * 2], ay = p[e * 2 + 1];
    const double bx = p[(e + 1) % 3 * 2], by = p[(e + 1) % 3 * 2 + 1];
    const double cx = p[(e + 2) % 3 * 2], cy = p[(e + 2) % 3 * 2 + 1];
    const double side = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    const double inner = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (side * inner < 0 && std::abs(side) / std::hypot(bx - ax, by - ay) >= margin) return true;
  }
  return false;
}

TEST(VertexListDrawing, TrianglesCoverTheirPixelsInListOrder) {
  // Two overlapping flat triangles, the second drawn over the first; one
  // more through an index list naming a vertex beyond the lists, skipped.
  const std::vector<float> positions{4, 4, 40, 6, 10, 40, 20, 10, 60, 20, 30, 44};
  const std::vector<std::uint32_t> colours{0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                                           0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
  Canvas canvas;
  const RasterBox drawn = drawVerticesModulated(canvas.surface(), {}, positions, {}, colours, std::nullopt, nullptr);
  int checked = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      std::optional<std::uint32_t> expected;
      if (deepInside(&positions[6], px, py, 0.75)) {
        expected = 0xFF00FF00u;
      } else if (deepInside(&positions[0], px, py, 0.75) && outside(&positions[6], px, py, 0.75)) {
        expected = 0xFFFF0000u;
      } else if (outside(&positions[0], px, py, 0.75) && outside(&positions[6], px, py, 0.75)) {
        expected = kBackground;
      }
      if (!expected) continue;
      ++checked;
      ASSERT_EQ(canvas.at(x, y), *expected) << x << ", " << y;
      if (*expected != kBackground) {
        EXPECT_TRUE(x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(checked, kWidth * kHeight / 2);

  Canvas indexed;
  const std::vector<std::uint16_t> indices{3, 4, 5, 0, 1, 9};
  drawVerticesModulated(indexed.surface(), {}, positions, {}, colours, indices, nullptr);
  EXPECT_EQ(indexed.at(30, 22), 0xFF00FF00u);
  EXPECT_EQ(indexed.at(8, 8), kBackground);
}

TEST(VertexListDrawing, TextureColourIsMultipliedByTheVertexColour) {
  // A 2 × 1 texture: left half orange, right half white; the vertex colour
  // halves red and keeps green and blue.
  const std::vector<std::uint32_t> texels{0xFFFFA040u, 0xFFFFFFFFu};
  const RasterTexture texture{texels.data(), 2, 1, 2};
  const std::vector<float> positions{0, 0, 64, 0, 0, 48, 64, 0, 64, 48, 0, 48};
  const std::vector<float> uv{0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
  const std::vector<std::uint32_t> colours(6, 0xFF80FFFFu);
  Canvas canvas;
  drawVerticesModulated(canvas.surface(), {}, positions, uv, colours, std::nullopt, &texture);
  const auto channel = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  const std::uint32_t left = canvas.at(10, 24);
  const std::uint32_t right = canvas.at(54, 24);
  EXPECT_NEAR(channel(left, 16), 0xFF * 0x80 / 255.0, 1);
  EXPECT_NEAR(channel(left, 8), 0xA0, 1);
  EXPECT_NEAR(channel(left, 0), 0x40, 1);
  EXPECT_NEAR(channel(right, 16), 0x80, 1);
  EXPECT_NEAR(channel(right, 8), 0xFF, 1);
}

TEST(VertexListDrawing, BatchDrawsInsideTheClipBoxOnly) {
  // A guard-band clip of a triangle reaching far off the canvas, drawn with
  // a clip box over the left half.
  GrowableTriangleBatch batch;
  clipToGuardBand({{-5000, -100, 0, 0, 0xFF0000FFu}, {200, 24, 0, 0, 0xFF0000FFu}, {-5000, 150, 0, 0, 0xFF0000FFu}},
                  {kWidth, kHeight}, batch);
  ASSERT_FALSE(batch.empty());
  Canvas canvas;
  const RasterBox drawn = drawBatch(batch, canvas.surface(), {0, 0, 32, kHeight}, nullptr);
  EXPECT_EQ(canvas.at(16, 24), 0xFF0000FFu);
  EXPECT_EQ(canvas.at(40, 24), kBackground);
  EXPECT_EQ(drawn.left, 0);
  EXPECT_LE(drawn.right, kWidth);
  // An empty batch draws nothing and answers an empty box.
  Canvas untouched;
  EXPECT_TRUE(drawBatch(GrowableTriangleBatch{}, untouched.surface(), {}, nullptr).empty());
  EXPECT_EQ(untouched.pixels, std::vector<std::uint32_t>(kWidth * kHeight, kBackground));
}

}  // namespace
}  // namespace orvane::viewfinder
