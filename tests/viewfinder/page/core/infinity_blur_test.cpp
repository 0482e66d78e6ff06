#include "viewfinder/page/core/infinity_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::viewfinder {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(InfinityBlurTest, TheDiscAtInfinityIsMeasuredAgainstTheCircleOfConfusion) {
  // 50 mm at f/8 focused at 10 m: 2500 / (8 × 9950) = 0.0314 mm, 105 % of 0.03 mm.
  const std::optional<double> percent = infinityBlurPercent(50, 8, 10, 0.03);
  ASSERT_TRUE(percent);
  EXPECT_NEAR(*percent, 104.69, 0.01);
  EXPECT_EQ(std::lround(*percent), 105);
  // Focused at the hyperfocal distance (10.467 m) the disc is the circle of confusion itself.
  EXPECT_NEAR(*infinityBlurPercent(50, 8, 2500 / (8 * 0.03) / 1000 + 0.05, 0.03), 100, 1e-9);
}

TEST(InfinityBlurTest, NearFocusUsesAOneMillimetreGapAndNoCircleGivesZero) {
  // 50 mm focused at 5 cm (closer than 51 mm): a gap of 1 mm, 2500 / 8 mm of disc.
  EXPECT_NEAR(*infinityBlurPercent(50, 8, 0.05, 0.03), 312.5 / 0.03 * 100, 1e-6);
  EXPECT_NEAR(*infinityBlurPercent(50, 8, 0.051, 0.03), 312.5 / 0.03 * 100, 1e-6);
  EXPECT_GT(*infinityBlurPercent(50, 8, 0.052, 0.03), 0);
  EXPECT_EQ(infinityBlurPercent(50, 8, 10, 0), 0);
  EXPECT_EQ(infinityBlurPercent(50, 8, 10, -0.01), 0);
  EXPECT_EQ(infinityBlurPercent(50, 8, kInf, 0.03), std::nullopt);
  EXPECT_EQ(infinityBlurPercent(50, 8, kNaN, 0.03), std::nullopt);
}

TEST(InfinityBlurTest, ThePercentageRunsFromGoodOverModerateToPoor) {
  using enum QualityColour;
  struct Case {
    double percent;
    QualityColourMix mix;
  };
  for (const Case& c :
       {Case{-5, {good, moderate, 0}}, Case{0, {good, moderate, 0}}, Case{50, {good, moderate, 0.5}},
        Case{100, {good, moderate, 1}}, Case{105, {moderate, poor, 0.025}}, Case{200, {moderate, poor, 0.5}},
        Case{300, {moderate, poor, 1}}, Case{5000, {moderate, poor, 1}}, Case{kNaN, {moderate, poor, 0}}}) {
    const QualityColourMix mix = blurColourMix(c.percent);
    EXPECT_EQ(mix.from, c.mix.from) << c.percent;
    EXPECT_EQ(mix.to, c.mix.to) << c.percent;
    EXPECT_NEAR(mix.t, c.mix.t, 1e-12) << c.percent;
  }
}

TEST(InfinityBlurTest, TheHyperfocalDistanceIncludesTheFocalLength) {
  // 50 mm, f/8, 0.03 mm: 2500 / 0.24 = 10416.7 mm, plus 50 mm.
  EXPECT_NEAR(hyperfocalDistanceMetres(50, 8, 0.03), 10.4667, 1e-4);
  // 24 mm, f/11, 0.02 mm: 576 / 0.22 + 24 = 2642.2 mm.
  EXPECT_NEAR(hyperfocalDistanceMetres(24, 11, 0.02), 2.6422, 1e-4);
  EXPECT_TRUE(std::isinf(hyperfocalDistanceMetres(50, 8, 0)));
}

}  // namespace
}  // namespace orvane::viewfinder
