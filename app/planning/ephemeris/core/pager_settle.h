#pragma once

namespace orvane::planning {

// Where a horizontal swipe of the tab pager comes to rest. `dragFraction` is
// the finger's travel in page widths (negative: towards the next page) and
// `velocity` its speed at release in page widths per second, same sign. A
// fling faster than kPagerFlingVelocity turns the page whatever the travel;
// otherwise more than half a page does. A swipe moves one page at most and
// never past the first or last page.
inline constexpr double kPagerFlingVelocity = 1.2;
int pagerSettlePage(int current, int pageCount, double dragFraction, double velocity);

// The horizontal offset (pixels) of the page at `index` while the pager
// shows `position` (a fractional page index) on pages `width` wide.
double pagerPageOffset(int index, double position, double width);

}  // namespace orvane::planning
