/*
 * Renders small sets of samples into a coarse RGBA grid and compares single cells with colours
 * worked out by hand. Samples pass through buildHeatRenderRequest, which gives equal styles one
 * key, and then renderHeatRaster, which normalises each style by its own maximum and lays the
 * styles over each other. Positions are logical pixels, while the checks read grid cells; on the
 * default 400 x 300 overlay one pixel is 0.75 cells, so a sample at 40 peaks in cell 30.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "map/overlays/heatmap/core/heat_raster.h"

namespace orvane::map {
namespace {

// The pixels lie row by row with four bytes to a cell. In a grid 300 wide, column 30 of row 30
// starts at byte (30 x 300 + 30) x 4 = 36120.
std::array<int, 4> cellAt(const HeatRaster& raster, int column, int row) {
  const std::size_t k = (static_cast<std::size_t>(row) * raster.gridWidth + column) * 4;
  return {raster.pixels[k], raster.pixels[k + 1], raster.pixels[k + 2], raster.pixels[k + 3]};
}

// The premultiplied bytes of a colour at an alpha.
std::array<int, 4> premultiplied(std::uint32_t argb, double alpha) {
  // The alpha stored in argb is ignored; the alpha argument takes its place.
  const HeatColour c = colourFromArgb(argb);
  return {static_cast<int>(std::round(c.r * alpha * 255)), static_cast<int>(std::round(c.g * alpha * 255)),
          static_cast<int>(std::round(c.b * alpha * 255)), static_cast<int>(std::round(alpha * 255))};
}

HeatRaster render(std::vector<HeatSample> samples, double width = 400, double height = 300, double pixelRatio = 1) {
  // The request takes the height before the width, the reverse of this helper's own order.
  return renderHeatRaster(buildHeatRenderRequest(samples, pixelRatio, height, width));
}

TEST(HeatRaster, TheGridIsCoarseAndBoundedOnItsLongSide) {
  struct Case {
    double width, height;
    int gridWidth, gridHeight;
  };
  // The scale is 0.75 until the long side would pass 720 cells. 400 x 300 gives 300 x 225; 1000 x
  // 600 would give 750, so its scale drops to 720 / 1000 = 0.72 and the height to 432. For 3000 x
  // 100 the scale is 0.24, hence 24 rows.
  const Case cases[] = {{1000, 600, 720, 432}, {400, 300, 300, 225}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3000, 100, 720, 24}};
  for (const Case& c : cases) {
    const HeatRaster raster = render({}, c.width, c.height);
    EXPECT_EQ(raster.gridWidth, c.gridWidth) << c.width << "x" << c.height;
    EXPECT_EQ(raster.gridHeight, c.gridHeight) << c.width << "x" << c.height;
    EXPECT_EQ(raster.pixels.size(), static_cast<std::size_t>(c.gridWidth * c.gridHeight * 4));
  }
}

TEST(HeatRaster, ASizeThatIsNoPositiveNumberRendersOneEmptyCell) {
  for (double width : {0.0, -5.0, std::nan("")}) {
    const HeatRaster raster = render({{{10, 10}, 3, landmarkHeatStyle}}, width, 100);
    EXPECT_EQ(raster.gridWidth * raster.gridHeight, 1);
    EXPECT_EQ(cellAt(raster, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
  }
}

TEST(HeatRaster, ASingleSampleOfAnyWeightPeaksAtTheHighColourAtHalfAlpha) {
  // A lone sample is its style's maximum whatever its weight, so 1 and 5 both come out as a full
  // share.
  for (int weight : {1, 5}) {
    const HeatRaster raster = render({{{40, 40}, weight, landmarkHeatStyle}});
    EXPECT_EQ(cellAt(raster, 30, 30), premultiplied(landmarkHeatStyle.highColour, 0.5)) << weight;
    EXPECT_EQ(cellAt(raster, 200, 200), (std::array<int, 4>{0, 0, 0, 0}));
  }
}

TEST(HeatRaster, TheLowestTenthOfAStyleFadesInWithTheLowColour) {
  struct Case {
    int strongWeight;
    double alpha;
  };
  // Weight 1 beside 10 is a share of 0.1, where the low colour has reached alpha 0.5. Beside 20
  // the share is 0.05, half of that tenth, so the alpha is half as well: 0.25.
  for (const Case& c : {Case{10, 0.5}, Case{20, 0.25}}) {
    // Far apart, so that the weak sample's peak is exactly its share of the maximum.
    const HeatRaster raster =
        render({{{40, 40}, c.strongWeight, landmarkHeatStyle}, {{360, 40}, 1, landmarkHeatStyle}});
    EXPECT_EQ(cellAt(raster, 270, 30), premultiplied(landmarkHeatStyle.lowColour, c.alpha)) << c.strongWeight;
  }
}

TEST(HeatRaster, StylesAreNormalisedApartAndLandmarksLieOverCameras) {
  std::vector<HeatSample> samples;
  // Twenty samples of weight 5 pile up to 100 on one spot. With a maximum shared between the
  // styles, the landmark of weight 1 would fall to a share of 0.01 and nearly vanish.
  for (int i = 0; i < 20; ++i) samples.push_back({{40, 40}, 5, cameraHeatStyle});
  samples.push_back({{360, 40}, 1, landmarkHeatStyle});
  const HeatRaster apart = render(samples);
  EXPECT_EQ(cellAt(apart, 270, 30), premultiplied(landmarkHeatStyle.highColour, 0.5))
      << "a dense camera cluster does not fade a lone landmark";

  const HeatRaster together = render({{{40, 40}, 1, landmarkHeatStyle}, {{40, 40}, 1, cameraHeatStyle}});
  // Red (alpha 0.5) over blue (alpha 0.5): alpha 0.75, colour 2/3 red and 1/3 blue.
  const HeatColour red = colourFromArgb(landmarkHeatStyle.highColour);
  const HeatColour blue = colourFromArgb(cameraHeatStyle.highColour);
  // Source-over blending: red keeps its 0.5, blue shows through the remaining half with 0.5 x 0.5
  // = 0.25, and the sum 0.75 is the new alpha. Dividing by it gives the unpremultiplied colour
  // that premultiplied expects.
  const HeatColour mixed{(red.r * 0.5 + blue.r * 0.25) / 0.75, (red.g * 0.5 + blue.g * 0.25) / 0.75,
                         (red.b * 0.5 + blue.b * 0.25) / 0.75, 0.75};
  EXPECT_EQ(cellAt(together, 30, 30), premultiplied(argbFromColour({mixed.r, mixed.g, mixed.b, 1}), 0.75));
}

TEST(HeatRaster, TheKernelReachFollowsRadiusPixelRatioAndGridScale) {
  // 30 / 2 x 0.75 = 11.25 cells: cell 11 from the centre is reached, cell 12 is not.
  const HeatRaster raster = render({{{40, 40}, 1, landmarkHeatStyle}}, 400, 300, 2);
  EXPECT_GT(cellAt(raster, 30 + 11, 30)[3], 0);
  EXPECT_EQ(cellAt(raster, 30 + 12, 30)[3], 0);
  EXPECT_EQ(cellAt(raster, 30, 30 - 12)[3], 0);
}

TEST(HeatRaster, RadiusZeroMarksNothingAndPointsOutsideStillReachIn) {
  const HeatStyle flat{0xFF000000u, 0xFFFFFFFFu, 0, 0};
  const HeatRaster none = render({{{40, 40}, 5, flat}});
  for (std::uint8_t byte : none.pixels) ASSERT_EQ(byte, 0);

  // 10 logical pixels left of the overlay: the kernel (22.5 cells) still reaches column 0.
  const HeatRaster outside = render({{{-10, 40}, 1, landmarkHeatStyle}});
  EXPECT_GT(cellAt(outside, 0, 30)[3], 0);
  EXPECT_EQ(cellAt(outside, 20, 30)[3], 0);
}

TEST(HeatRaster, EqualStylesShareOneKey) {
  const HeatRenderRequest request = buildHeatRenderRequest(
      {{{1, 1}, 1, landmarkHeatStyle}, {{2, 2}, 2, cameraHeatStyle}, {{3, 3}, 3, landmarkHeatStyle}}, 2, 50, 60);
  ASSERT_EQ(request.points.size(), 3u);
  EXPECT_EQ(request.width, 60);
  EXPECT_EQ(request.height, 50);
  EXPECT_EQ(request.points[0].styleKey.id, request.points[2].styleKey.id);
  EXPECT_NE(request.points[0].styleKey.id, request.points[1].styleKey.id);
  EXPECT_EQ(request.points[1].styleKey.lowArgb, cameraHeatStyle.lowColour);
  EXPECT_EQ(request.points[1].styleKey.radius, 40);
}

TEST(HeatRaster, WeightsAndColourConversions) {
  struct Case {
    double value, max;
    int weight;
  };
  // The weight is the value's fifth of the maximum, rounded up and kept within 1 to 5: 16 of 80 is
  // exactly one fifth, 17 is already in the second. A maximum of 0 gives 5 for the value 3, while
  // zero and negative values give 1.
  const Case cases[] = {{1, 80, 1}, {16, 80, 1}, {17, 80, 2}, {80, 80, 5}, {3, 0, 5}, {0, 10, 1}, {-4, 10, 1}};
  for (const Case& c : cases) EXPECT_EQ(heatWeight(c.value, c.max), c.weight) << c.value << "/" << c.max;
  EXPECT_EQ(argbFromColour(colourFromArgb(0x80F44336u)), 0x80F44336u);
  // Channels outside 0 to 1 are clamped, so 1.2 becomes FF and -0.1 becomes 00. 0.5 x 255 = 127.5
  // rounds up to 128, which is 80 in hex.
  EXPECT_EQ(argbFromColour({1.2, -0.1, 0.5, 1}), 0xFFFF0080u);
}

}  // namespace
}  // namespace orvane::map
