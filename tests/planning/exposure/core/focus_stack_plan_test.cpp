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
    if (i > 0) EXPECT_NEAR(frames[i].nearLimit, frames[i - 1].farLimit, 1e-6) << i;
  }
  // Only the last frame reaches the farthest point.
  EXPECT_LT(frames[7].farLimit, 500);
}

TEST(FocusStackPlanTest, LandscapeToInfinityEndsWithAFrameFocusedAtTheHyperfocalDistance) {
  const auto frames = planFocusStack(8, kFullFrameCoc, kInf, 24, 1000);
  const double hyperfocal = 24.0 * 24 / (8 * kFullFrameCoc) + 24;
  EXPECT_NEAR(hyperfocal, 2520, 5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_NEAR(frames[0].focusDistance, 1650, 10);
  EXPECT_NEAR(frames[0].nearLimit, 1000, 1e-9);
  EXPECT_NEAR(frames[0].farLimit, 4750, 30);
  EXPECT_DOUBLE_EQ(frames[1].focusDistance, hyperfocal);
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

TEST(FocusStackPlanTest, DiagramRangeFollowsTheNearAndFarPoints) {
  struct Case {
    double nearM, farM, lo, hi;
  };
  const Case cases[] = {
      {0.3, 0.5, 0.18, 0.72},  // 1.3 × far = 0.65 is below 4 × lo
      {1.0, 10.0, 0.6, 13.0},
      {1.0, kInf, 0.6, 8.0},
      {0.0, 1.0, 0.1, 1.3},         // no near distance: lo 0.1
      {0.01, 0.02, 0.05, 0.2},      // both clamped up
      {1e6, 1e6, 6e5, 200000.0},    // hi clamped down
  };
  for (const Case& c : cases) {
    const auto range = stackDiagramRange(c.nearM, c.farM);
    EXPECT_NEAR(range.lo, c.lo, 1e-12) << c.nearM << " " << c.farM;
    EXPECT_NEAR(range.hi, c.hi, 1e-12) << c.nearM << " " << c.farM;
  }
}

TEST(FocusStackPlanTest, PointerPositionsMapOntoTheLogarithmicAxis) {
  const StackDiagramRange range{0.1, 10};
  const double width = 238;  // axis 26 .. 226, 200 wide
  EXPECT_DOUBLE_EQ(diagramDistanceAt(26, width, range, 0.3), 0.1);
  EXPECT_DOUBLE_EQ(diagramDistanceAt(0, width, range, 0.3), 0.1);  // clamped left
  EXPECT_NEAR(diagramDistanceAt(126, width, range, 0.3), 1.0, 1e-12);
  // The last 2 % of the axis: infinity, on both sides of the boundary.
  EXPECT_TRUE(std::isinf(diagramDistanceAt(26 + 196, width, range, 0.3)));
  EXPECT_TRUE(std::isinf(diagramDistanceAt(500, width, range, 0.3)));
  EXPECT_FALSE(std::isinf(diagramDistanceAt(26 + 195.9, width, range, 0.3)));
  // No axis width: the current near distance.
  EXPECT_DOUBLE_EQ(diagramDistanceAt(10, 38, range, 0.3), 0.3);
}

TEST(FocusStackPlanTest, HandleDragsAreKeptApart) {
  EXPECT_DOUBLE_EQ(nearHandleDistance(0.01, 2), 0.05);
  EXPECT_DOUBLE_EQ(nearHandleDistance(1.9, 2), 1.8);
  EXPECT_DOUBLE_EQ(nearHandleDistance(50, kInf), 50);
  EXPECT_TRUE(std::isinf(farHandleDistance(kInf, 1)));
  EXPECT_DOUBLE_EQ(farHandleDistance(1.0, 1), 1.05);
  EXPECT_DOUBLE_EQ(farHandleDistance(3, 1), 3);
}

}  // namespace
}  // namespace orvane::planning
