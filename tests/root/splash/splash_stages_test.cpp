/*
 * Checks the functions that turn an animation value from 0 to 1 into what each splash stage shows,
 * without a widget or a clock. The swoosh returns a frame at every value tested, while the burst
 * and the flare return an empty optional up to and including their start. Most samples sit on or
 * just beside the point where a stage begins, ends or changes phase.
 */
#include "root/splash/splash_stages.h"

#include <gtest/gtest.h>

#include "platform/ui/cubic_curve.h"
#include "root/splash/splash_frame_values.h"

namespace orvane::root {
namespace {

// Written out separately from kSplashEaseOutCubic, so a change to that curve does not shift the
// expected values along with it.
constexpr platform::ui::CubicCurve kEaseOutCubic{0.215, 0.61, 0.355, 1.0};

TEST(SplashStagesTest, SwooshPiecesTurnInOneAfterAnother) {
  for (const SplashWipeConfig& config : kSplashWipeConfigs) {
    const SplashSwooshFrame start = splashSwooshTransform(0.0, config);
    EXPECT_EQ(start.opacity, 0.0);
    EXPECT_DOUBLE_EQ(start.scale, 0.82);
    EXPECT_DOUBLE_EQ(start.rotation, -0.95);
    EXPECT_EQ(splashSwooshTransform(1.0, config), (SplashSwooshFrame{1.0, 0.0, 1.0}));
  }
  const SplashSwooshFrame first = splashSwooshTransform(0.3, kSplashWipeConfigs[0]);
  EXPECT_DOUBLE_EQ(first.opacity, 1.0);
  EXPECT_DOUBLE_EQ(first.scale, 1.0);
  EXPECT_DOUBLE_EQ(first.rotation, 0.0);
  // The third piece runs from 0.1 to 0.4, so at 0.3 it has done 0.2 / 0.3 = 2/3 of its way. The
  // eased share x is its opacity, takes the scale from 0.82 towards 1, and leaves (1 - x) of the
  // -0.95 rotation. The first piece has just finished at this moment.
  const double x = kEaseOutCubic.transform(2.0 / 3.0);
  const SplashSwooshFrame third = splashSwooshTransform(0.3, kSplashWipeConfigs[2]);
  EXPECT_NEAR(third.opacity, x, 1e-9);
  EXPECT_NEAR(third.scale, 0.82 + 0.18 * x, 1e-9);
  EXPECT_NEAR(third.rotation, (1 - x) * -0.95, 1e-9);
}

TEST(SplashStagesTest, AnIntervalStartingAtTIsZeroAndOnePastItsEnd) {
  // Both ends are compared exactly, without a tolerance: the start of an interval gives 0, and its
  // end or anything later gives 1.
  EXPECT_EQ(easedProgress(kEaseOutCubic, 0.42, 0.42, 0.58), 0.0);
  EXPECT_EQ(easedProgress(kEaseOutCubic, 0.9, 0.42, 0.58), 1.0);
  EXPECT_EQ(easedProgress(kEaseOutCubic, 0.58, 0.42, 0.58), 1.0);
}

TEST(SplashStagesTest, TheBurstShowsFrom042AndIsGoneBy076) {
  EXPECT_FALSE(splashBurstStage(0.0).has_value());
  EXPECT_FALSE(splashBurstStage(0.42).has_value());
  const auto growing = splashBurstStage(0.5);
  ASSERT_TRUE(growing.has_value());
  EXPECT_GT(growing->painter.growth(), 0.0);
  EXPECT_EQ(growing->painter.secondPhase(), 0.0) << "the second phase starts at 0.54";
  EXPECT_DOUBLE_EQ(growing->opacity, 0.9);
  const auto second = splashBurstStage(0.6);
  ASSERT_TRUE(second.has_value());
  EXPECT_DOUBLE_EQ(second->painter.growth(), 1.0);
  EXPECT_GT(second->painter.secondPhase(), 0.0);
  EXPECT_LT(splashBurstStage(0.7)->opacity, 0.9) << "fading from 0.66";
  // The stage is still returned after the fade, so a caller cannot take a present value to mean
  // that something is visible.
  for (const double t : {0.76, 0.8, 1.0}) {
    ASSERT_TRUE(splashBurstStage(t).has_value());
    EXPECT_NEAR(splashBurstStage(t)->opacity, 0.0, 1e-12) << t;
  }
}

TEST(SplashStagesTest, TheFlareShowsFrom072AndGrowsToFullSize) {
  EXPECT_FALSE(splashFlareStage(0.5).has_value());
  EXPECT_FALSE(splashFlareStage(0.72).has_value());
  const auto early = splashFlareStage(0.75);
  ASSERT_TRUE(early.has_value());
  EXPECT_GT(early->progress(), 0.0);
  EXPECT_GT(early->scale(), 0.82);
  EXPECT_LT(early->scale(), 1.0);
  const auto end = splashFlareStage(1.0);
  EXPECT_DOUBLE_EQ(end->progress(), 1.0);
  EXPECT_NEAR(end->scale(), 1.0, 1e-12);
}

}  // namespace
TEST(SplashStagesTest, TheFiveEasingCurvesHaveTheirControlPoints) {
  struct Row {
    const platform::ui::CubicCurve& curve;
    double x1, y1, x2, y2;
  };
  // The y2 of 1.275 in kSplashEaseOutBack lies above 1, which lets that curve rise past 1 before
  // it comes back to it at the end.
  const Row rows[] = {
      {kSplashEaseOutCubic, 0.215, 0.61, 0.355, 1.0}, {kSplashEaseInOut, 0.42, 0.0, 0.58, 1.0},
      {kSplashEaseOut, 0.0, 0.0, 0.58, 1.0},          {kSplashEaseOutBack, 0.175, 0.885, 0.32, 1.275},
      {kSplashEaseInOutSine, 0.445, 0.05, 0.55, 0.95},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.curve, platform::ui::CubicCurve(row.x1, row.y1, row.x2, row.y2)) << row.x1 << " " << row.y1;
  }
}

TEST(SplashStagesTest, AtHalfTheOutlineIsHalfDrawnAndTheRingNotYetShown) {
  const auto burst = splashBurstStage(0.5);
  ASSERT_TRUE(burst.has_value());
  // This fits growth over 0.42 to 0.58: 0.08 / 0.16 is half way, and a curve symmetric about its
  // middle keeps half at half.
  EXPECT_NEAR(burst->painter.growth(), 0.5, 1e-6);
  EXPECT_EQ(splashFrameValues(0.5).ringProgress, 0.0);
  EXPECT_GT(splashFrameValues(0.85).ringProgress, 0.0) << "the ring starts at 0.84";
  EXPECT_EQ(splashFrameValues(1.0).ringProgress, 1.0);
  EXPECT_NEAR(splashFrameValues(1.0).globeScale, 1.0, 1e-12);
  EXPECT_GT(splashFrameValues(0.84).globeScale, 1.0) << "the globe overshoots before it settles";
  EXPECT_NEAR(splashFrameValues(1.0).wordmarkOpacity, 1.0, 1e-12);
}

}  // namespace orvane::root
