// The bright region of a preview frame, and its rescaling to the full frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "equipment/mount/core/bright_centroid_sample.h"

namespace orvane::equipment {
namespace {

// A grey RGBA frame with a white square of `side` pixels at (left, top).
std::vector<std::uint8_t> frameWithSquare(int width, int height, int left, int top, int side) {
  // Every byte starts at 40, alpha included. The square later overwrites only the three colour
  // bytes, so alpha stays the same across the whole frame.
  std::vector<std::uint8_t> bytes(4ULL * width * height, 40);
  for (int y = top; y < top + side; ++y) {
    for (int x = left; x < left + side; ++x) {
      // Pixels are stored row by row with four bytes each: in a 240 px wide frame, pixel (100, 50)
      // starts at byte 4 * (50 * 240 + 100) = 48400.
      const std::size_t at = 4ULL * (static_cast<std::size_t>(y) * width + x);
      bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
    }
  }
  return bytes;
}

TEST(ScaleBrightCentroidSample, ScalesTheCentroidAndTakesTheFullSize) {
  const BrightCentroidSample zero;
  // A zero centroid stays zero at any factor, but the full size is still filled in. The scaled
  // sample is therefore no longer equal to a zero sample and must be told apart by
  // isUsableBrightCentroid.
  const auto scaledZero = scaleBrightCentroidSample(zero, 1920, 1080, 2.0);
  EXPECT_EQ(scaledZero, (BrightCentroidSample{0, 0, 0, 0, 1920, 1080}));
  EXPECT_FALSE(isUsableBrightCentroid(scaledZero));

  const BrightCentroidSample sample{10.5, 20.25, 0.01, 30, 480, 270};
  EXPECT_EQ(scaleBrightCentroidSample(sample, 1920, 1080, 1.0), (BrightCentroidSample{10.5, 20.25, 0.01, 30, 1920, 1080}));
  // Only the centroid is multiplied: 10.5 * 4 = 42 and 20.25 * 4 = 81. Coverage is a share of the
  // frame and the excess a brightness, so neither depends on the frame's size.
  EXPECT_EQ(scaleBrightCentroidSample(sample, 1920, 1080, 4.0), (BrightCentroidSample{42, 81, 0.01, 30, 1920, 1080}));
  EXPECT_EQ(sample.width, 480) << "the input sample is left as it was";
}

TEST(IsUsableBrightCentroid, NeedsAClearRegionThatIsNeitherASpeckNorTheWholeFrame) {
  struct Case {
    double coverage;
    double meanExcess;
    bool usable;
  };
  // The pairs sit on both sides of each limit: an excess of exactly 8 passes, while a coverage of
  // exactly 0.0005 or 0.6 fails.
  for (const Case& c : {Case{0.01, 8.0, true}, Case{0.01, 7.99, false}, Case{0.0005, 20, false},
                        Case{0.00051, 20, true}, Case{0.6, 20, false}, Case{0.5999, 20, true}}) {
    EXPECT_EQ(isUsableBrightCentroid({1, 1, c.coverage, c.meanExcess, 100, 100}), c.usable)
        << c.coverage << " " << c.meanExcess;
  }
}

TEST(MeasureBrightCentroid, FindsTheWeightedCentreOfTheBrightCells) {
  // 240 x 160: step 1, so every pixel is a cell; a 10 px square at (100, 50).
  const auto frame = frameWithSquare(240, 160, 100, 50, 10);
  const auto sample = measureBrightCentroid(240, frame, 160);
  // Columns 100 to 109 average 104.5, and the half pixel to a cell's centre makes it 105.
  EXPECT_NEAR(sample.centroidX, 105.0, 1e-9);
  EXPECT_NEAR(sample.centroidY, 55.0, 1e-9);
  EXPECT_DOUBLE_EQ(sample.coverage, 100.0 / (240.0 * 160.0));
  EXPECT_EQ(sample.width, 240);
  EXPECT_EQ(sample.height, 160);
  EXPECT_GT(sample.meanExcess, 200.0);
  EXPECT_TRUE(isUsableBrightCentroid(sample));
}

TEST(MeasureBrightCentroid, SamplesLargeFramesOnACoarserGrid) {
  // 960 x 480: step 4; the square's cells sit at columns 100..104, rows 50..54.
  const auto frame = frameWithSquare(960, 480, 400, 200, 20);
  const auto sample = measureBrightCentroid(960, frame, 480);
  // Pixels 400 to 419 fill cells 100 to 104, so the middle cell is 102 and its centre lies at
  // 102.5 * 4 = 410, back in frame pixels. The rows give 52.5 * 4 = 210 in the same way.
  EXPECT_NEAR(sample.centroidX, (102.0 + 0.5) * 4, 1e-9);
  EXPECT_NEAR(sample.centroidY, (52.0 + 0.5) * 4, 1e-9);
  EXPECT_DOUBLE_EQ(sample.coverage, 25.0 / (240.0 * 120.0));
}

TEST(MeasureBrightCentroid, GivesTheZeroSampleForFramesWithoutABrightRegion) {
  const BrightCentroidSample zero;
  const std::vector<std::uint8_t> flat(4 * 100 * 100, 90);
  EXPECT_EQ(measureBrightCentroid(100, flat, 100), zero) << "a flat frame";
  EXPECT_EQ(measureBrightCentroid(0, flat, 100), zero) << "no width";
  EXPECT_EQ(measureBrightCentroid(100, flat, -1), zero) << "no height";
  // 99 rows give 39600 bytes where 100 x 100 pixels need 40000.
  EXPECT_EQ(measureBrightCentroid(100, std::vector<std::uint8_t>(4 * 100 * 99), 100), zero) << "bytes missing";
  // Both narrow frames hold the same 3 px square, so the width alone decides between the zero
  // sample and a measured one.
  const auto narrow = frameWithSquare(7, 100, 2, 2, 3);
  EXPECT_EQ(measureBrightCentroid(7, narrow, 100), zero) << "a grid side of 7 cells";
  const auto eight = frameWithSquare(8, 100, 2, 2, 3);
  EXPECT_NE(measureBrightCentroid(8, eight, 100), zero) << "a grid side of 8 cells";
}

}  // namespace
}  // namespace orvane::equipment
