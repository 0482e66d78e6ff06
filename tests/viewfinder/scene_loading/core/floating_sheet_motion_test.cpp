#include "viewfinder/scene_loading/core/floating_sheet_motion.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvane::viewfinder {
namespace {

TEST(FloatingSheetMotionTest, ReleaseSnapsBackOrDismissesByPositionAndSpeed) {
  struct Case {
    double value;
    double speed;  // downward, px/s
    FloatingSheetRelease expected;
  };
  using enum FloatingSheetRelease;
  const Case cases[] = {
      {0.59, 0, dismiss},
      {0.60, 0, snapOpen},
      {1.0, 0, snapOpen},
      // A slow downward release goes by position alone.
      {0.60, 300, snapOpen},
      {0.59, 300, dismiss},
      {0.0, 100, dismiss},
      // A downward fling faster than 300 px/s dismisses from anywhere.
      {1.0, 301, dismiss},
      {0.9, 2000, dismiss},
      // Any upward motion snaps back open, however low the sheet stands.
      {0.05, -2000, snapOpen},
      {0.2, -1, snapOpen},
      {0.0, -0.5, snapOpen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floatingSheetRelease(c.value, c.speed), c.expected) << c.value << " at " << c.speed << " px/s";
  }
}

TEST(FloatingSheetMotionTest, DragMovesByTheShareOfTheMeasuredHeightWithinTheOpenRange) {
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(1.0, 50, 200.0), 0.75);
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(0.5, -50, 200.0), 0.75);
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(1.0, -10, 200.0), 1.0);
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(0.1, 100, 200.0), 0.0);
  // An unmeasured sheet counts 1 px tall: any downward pixel hides it.
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(1.0, 0.5, std::nullopt), 0.5);
  // Heights are clamped to 1..4000.
  EXPECT_DOUBLE_EQ(floatingSheetDragHeight(std::nullopt), 1);
  EXPECT_DOUBLE_EQ(floatingSheetDragHeight(0.0), 1);
  EXPECT_DOUBLE_EQ(floatingSheetDragHeight(0.25), 1);
  EXPECT_DOUBLE_EQ(floatingSheetDragHeight(321.0), 321);
  EXPECT_DOUBLE_EQ(floatingSheetDragHeight(9000.0), 4000);
  EXPECT_DOUBLE_EQ(floatingSheetDraggedValue(1.0, 400, 9000.0), 0.9);
}

}  // namespace
}  // namespace orvane::viewfinder
