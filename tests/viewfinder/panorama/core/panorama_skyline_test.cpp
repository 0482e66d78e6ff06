/*
 * Checks extractSkylineProfile, which turns an RGBA layer into 360 elevations, one for each degree
 * of azimuth, with -90 where no opaque pixel is found. The tests build a clear Layer, set the
 * alpha of chosen pixels, hand over its pixels() and compare entries of the profile with the
 * elevation of the row concerned. The layer widths are chosen so that a degree covers two columns,
 * exactly one, eleven or twelve, or less than one.
 */
#include "viewfinder/panorama/core/panorama_skyline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvane::viewfinder {
namespace {

// A transparent RGBA layer of its own bytes.
struct Layer {
  int width;
  int height;
  std::vector<std::uint8_t> bytes;

  Layer(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0) {}
  void setAlpha(int x, int y, std::uint8_t alpha) { bytes[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = alpha; }
  // The result views this layer's own bytes, so the layer has to outlive it.
  RgbaPixels pixels() const { return {bytes, width, height, static_cast<std::size_t>(width) * 4}; }
};

// Elevation of the row's centre, not of its top edge: row 7 of 90 gives 90 - 7.5 / 90 x 180 = 75.
double rowElevation(int row, int height) { return 90.0 - (row + 0.5) / height * 180.0; }

TEST(PanoramaSkylineTest, EachDegreeTakesItsHighestOpaquePixel) {
  // 720 x 360: a degree is two columns, a row half a degree.
  Layer layer(720, 360);
  layer.setAlpha(21, 100, 255);   // degree 10
  layer.setAlpha(20, 150, 255);   // lower in the same degree
  layer.setAlpha(719, 359, 255);  // degree 359, the bottom row
  const std::vector<double> profile = extractSkylineProfile(layer.pixels());
  ASSERT_EQ(profile.size(), 360u);
  EXPECT_DOUBLE_EQ(profile[10], 39.75);  // 90 - 100.5 / 360 x 180
  EXPECT_DOUBLE_EQ(profile[359], -89.75);
  for (int j = 0; j < 360; ++j) {
    if (j != 10 && j != 359) EXPECT_EQ(profile[static_cast<std::size_t>(j)], -90.0) << j;
  }
}

TEST(PanoramaSkylineTest, OnlyAlphaAbove32CountsAsTerrain) {
  struct Case {
    std::uint8_t alpha;
    double expected;
  };
  for (const Case c :
       {Case{32, -90.0}, Case{33, rowElevation(7, 90)}, Case{0, -90.0}, Case{255, rowElevation(7, 90)}}) {
    Layer layer(360, 90);
    layer.setAlpha(45, 7, c.alpha);
    EXPECT_EQ(extractSkylineProfile(layer.pixels())[45], c.expected) << int(c.alpha);
  }
}

TEST(PanoramaSkylineTest, WideLayersAreScannedEverySecondOrThirdColumn) {
  // 4096 px: degree 0 spans columns 0..10 (11, step 2), degree 2 columns
  // 22..33 (12, step 3: 22, 25, 28, 31).
  struct Case {
    int column;
    int degree;
    bool seen;
  };
  const std::vector<Case> cases = {
      {0, 0, true},   {1, 0, false}, {10, 0, true},  {9, 0, false}, {22, 2, true},
      {23, 2, false}, {31, 2, true}, {33, 2, false}, {11, 1, true}, {21, 1, true},
  };
  for (const Case& c : cases) {
    Layer layer(4096, 4);
    // A single opaque column shows by the degree's entry whether that column was tested: column 23
    // belongs to degree 2 but falls between the tested 22 and 25, so the entry stays -90.
    layer.setAlpha(c.column, 1, 255);
    const std::vector<double> profile = extractSkylineProfile(layer.pixels());
    EXPECT_EQ(profile[static_cast<std::size_t>(c.degree)], c.seen ? rowElevation(1, 4) : -90.0)
        << "column " << c.column;
  }
}

TEST(PanoramaSkylineTest, ANarrowLayerGivesNeighbouringDegreesTheSameColumn) {
  // 180 px: degrees 0 and 1 both test column 0 (b is at least a + 1), degree 2 column 1.
  Layer layer(180, 90);
  layer.setAlpha(0, 30, 255);
  const std::vector<double> profile = extractSkylineProfile(layer.pixels());
  EXPECT_EQ(profile[0], rowElevation(30, 90));
  EXPECT_EQ(profile[1], rowElevation(30, 90));
  EXPECT_EQ(profile[2], -90.0);
  EXPECT_EQ(profile[359], -90.0);
}

TEST(PanoramaSkylineTest, AnEmptyOrUnreadableLayerIsAllMinus90) {
  Layer empty(720, 360);
  Layer opaque(8, 4);
  for (int x = 0; x < 8; ++x) opaque.setAlpha(x, 0, 255);
  RgbaPixels shortBytes = opaque.pixels();
  // One byte short of the 8 x 4 x 4 = 128 that the size calls for.
  shortBytes.bytes = shortBytes.bytes.first(shortBytes.bytes.size() - 1);
  RgbaPixels narrowLines = opaque.pixels();
  // Eight pixels take 32 bytes, so lines of 31 bytes cannot hold the stated width.
  narrowLines.bytesPerLine = 31;
  RgbaPixels noWidth = opaque.pixels();
  noWidth.width = 0;
  for (const RgbaPixels& pixels : {empty.pixels(), RgbaPixels{}, shortBytes, narrowLines, noWidth}) {
    EXPECT_EQ(extractSkylineProfile(pixels), std::vector<double>(360, -90.0));
  }
  // The same layer readable: its top row is seen.
  EXPECT_EQ(extractSkylineProfile(opaque.pixels())[0], rowElevation(0, 4));
}

}  // namespace
}  // namespace orvane::viewfinder
