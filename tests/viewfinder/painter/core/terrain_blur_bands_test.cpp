/*
 * Checks how terrain triangles are spread over depth-of-field blur bands, and how those bands turn
 * into blur strengths, a drawing order and layer boxes. The sorter averages the depths of a
 * triangle's visible corners, converts metres to kilometres and asks a callback for the band, so
 * most tests pass a plain lambda and one passes a real lens blur. Bands run from 0, nearest and
 * most blurred, through the sharp band 15 to 30, farthest behind the focus. The remaining tests
 * cover the sigma of a band and the canvas area its layer needs.
 */
#include "viewfinder/painter/core/terrain_blur_bands.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "viewfinder/painter/core/depth_of_field_blur.h"
#include "viewfinder/painter/core/model_layer_rules.h"

namespace orvane::viewfinder {
namespace {

TEST(TerrainBlurBands, TrianglesGoToTheBandOfTheirVisibleCornersMeanDepth) {
  // Vertex 3 is hidden, its depth meaningless.
  const std::vector<float> depths{900, 1000, 1100, 1e9f, 3000, 5000};
  const std::vector<std::uint8_t> visible{1, 1, 1, 0, 1, 1};
  std::vector<double> asked;
  // Records each depth it is asked about, so the test sees both the conversion to kilometres and
  // which triangles reach the callback at all.
  const BlurBandOf bandOf = [&](double km) {
    asked.push_back(km);
    return km < 2 ? 10 : 20;
  };
  const std::vector<std::uint32_t> indices{
      0, 1, 2,  // all visible: 1 km
      3, 4, 5,  // two visible: (3 + 5) / 2 = 4 km
      3, 3, 3,  // none visible: dropped
      0, 3, 1,  // two visible: 0.95 km
      0, 1, 9,  // a vertex beyond the arrays: dropped
  };
  const TerrainBlurBands bands = sortTrianglesIntoBlurBands(indices, visible, depths, bandOf);
  // Five triangles go in but only three questions come out: a dropped triangle must not cost a
  // band look-up.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_NEAR(asked[0], 1.0, 1e-12);
  EXPECT_NEAR(asked[1], 4.0, 1e-12);
  EXPECT_NEAR(asked[2], 0.95, 1e-12);
  // Index order is kept inside a band.
  EXPECT_EQ(bands[10], (std::vector<std::uint32_t>{0, 1, 2, 0, 3, 1}));
  EXPECT_EQ(bands[20], (std::vector<std::uint32_t>{3, 4, 5}));
  // Three kept triangles of three indices each make 9, so the dropped ones did not end up in some
  // other band.
  std::size_t total = 0;
  for (const auto& band : bands) total += band.size();
  EXPECT_EQ(total, 9u);
  // The same with 16-bit indices.
  const std::vector<std::uint16_t> narrow(indices.begin(), indices.end());
  EXPECT_EQ(sortTrianglesIntoBlurBands(narrow, visible, depths, [](double km) { return km < 2 ? 10 : 20; }), bands);
}

TEST(TerrainBlurBands, BandsOutsideTheRangeAreHeldToIt) {
  const std::vector<float> depths{1, 1, 1};
  const std::vector<std::uint8_t> visible{1, 1, 1};
  const std::vector<std::uint32_t> indices{0, 1, 2};
  // The callback's answer is clamped to 0..30 before it is used as an index: 44 lands in 30 and -2
  // in 0. The sizes count indices, so 3 is one triangle.
  EXPECT_EQ(sortTrianglesIntoBlurBands(indices, visible, depths, [](double) { return 44; })[30].size(), 3u);
  EXPECT_EQ(sortTrianglesIntoBlurBands(indices, visible, depths, [](double) { return -2; })[0].size(), 3u);
}

TEST(TerrainBlurBands, FocusAtInfinityLeavesNothingBehindTheSharpBand) {
  DepthOfFieldLens lens;
  lens.focusAtInfinity = true;
  lens.focalLengthMm = 200;
  lens.fNumber = 1.4;
  DepthOfFieldBlur blur(lens);
  blur.setViewport(1920, 1080);
  std::vector<float> depths;
  std::vector<std::uint8_t> visible;
  std::vector<std::uint32_t> indices;
  // Each distance gets a triangle with three vertices of its own at equal depth, so the mean is
  // exactly that distance, from 0.5 m to 40 km.
  for (const double metres : {0.5, 2.0, 10.0, 100.0, 1000.0, 40000.0}) {
    for (int k = 0; k < 3; ++k) {
      indices.push_back(static_cast<std::uint32_t>(depths.size()));
      depths.push_back(static_cast<float>(metres));
      visible.push_back(1);
    }
  }
  const TerrainBlurBands bands =
      sortTrianglesIntoBlurBands(indices, visible, depths, [&](double km) { return blur.blurBand(km); });
  for (int band = kSharpBlurBand + 1; band < kTerrainBlurBandCount; ++band) EXPECT_TRUE(bands[band].empty()) << band;
  // The nearest triangle is blurred, so some band below the sharp one is used.
  bool blurred = false;
  for (int band = 0; band < kSharpBlurBand; ++band) blurred = blurred || !bands[band].empty();
  EXPECT_TRUE(blurred);
}

// Bands equally far from 15 share a sigma, and each further step multiplies it by √2. Band 13 is
// two steps away: 0.35 · √2 = 0.495. Band 2 is thirteen away: 0.35 · 2^6 = 22.4. Band 0 would
// reach 44.8 and is held to 32.
TEST(TerrainBlurBands, EveryBandBlursBySigmaHalfStopsFromTheFocus) {
  struct Case {
    int bands[2];
    double sigma;
  };
  const Case cases[] = {{{14, 16}, 0.35}, {{13, 17}, 0.4950}, {{2, 28}, 22.4}, {{1, 29}, 31.68}, {{0, 30}, 32}};
  for (const Case& c : cases) {
    // Within half the last digit the values are given to.
    for (const int band : c.bands) EXPECT_NEAR(blurSigmaForBand(band), c.sigma, 0.005) << band;
  }
  EXPECT_EQ(blurSigmaForBand(15), 0);
  // Drawn far behind the focus first, near in front of it last.
  EXPECT_EQ(blurLevelOrder().front(), 30);
  EXPECT_EQ(blurLevelOrder().back(), 0);
}

// The box is widened by m and then cut to the canvas widened by m. From -100 the left edge would
// go to -107 and is held at -7, while the right edge 50 simply becomes 57. A box with nothing left
// after the cut, or with a coordinate that is not finite, gives no layer.
TEST(TerrainBlurBands, LayerBoxGrowsByThreeSigmaAndStaysNearTheCanvas) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double left, top, right, bottom, sigma;
    std::optional<BlurLayerBox> box;
  };
  // A 100 × 80 canvas; σ 0.35 gives m = 3, σ 2 gives m = 7.
  const Case cases[] = {
      {"inside", 10, 10, 20, 20, 0.35, BlurLayerBox{7, 7, 23, 23}},
      {"held at the top left", -100, -50, 50, 40, 2, BlurLayerBox{-7, -7, 57, 47}},
      {"held at the bottom right", 50, 40, 400, 300, 2, BlurLayerBox{43, 33, 107, 87}},
      {"all beyond the right edge by more than m", 200, 10, 300, 20, 2, std::nullopt},
      {"all above the top edge by more than m", 10, -300, 20, -20, 2, std::nullopt},
      {"just within m of the right edge", 106, 10, 300, 20, 2, BlurLayerBox{99, 3, 107, 27}},
      {"infinite", -inf, 0, 10, 10, 2, std::nullopt},
      {"NaN", nan, 0, 10, 10, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto box = blurLayerBox(c.left, c.top, c.right, c.bottom, c.sigma, 100, 80);
    ASSERT_EQ(box.has_value(), c.box.has_value());
    // Both sides are empty here, so there are no edges to compare.
    if (!box) continue;
    EXPECT_EQ(box->left, c.box->left);
    EXPECT_EQ(box->top, c.box->top);
    EXPECT_EQ(box->right, c.box->right);
    EXPECT_EQ(box->bottom, c.box->bottom);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
