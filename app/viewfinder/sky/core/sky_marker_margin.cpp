/*
 * Bounds and equality tests on plain numbers, without shared state.
 */
#include "viewfinder/sky/core/sky_marker_margin.h"

#include <cmath>

namespace orvane::viewfinder {

bool isNearCanvas(double width, double height, double x, double y) {
  return x >= -width && x <= 2 * width && y >= -height && y <= 2 * height;
}

bool sameNumberLists(const std::optional<std::vector<double>>& a, const std::optional<std::vector<double>>& b) {
  if (!a || !b) return !a && !b;
  if (a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i) {
    const double x = (*a)[i], y = (*b)[i];
    // NaN never equals itself, so without the second test a list holding NaN would differ even
    // from its own copy.
    if (x != y && !(std::isnan(x) && std::isnan(y))) return false;
  }
  return true;
}

}  // namespace orvane::viewfinder
