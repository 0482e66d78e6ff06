/*
 * Refuses NaN and infinities first, then checks the range for the chosen mode.
 */
#include "map/pins/core/scene_pin_edit.h"

#include <cmath>

namespace orvane::map {

bool validateSceneEditValue(double value, bool distanceMode) {
  if (!std::isfinite(value)) return false;
  return distanceMode ? value > 0 : (value >= 0 && value < 360);
}

}  // namespace orvane::map
