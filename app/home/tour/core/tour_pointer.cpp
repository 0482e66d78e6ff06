/*
 * Computes where the tour's pointer and its end button go, as pure geometry without stored state.
 * A side is chosen first and must then be passed unchanged to the later calls: placeTourPointer
 * takes the raw position from tourPointerOffset and clamps it to the screen, and
 * tourEndButtonSquare works from the resulting box.
 */
#include "home/tour/core/tour_pointer.h"

#include <algorithm>

namespace orvane::home {

namespace {

constexpr double kLong = 72;
constexpr double kShort = 40;
constexpr double kGap = 2;
constexpr double kHalfShort = 20;
// More than the 72 + 2 + 4 = 78 that box, gap and edge margin take, so a pointer placed beside an
// on-screen element for this reason needs no horizontal clamping.
constexpr double kSideRoom = 79;
constexpr double kEdge = 4;

bool across(TourPointerSide side) { return side == TourPointerSide::left || side == TourPointerSide::right; }

}  // namespace

TourRect tourPointerBoxSize(TourPointerSide side) {
  return across(side) ? TourRect{0, 0, kLong, kShort} : TourRect{0, 0, kShort, kLong};
}

TourPointerSide chooseTourPointerSide(const TourRect& element, double screenWidth, double /*screenHeight*/,
                                      double topInset) {
  if (element.width <= kLong && element.height <= kLong) {
    const double centreX = element.x + element.width / 2;
    const double roomRight = screenWidth - (element.x + element.width);
    // On a screen 400 wide, an element at x 300 and 40 wide has its centre at 320, past 200, and
    // gives right; at x 20 it has 340 free on its right and gives left.
    if (element.x >= kSideRoom && (centreX > screenWidth / 2 || roomRight < kSideRoom)) return TourPointerSide::right;
    if (roomRight >= kSideRoom) return TourPointerSide::left;
  }
  // The 74 is the box's length plus the gap. With a top inset of 20, a top edge at 102 still gives
  // down, and 101 gives up.
  return element.y - 74 >= topInset + 8 ? TourPointerSide::down : TourPointerSide::up;
}

TourRect tourPointerOffset(TourPointerSide side, const TourRect& element) {
  const double centreX = element.x + element.width / 2;
  const double centreY = element.y + element.height / 2;
  const TourRect box = tourPointerBoxSize(side);
  switch (side) {
    case TourPointerSide::up:
      return {centreX - kHalfShort, element.y + element.height + kGap, box.width, box.height};
    case TourPointerSide::down:
      return {centreX - kHalfShort, element.y - kGap - kLong, box.width, box.height};
    case TourPointerSide::left:
      return {element.x + element.width + kGap, centreY - kHalfShort, box.width, box.height};
    case TourPointerSide::right:
      return {element.x - kGap - kLong, centreY - kHalfShort, box.width, box.height};
  }
  return box;
}

TourRect placeTourPointer(TourPointerSide side, const TourRect& element, double screenWidth, double screenHeight,
                          double topInset) {
  TourRect box = tourPointerOffset(side, element);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow: a 72-wide box on a 60-wide screen would give -16, so x becomes 4.
  box.x = std::clamp(box.x, kEdge, std::max(kEdge, screenWidth - box.width - kEdge));
  const double top = topInset + kEdge;
  box.y = std::clamp(box.y, top, std::max(top, screenHeight - box.height - kEdge));
  return box;
}

// For side right, a box at (100, 50) of 72 x 40, size 24 and gap 6 give x = 100 - 6 - 24 = 70 and
// y = 50 + 8 = 58.
TourRect tourEndButtonSquare(TourPointerSide side, const TourRect& box, double size, double gap) {
  const double acrossX = box.x + (box.width - size) / 2;
  const double acrossY = box.y + (box.height - size) / 2;
  switch (side) {
    case TourPointerSide::right:
      return {box.x - gap - size, acrossY, size, size};
    case TourPointerSide::left:
      return {box.x + box.width + gap, acrossY, size, size};
    case TourPointerSide::down:
      return {acrossX, box.y - gap - size, size, size};
    case TourPointerSide::up:
      return {acrossX, box.y + box.height + gap, size, size};
  }
  return {box.x, box.y, size, size};
}

}  // namespace orvane::home
