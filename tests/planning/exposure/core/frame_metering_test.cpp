/*
 * Meters 8-bit RGB pixels: those that pass a filter are counted into one histogram per channel,
 * from which come the 99th percentiles, the shadow count and mean, and the clipped pixels and
 * patches. The tests build small frames with uniformFrame and setPixel and run them through meter,
 * which creates a RegionMeter, fills it with meterRegion and hands back its result. The blob
 * search, the percentile and the region tests are also checked alone on hand-made data. The last
 * tests go through analyseFramePixels, which meters the whole frame and its subject regions in one
 * call.
 */
#include "planning/exposure/core/frame_metering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {
namespace {

// Pixels lie row by row, three bytes each, with no padding between rows. The width is widened
// before the multiplication so that the reserved size is not computed in int.
RgbFrame uniformFrame(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbFrame f{w, h, {}};
  f.rgb.reserve(static_cast<std::size_t>(w) * h * 3);
  for (int i = 0; i < w * h; ++i) f.rgb.insert(f.rgb.end(), {r, g, b});
  return f;
}

// There is no bounds check, so x and y must lie inside the frame. In a frame 8 wide, pixel (6, 1)
// starts at byte (1 · 8 + 6) · 3 = 42.
void setPixel(RgbFrame& f, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const std::size_t i = (static_cast<std::size_t>(y) * f.width + x) * 3;
  f.rgb[i] = r;
  f.rgb[i + 1] = g;
  f.rgb[i + 2] = b;
}

// An empty filter takes in the whole frame. With everyPatch set, a clipped patch of four pixels is
// enough to report clipping, as for a subject; without it, clipping must also reach 0.01 % of the
// frame.
RegionMetering meter(const RgbFrame& f, PixelFilter filter = {}, bool everyPatch = false) {
  RegionMeter m = newRegionMeter(f, std::move(filter), everyPatch);
  meterRegion(m);
  return m.result;
}

TEST(FrameMeteringTest, EmptyRegionGivesZeros) {
  const RgbFrame f = uniformFrame(10, 10, 255, 255, 255);
  // The rectangle has no area: its left edge is inclusive but its right edge is exclusive, so no
  // pixel centre can pass. The results must then be plain zeros, with no division by the pixel
  // count.
  const RegionMetering r = meter(f, PixelFilter{{}, SubjectRect{0.5, 0.5, 0.5, 0.5}}, true);
  EXPECT_EQ(r.pixelCount, 0);
  EXPECT_EQ(r.percentileRed, 0);
  EXPECT_EQ(r.percentileGreen, 0);
  EXPECT_EQ(r.percentileBlue, 0);
  EXPECT_FALSE(r.highlightsClipped);
  EXPECT_EQ(r.shadowMean, 0);
}

TEST(FrameMeteringTest, UniformGreyHasItsLevelAsPercentileAndNoShadowsOrClipping) {
  const RegionMetering r = meter(uniformFrame(20, 10, 200, 200, 200));
  EXPECT_EQ(r.pixelCount, 200);
  EXPECT_EQ(r.percentileRed, 200);
  EXPECT_EQ(r.percentileGreen, 200);
  EXPECT_EQ(r.percentileBlue, 200);
  EXPECT_EQ(r.clippedPixelCount, 0);
  EXPECT_FALSE(r.highlightsClipped);
  EXPECT_EQ(r.shadowPixelCount, 0);
}

TEST(FrameMeteringTest, ShadowPixelsAreThoseWhoseBrightestChannelIsBelow64) {
  RgbFrame f = uniformFrame(2, 1, 63, 63, 63);
  // This pixel is darker overall than its neighbour, yet its red of 64 is the brightest channel
  // and already keeps it out of the shadows.
  setPixel(f, 1, 0, 64, 0, 0);
  const RegionMetering r = meter(f);
  EXPECT_EQ(r.pixelCount, 2);
  EXPECT_EQ(r.shadowPixelCount, 1);
  // The mean is taken in linear light, not over sRGB levels, and only the one shadow pixel enters
  // it.
  EXPECT_DOUBLE_EQ(r.shadowMean, srgbLevelToLinear(63));
}

TEST(FrameMeteringTest, ClippedPatchesNeedFourTouchingPixels) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> clipped;
    int frameWidth, frameHeight;
    bool everyPatch;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"row of three in a subject", {{0, 0}, {1, 0}, {2, 0}}, 10, 10, true, false},
      {"row of four in a subject", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 10, 10, true, true},
      {"diagonal pair is two patches", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 10, 10, true, false},
      // 4 of 40000 pixels is exactly 0.01 % of the frame: counts.
      {"four in a frame at 0.01 %", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 200, 200, false, true},
      // 4 of 40200 pixels is below 0.01 %: does not.
      {"four in a frame below 0.01 %", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 201, 200, false, false},
  };
  for (const Case& c : cases) {
    RgbFrame f = uniformFrame(c.frameWidth, c.frameHeight, 100, 100, 100);
    // One channel at 250 is enough to clip a pixel; the other two stay dark on purpose.
    for (auto [x, y] : c.clipped) setPixel(f, x, y, 10, 250, 10);
    const RegionMetering r = meter(f, {}, c.everyPatch);
    // The count takes in all clipped pixels, even where their patches are too small to raise the
    // flag.
    EXPECT_EQ(r.clippedPixelCount, static_cast<int>(c.clipped.size())) << c.name;
    EXPECT_EQ(r.highlightsClipped, c.expected) << c.name;
  }
}

// A full-size preview is counted in bands of rows side by side: the totals and a clipped patch
// that straddles rows in the middle come out as one straight pass over the pixels gives them.
TEST(FrameMeteringTest, AFullSizeFrameCountsAsOnePassWould) {
  // Six million pixels. Rows 1199 and 1200 meet at the middle of the height, where an even split
  // into bands would cut the patch in two.
  constexpr int kWidth = 2500, kHeight = 2400;
  RgbFrame f{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 3)};
  // The remainder keeps every level at 239 or lower, under the clipping level of 250, so the patch
  // set below is all that clips. The slow i / 4099 term shifts the pattern along the frame, so
  // that the bands do not all hold the same content.
  for (std::size_t i = 0; i < f.rgb.size(); ++i) f.rgb[i] = static_cast<std::uint8_t>((i * 7 + i / 4099) % 240);
  for (auto [x, y] : {std::pair{100, 1199}, {101, 1199}, {100, 1200}, {101, 1200}}) setPixel(f, x, y, 255, 255, 255);
  long long shadows = 0, clipped = 0;
  std::vector<int> green(256, 0);
  // The reference count: a single loop with the same limits, shadows below 64 and clipping from
  // 250, both on the brightest channel.
  for (std::size_t i = 0; i < f.rgb.size(); i += 3) {
    const int m = std::max({f.rgb[i], f.rgb[i + 1], f.rgb[i + 2]});
    shadows += m < 64;
    clipped += m >= 250;
    ++green[f.rgb[i + 1]];
  }
  for (const bool everyPatch : {false, true}) {
    const RegionMetering r = meter(f, {}, everyPatch);
    EXPECT_EQ(r.pixelCount, kWidth * kHeight);
    EXPECT_EQ(r.shadowPixelCount, shadows);
    EXPECT_EQ(r.clippedPixelCount, clipped);
    EXPECT_EQ(clipped, 4) << "the fixture clips only its patch";
    EXPECT_EQ(r.percentileGreen, histogramPercentile(green, kWidth * kHeight));
    // 0.01 % of this frame would be 600 pixels, so the four raise the flag only when everyPatch is
    // set.
    EXPECT_EQ(r.highlightsClipped, everyPatch) << "4 of 6 million pixels: a patch for a subject, not for the frame";
  }
}

TEST(FrameMeteringTest, LargestBlobFollowsFourNeighbours) {
  // 1 1 0 1
  // 0 1 0 1
  // 1 0 0 1
  const std::vector<std::uint8_t> mask = {1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1};
  // Both the right column and the top left group have three pixels. The pixel at the bottom left
  // touches that group only by a corner; counting diagonals would give 4.
  EXPECT_EQ(largestClippedBlob(mask, 4, 3), 3);
  // A mask without clipped pixels gives no value rather than a size of 0.
  EXPECT_EQ(largestClippedBlob(std::vector<std::uint8_t>(12, 0), 4, 3), std::nullopt);
  // A patch that wraps from one row's end to the next row's start is two patches.
  const std::vector<std::uint8_t> wrap = {0, 0, 1, 1, 0, 0};
  EXPECT_EQ(largestClippedBlob(wrap, 3, 2), 1);
}

TEST(FrameMeteringTest, PercentileIsFirstBinReachingNinetyNinePercent) {
  std::vector<int> h(256, 0);
  // With no pixels the answer is 0, although an empty histogram never reaches its rank and would
  // otherwise end at 255.
  EXPECT_EQ(histogramPercentile(h, 0), 0);
  h[10] = 98;
  h[20] = 1;
  h[30] = 1;
  EXPECT_EQ(histogramPercentile(h, 100), 20);  // 99 of 100 reached at bin 20
  // The total is passed in and not summed from the bins: 99 % of 200 is 198, but the bins hold
  // only 100, so the search runs out at the last bin.
  EXPECT_EQ(histogramPercentile(h, 200), 255);  // never reached
}

TEST(FrameMeteringTest, RegionFiltersTestPixelCentres) {
  // Left and top inclusive, right and bottom exclusive, on pixel centres.
  const SubjectRect r{0.25, 0.25, 0.75, 0.75};
  // A centre lies at (x + 0.5) / width, so column 0 of 4 is at 0.125. Testing centres gives a
  // pixel on a shared edge to exactly one of two adjoining regions.
  EXPECT_FALSE(insideSubjectRegion(r, 0, 1, 4, 4));  // centre 0.125
  EXPECT_TRUE(insideSubjectRegion(r, 1, 1, 4, 4));   // centre 0.375
  EXPECT_TRUE(insideSubjectRegion(r, 2, 2, 4, 4));   // centre 0.625
  EXPECT_FALSE(insideSubjectRegion(r, 3, 2, 4, 4));  // centre 0.875
  EXPECT_TRUE(insideSubjectRegion(SubjectRect{0.375, 0, 1, 1}, 1, 0, 4, 4));   // centre on the left edge
  EXPECT_FALSE(insideSubjectRegion(SubjectRect{0, 0, 0.375, 1}, 1, 0, 4, 4));  // centre on the right edge
  EXPECT_FALSE(outsideExcludedRects({r}, 1, 1, 4, 4));
  EXPECT_TRUE(outsideExcludedRects({r}, 0, 0, 4, 4));
  EXPECT_TRUE(outsideExcludedRects({}, 1, 1, 4, 4));
}

TEST(FrameMeteringTest, SubjectRegionCountsOnlyItsPixelsAndExclusionsApply) {
  RgbFrame f = uniformFrame(8, 8, 100, 100, 100);
  // A lone clipped pixel in the top right quarter: it must show up in that quarter's count and
  // vanish when the quarter is excluded.
  setPixel(f, 6, 1, 255, 255, 255);
  // A patch of four (x 5-6, y 5-6) inside the bottom-right quarter counts; a region whose
  // edge cuts it to two pixels does not.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {5, 6}, {6, 6}}) setPixel(f, x, y, 0, 0, 250);
  const PixelFilter bottomRight{{}, SubjectRect{0.5, 0.5, 1, 1}};
  EXPECT_TRUE(meter(f, bottomRight, true).highlightsClipped);
  // Column 5 has its centre at 5.5 / 8 = 0.6875, left of 0.75, so only the two patch pixels in
  // column 6 remain. The patch is measured inside the region, not across its edge.
  EXPECT_FALSE(meter(f, PixelFilter{{}, SubjectRect{0.75, 0.5, 1, 1}}, true).highlightsClipped);
  const PixelFilter topRight{{}, SubjectRect{0.5, 0, 1, 0.5}};
  const RegionMetering r = meter(f, topRight, true);
  EXPECT_EQ(r.pixelCount, 16);
  EXPECT_EQ(r.clippedPixelCount, 1);
  EXPECT_EQ(r.percentileRed, 255);  // 1 of 16 lies above the 99th percentile's rank 16
  const PixelFilter excludingTopRight{{SubjectRect{0.5, 0, 1, 0.5}}, std::nullopt};
  // 64 pixels less the 16 of the excluded quarter. The white pixel goes with them, which leaves
  // the four of the patch as the clipped ones.
  EXPECT_EQ(meter(f, excludingTopRight).pixelCount, 48);
  EXPECT_EQ(meter(f, excludingTopRight).clippedPixelCount, 4);
}

TEST(FrameMeteringTest, ReadsOtherPixelLayoutsInPlace) {
  // Two pixels as blue, green, red, padding words with a padded row; red 255 is clipped.
  const std::vector<std::uint8_t> bgrx = {10, 20, 255, 0, 30, 40, 50, 0, 99, 99};
  // Width, height and bytes per row come first, then the data, the bytes per pixel and the offsets
  // of red, green and blue. The row is 10 bytes long for 8 bytes of pixels; the two 99s at its end
  // must not be counted.
  RgbFrameView view{2, 1, 10, bgrx.data(), 4, 2, 1, 0};
  RegionMeter m = newRegionMeter(view, {});
  meterRegion(m);
  EXPECT_EQ(m.result.pixelCount, 2);
  EXPECT_EQ(m.result.clippedPixelCount, 1);
  EXPECT_EQ(m.red[255], 1);
  EXPECT_EQ(m.blue[10], 1);
  EXPECT_EQ(m.result.shadowPixelCount, 1);  // (50, 40, 30)
  // Grey: one byte serves all three channels.
  const std::vector<std::uint8_t> grey = {200, 200, 200, 200};
  // With one byte per pixel and all three offsets at 0, each channel reads the same byte.
  EXPECT_EQ(analyseFramePixels(RgbFrameView{2, 2, 2, grey.data(), 1, 0, 0, 0}, {}).frame.percentileBlue, 200);
  // A layout that does not fit its stride meters nothing.
  EXPECT_EQ(analyseFramePixels(RgbFrameView{3, 1, 8, bgrx.data(), 4, 2, 1, 0}, {}).frame.pixelCount, 0);
  // A red offset of 4 points past the four bytes of its pixel. In the case before, three pixels of
  // 4 bytes need 12 bytes but the row has 8.
  EXPECT_EQ(analyseFramePixels(RgbFrameView{2, 1, 10, bgrx.data(), 4, 4, 1, 0}, {}).frame.pixelCount, 0);
}

TEST(FrameMeteringTest, FrameAnalysisMetersFrameAndSubjects) {
  RgbFrame f = uniformFrame(16, 16, 120, 120, 120);
  const FrameExposureAnalysis a = analyseFramePixels(
      f, {{ProtectedSubject::moon, SubjectRect{0, 0, 0.5, 0.5}}, {ProtectedSubject::sun, SubjectRect{0, 0, 0.25, 0.25}}});
  EXPECT_EQ(a.width, 16);
  EXPECT_EQ(a.frame.pixelCount, 256);
  EXPECT_EQ(a.confidence, ValueConfidence::high);
  ASSERT_EQ(a.subjects.size(), 2u);
  // Half of each side of 16 is 8 · 8 = 64 pixels, which is enough; a quarter of each side is 4 · 4
  // = 16, which is not. The two regions overlap, and each is metered on its own.
  EXPECT_EQ(a.subjects.at(ProtectedSubject::moon).metering.pixelCount, 64);
  EXPECT_TRUE(a.subjects.at(ProtectedSubject::moon).enoughPixels);
  EXPECT_EQ(a.subjects.at(ProtectedSubject::sun).metering.pixelCount, 16);
  EXPECT_FALSE(a.subjects.at(ProtectedSubject::sun).enoughPixels);
  // A frame without pixels still gives an analysis, marked as unknown instead of high.
  EXPECT_EQ(analyseFramePixels(RgbFrame{}, {}).confidence, ValueConfidence::unknown);
}

}  // namespace
}  // namespace orvane::planning
