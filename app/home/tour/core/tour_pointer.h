#pragma once

namespace orvane::home {

// Where the tour's pointer points: up places it below the element, down
// above it, left to its right, right to its left.
enum class TourPointerSide { up, down, left, right };

// A rectangle in screen coordinates (logical pixels).
struct TourRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const TourRect&, const TourRect&) = default;
};

// The pointer box: 72 x 40 for left and right, 40 x 72 for up and down.
TourRect tourPointerBoxSize(TourPointerSide side);

// The side for an element: for one at most 72 x 72, right when its left edge
// is at least 79 from the screen's left and its centre lies right of the
// middle or less than 79 remain right of it, else left when at least 79
// remain right of it; otherwise down when its top minus 74 is at least the
// top inset plus 8, else up.
TourPointerSide chooseTourPointerSide(const TourRect& element, double screenWidth, double screenHeight,
                                      double topInset);

// The pointer box's top-left corner before clamping: below the element
// (up), above it (down), right of it (left) or left of it (right), 2 apart,
// centred on the element's centre less 20 across.
TourRect tourPointerOffset(TourPointerSide side, const TourRect& element);

// The pointer box for an element on a screen: the side chosen, the corner
// from tourPointerOffset, x clamped to 4 .. max(4, width - box - 4) and y to
// topInset + 4 .. max(that, height - box - 4).
TourRect placeTourPointer(TourPointerSide side, const TourRect& element, double screenWidth, double screenHeight,
                          double topInset);

// The end button's square of `size` beside the pointer box's tail, the end
// away from the element, `gap` apart: left of a box pointing right, right
// of one pointing left, above one pointing down, below one pointing up.
TourRect tourEndButtonSquare(TourPointerSide side, const TourRect& box, double size, double gap);

}  // namespace orvane::home
