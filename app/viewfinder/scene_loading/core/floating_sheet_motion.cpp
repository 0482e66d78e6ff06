/*
 * Turns a drag in pixels into a sheet's open share and picks where a release sends it, keeping no
 * state.
 */
#include "viewfinder/scene_loading/core/floating_sheet_motion.h"

#include <algorithm>

namespace orvane::viewfinder {

double floatingSheetDragHeight(std::optional<double> measuredHeight) {
  // The negated comparison also catches NaN, so the divisor is at least 1.
  if (!measuredHeight || !(*measuredHeight > 0)) return 1;
  return std::clamp(*measuredHeight, 1.0, 4000.0);
}

double floatingSheetDraggedValue(double value, double downwardPixels, std::optional<double> measuredHeight) {
  return std::clamp(value - downwardPixels / floatingSheetDragHeight(measuredHeight), 0.0, 1.0);
}

FloatingSheetRelease floatingSheetRelease(double value, double downwardSpeed) {
  // At share 0.5 a speed of 100 dismisses and -100 snaps open; at 0.9 a speed of 301 still
  // dismisses.
  if (downwardSpeed <= kFloatingSheetFlingSpeed && (value >= kFloatingSheetSnapBackShare || downwardSpeed < 0)) {
    return FloatingSheetRelease::snapOpen;
  }
  return FloatingSheetRelease::dismiss;
}

}  // namespace orvane::viewfinder
