#include "home/tour/core/tour_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::home {
namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 800;

TEST(TourPointer, TheSideFollowsTheRoomAroundTheElement) {
  struct Case {
    const char* what;
    TourRect element;
    TourPointerSide side;
  };
  const std::vector<Case> cases{
      {"a rail button at the right edge", {350, 300, 40, 40}, TourPointerSide::right},
      {"a menu button at the left edge", {10, 300, 40, 40}, TourPointerSide::left},
      {"left of the middle with room on both sides", {100, 300, 40, 40}, TourPointerSide::left},
      {"a wide row low on the screen", {0, 500, 400, 48}, TourPointerSide::down},
      {"a wide row at the top", {0, 60, 400, 48}, TourPointerSide::up},
      {"exactly 79 from the left, right of the middle", {79, 300, 300, 40}, TourPointerSide::down},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseTourPointerSide(c.element, kWidth, kHeight, 24), c.side) << c.what;
}

TEST(TourPointer, TheBoxStandsTwoApartOnItsSideAndStaysOnScreen) {
  const TourRect element{100, 300, 40, 40};
  EXPECT_EQ(tourPointerOffset(TourPointerSide::up, element), (TourRect{100, 342, 40, 72}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::down, element), (TourRect{100, 226, 40, 72}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::left, element), (TourRect{142, 300, 72, 40}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::right, element), (TourRect{26, 300, 72, 40}));
  // Clamped into the screen below the top inset.
  EXPECT_EQ(placeTourPointer(TourPointerSide::right, {10, 5, 40, 40}, kWidth, kHeight, 24), (TourRect{4, 28, 72, 40}));
  EXPECT_EQ(placeTourPointer(TourPointerSide::up, {380, 790, 40, 10}, kWidth, kHeight, 24),
            (TourRect{356, 724, 40, 72}));
}

}  // namespace
}  // namespace orvane::home
