#include "viewfinder/page/core/near_viewport.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMargin = 0.1;

// Comparisons with NaN are false, so a NaN is never within.
bool within(double value, double size) { return value >= -kMargin * size && value <= (1 + kMargin) * size; }

}  // namespace

bool isNearViewport(double x, double y, double width, double height) { return within(x, width) && within(y, height); }

}  // namespace orvane::viewfinder
