/*
 * Combines the inner edges of two rectangles; 0..10 and 20..30 give left 20 and right 10, which
 * isEmpty() reports as empty.
 */
#include "map/surface/core/surface_rect.h"

#include <algorithm>

namespace orvane::map {

SurfaceRect SurfaceRect::intersected(const SurfaceRect& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

}  // namespace orvane::map
