#pragma once

#include <cstddef>
#include <vector>

namespace orvane::common::inline lists {

// A swipe button is never narrower than this, logical pixels.
inline constexpr double kSwipeActionMinWidth = 72;
// Room around a swipe button's label, logical pixels.
inline constexpr double kSwipeActionLabelPadding = 24;
// The strip of swipe buttons covers at most this share of its row.
inline constexpr double kSwipeStripMaxShare = 0.8;
// Past this release speed (pixels per second) a row opens or closes by the direction.
inline constexpr double kSwipeFlingSpeed = 300;

// The one width every button of a row takes: max(72, the widest label + 24),
// labels measured as drawn. 72 without labels.
double swipeActionWidth(const std::vector<double>& labelWidths);

// The strip's width on a row `rowWidth` wide: the buttons side by side,
// clamped to 0..0.8 × rowWidth.
double swipeStripWidth(double actionWidth, std::size_t actionCount, double rowWidth);

// How far the row stands open (0 closed, 1 open) after a drag update that
// moved `dx` pixels (negative to the left, which opens), clamped to 0..1. A
// strip without width leaves the fraction as it is.
double draggedOpenFraction(double openFraction, double dx, double stripWidth);

// Whether a row released at `openFraction` with the horizontal `velocity`
// (pixels per second, negative to the left) ends open: a leftward fling past
// 300 opens, a rightward one past 300 closes, otherwise half open or more opens.
bool opensOnRelease(double openFraction, double velocity);

// The part of a row that the slid content uncovers: from `left` to the row's
// right edge, `width` wide (revealWidth clamped to 0..rowWidth).
struct RevealSpan {
  double left = 0;
  double width = 0;
};
RevealSpan revealSpan(double rowWidth, double revealWidth);

}  // namespace orvane::common::lists
