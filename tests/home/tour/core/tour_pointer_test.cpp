/*
 * Checks the geometry of the tour's arrow on plain numbers, without widgets. A side names the way
 * the arrow points, so its box lies on the opposite side of the element: right puts the box to the
 * element's left, up puts it underneath. The side is chosen first, the box is then placed for that
 * side and held inside the screen, and the end button's square is derived from the box.
 */
#include "home/tour/core/tour_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::home {
namespace {

constexpr double kWidth = 400;
constexpr double kHeight = 800;

// A small element gets a sideways arrow that points towards its nearer screen edge: the button at
// 350 has its centre at 370, past the middle at 200, so right. A full-width row gets a vertical
// one: at top 500 the box fits above (500 - 74 = 426), at top 60 it does not (60 - 74 = -14).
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

TEST(TourPointer, TheSidesLimitsOnBothSides) {
  struct Case {
    const char* what;
    TourRect element;
    TourPointerSide side;
  };
  // Screen 400 x 800, top inset 24: "down" needs top - 74 >= 32.
  const std::vector<Case> cases{
      {"72 x 72 is small", {300, 300, 72, 72}, TourPointerSide::right},
      {"73 wide is large", {300, 300, 73, 40}, TourPointerSide::down},
      {"73 high is large", {300, 300, 40, 73}, TourPointerSide::down},
      {"left edge at 79, left of the middle, room on the right", {79, 300, 40, 40}, TourPointerSide::left},
      {"right of the middle with room on the left", {250, 300, 40, 40}, TourPointerSide::right},
      {"left edge at 78 is no room on the left", {78, 300, 40, 40}, TourPointerSide::left},
      {"at the left edge with room on the right", {0, 300, 40, 40}, TourPointerSide::left},
      {"a toolbar whose top is exactly 106 goes above", {0, 106, 400, 48}, TourPointerSide::down},
      {"a toolbar whose top is 105 goes below", {0, 105, 400, 48}, TourPointerSide::up},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseTourPointerSide(c.element, kWidth, kHeight, 24), c.side) << c.what;
  // On a screen 160 wide: exactly 79 right of the target is room, 78 is not.
  EXPECT_EQ(chooseTourPointerSide({41, 300, 40, 40}, 160, kHeight, 24), TourPointerSide::left);
  // The right gap is 160 - (42 + 40) = 78, one short, and the left gap of 42 is short as well, so
  // a vertical arrow remains.
  EXPECT_EQ(chooseTourPointerSide({42, 300, 40, 40}, 160, kHeight, 24), TourPointerSide::down);
  // Right of the middle and no room on the right, but no room on the left
  // either: the arrow goes above or below.
  EXPECT_EQ(chooseTourPointerSide({30, 300, 40, 40}, 100, kHeight, 24), TourPointerSide::down);
  // Above there is no room either, since 40 - 74 = -34 is under 32, so the box goes below.
  EXPECT_EQ(chooseTourPointerSide({30, 40, 40, 40}, 100, kHeight, 24), TourPointerSide::up);
}

TEST(TourPointer, TheEndButtonStandsBeyondTheArrowsTailAwayFromTheElement) {
  const TourRect element{200, 300, 40, 40};
  struct Case {
    TourPointerSide side;
    TourRect square;
  };
  // For right the box starts at 200 - 2 - 72 = 126 and the square at 126 - 4 - 40 = 82. For left
  // the box ends at 242 + 72 = 314 and the square starts 4 further on, at 318.
  for (const Case& c : {Case{TourPointerSide::right, {82, 300, 40, 40}}, Case{TourPointerSide::left, {318, 300, 40, 40}},
                        Case{TourPointerSide::down, {200, 182, 40, 40}}, Case{TourPointerSide::up, {200, 418, 40, 40}}}) {
    const TourRect box = tourPointerOffset(c.side, element);
    const TourRect square = tourEndButtonSquare(c.side, box, 40, 4);
    EXPECT_EQ(square, c.square) << static_cast<int>(c.side);
    // The comparisons are strict, so rectangles that merely share an edge do not count as
    // overlapping.
    const bool overlapsElement = square.x < element.x + element.width && element.x < square.x + square.width &&
                                 square.y < element.y + element.height && element.y < square.y + square.height;
    EXPECT_FALSE(overlapsElement) << static_cast<int>(c.side);
  }
}

// The far limit can fall before the near one: on the 50 wide screen it is 50 - 4 - 72 = -26, so
// the near limit of 4 has to win, or the box would start off screen.
TEST(TourPointer, ATargetInTheTopLeftCornerKeepsTheBoxOnScreen) {
  for (const TourRect& element : {TourRect{0, 0, 30, 30}, TourRect{0, 0, 300, 30}, TourRect{-20, -20, 30, 30}}) {
    const TourPointerSide side = chooseTourPointerSide(element, kWidth, kHeight, 24);
    const TourRect box = placeTourPointer(side, element, kWidth, kHeight, 24);
    EXPECT_GE(box.x, 4);
    EXPECT_GE(box.y, 28) << "below the top inset + 4";
    EXPECT_LE(box.x + box.width, kWidth - 4);
    EXPECT_LE(box.y + box.height, kHeight - 4);
  }
  // A screen smaller than the box keeps the box at the near edges.
  EXPECT_EQ(placeTourPointer(TourPointerSide::left, {0, 0, 10, 10}, 50, 50, 0), (TourRect{4, 4, 72, 40}));
}

TEST(TourPointer, TheBoxStandsTwoApartOnItsSideAndStaysOnScreen) {
  const TourRect element{100, 300, 40, 40};
  EXPECT_EQ(tourPointerOffset(TourPointerSide::up, element), (TourRect{100, 342, 40, 72}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::down, element), (TourRect{100, 226, 40, 72}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::left, element), (TourRect{142, 300, 72, 40}));
  EXPECT_EQ(tourPointerOffset(TourPointerSide::right, element), (TourRect{26, 300, 72, 40}));
  // Clamped into the screen below the top inset.
  EXPECT_EQ(placeTourPointer(TourPointerSide::right, {10, 5, 40, 40}, kWidth, kHeight, 24), (TourRect{4, 28, 72, 40}));
  // The raw top is 790 + 10 + 2 = 802, past the lowest allowed 800 - 4 - 72 = 724; the left is
  // held at 400 - 4 - 40 = 356.
  EXPECT_EQ(placeTourPointer(TourPointerSide::up, {380, 790, 40, 10}, kWidth, kHeight, 24),
            (TourRect{356, 724, 40, 72}));
}

}  // namespace
}  // namespace orvane::home
