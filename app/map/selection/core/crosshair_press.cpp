/*
 * Compares the last press with the crosshair in time and distance; without a press or a box the
 * answer is no.
 */
#include "map/selection/core/crosshair_press.h"

#include <cmath>

namespace orvane::map {

bool pressAimedAtCrosshair(const std::optional<PointerPress>& press, const std::optional<CrosshairBox>& box,
                           std::int64_t nowMicros) {
  if (!press || !box) return false;
  const std::int64_t age = nowMicros - press->atMicros;
  // A negative age means the press is stamped later than now.
  if (age < 0 || age > kCrosshairPressMaxAgeMicros) return false;
  const double dx = press->x - (box->left + box->width / 2);
  const double dy = press->y - (box->top + box->height / 2);
  // The reach is a circle: offsets of 20 and 20 give about 28.3 and fail.
  return std::hypot(dx, dy) <= kCrosshairPressRadius;
}

}  // namespace orvane::map
