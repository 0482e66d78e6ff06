#pragma once

#include <algorithm>

namespace orvane::common::inline geo {

// An axis-aligned rectangle in a plane (pixels, y downwards): its top-left
// corner and its size.
struct PlaneRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  double centreX() const { return x + width / 2; }
  double centreY() const { return y + height / 2; }
  bool operator==(const PlaneRect&) const = default;
};

// The rectangle grown by `by` on every side.
inline PlaneRect grownBy(const PlaneRect& rect, double by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

// The smallest rectangle holding both.
inline PlaneRect unitedWith(const PlaneRect& a, const PlaneRect& b) {
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace orvane::common::geo
