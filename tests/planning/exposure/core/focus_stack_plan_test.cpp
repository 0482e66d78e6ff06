/*
 * Plans a focus stack: a row of frames whose sharp zones together cover the depth from a near to a
 * far distance, in millimetres. The first frame is placed so that its near limit falls on the near
 * point, and the next one starts where the previous zone ends. The tests follow that chain through
 * a close range and out to infinity, then check unusable input and the cap on the frame count.
 */
#include "planning/exposure/core/focus_stack_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A 36 × 24 mm body: its diagonal over 1500.
const double kFullFrameCoc = 43.2666 / 1500;

TEST(FocusStackPlanTest, MacroRangeAt50mmNeedsNineFramesThatMeetWithoutGaps) {
  const auto frames = planFocusStack(8, kFullFrameCoc, 500, 50, 300);
  ASSERT_EQ(frames.size(), 9u);
  EXPECT_NEAR(frames.front().focusDistance, 307, 0.5);
  EXPECT_NEAR(frames.front().nearLimit, 300, 1e-9);
  EXPECT_NEAR(frames.front().farLimit, 315, 0.5);
  EXPECT_NEAR(frames.back().nearLimit, 486, 0.5);
  EXPECT_NEAR(frames.back().farLimit, 529, 0.5);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].index, static_cast<int>(i) + 1);
    // Each zone must start at the previous far limit: a later start would leave an unsharp gap, an
    // earlier one would waste frames.
    if (i > 0) EXPECT_NEAR(frames[i].nearLimit, frames[i - 1].farLimit, 1e-6) << i;
  }
  // Only the last frame reaches the farthest point.
  EXPECT_LT(frames[7].farLimit, 500);
}

TEST(FocusStackPlanTest, LandscapeToInfinityEndsWithAFrameFocusedAtTheHyperfocalDistance) {
  const auto frames = planFocusStack(8, kFullFrameCoc, kInf, 24, 1000);
  // Hyperfocal distance f² / (N · c) + f: 576 / 0.2308 + 24 is about 2520 mm.
  const double hyperfocal = 24.0 * 24 / (8 * kFullFrameCoc) + 24;
  EXPECT_NEAR(hyperfocal, 2520, 5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NEAR(frames[0].focusDistance, 1650, 10);
  EXPECT_NEAR(frames[0].nearLimit, 1000, 1e-9);
  EXPECT_NEAR(frames[0].farLimit, 4750, 30);
  EXPECT_DOUBLE_EQ(frames[1].focusDistance, hyperfocal);
  // Focused at the hyperfocal distance, a lens is sharp from half of it, so this frame starts at
  // 1260 and overlaps the first one, which reaches 4750. The gapless joint of the finite plan does
  // not apply here.
  EXPECT_NEAR(frames[1].nearLimit, 1260, 5);
  EXPECT_TRUE(std::isinf(frames[1].farLimit));
}

TEST(FocusStackPlanTest, ImpossibleInputsGiveNoPlan) {
  struct Case {
    const char* name;
    double fNumber, focal, nearMm;
  };
  const Case cases[] = {
      {"near at the focal length", 8, 100, 100},
      {"near inside the focal length", 8, 100, 60},
      {"no near distance", 8, 50, 0},
      {"negative near distance", 8, 50, -5},
      {"no focal length", 8, 0, 300},
      {"no aperture", 0, 50, 300},
      {"NaN near distance", 8, 50, std::nan("")},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(planFocusStack(c.fNumber, kFullFrameCoc, 500, c.focal, c.nearMm).empty()) << c.name;
  }
}

// The first frame is placed from the near point alone, so a far point of 100 before a near point
// of 300 does not empty the plan.
TEST(FocusStackPlanTest, AFarPointBeforeTheNearPointStillGivesOneFrame) {
  const auto frames = planFocusStack(8, kFullFrameCoc, 100, 50, 300);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0].nearLimit, 300, 1e-9);
}

TEST(FocusStackPlanTest, APlanStopsAtNineHundredNinetyNineFrames) {
  // A tiny circle of confusion makes every frame very thin.
  const auto frames = planFocusStack(1, 1e-6, 1e9, 200, 300);
  EXPECT_EQ(frames.size(), static_cast<std::size_t>(kMaxStackFrames));
}

}  // namespace
}  // namespace orvane::planning
