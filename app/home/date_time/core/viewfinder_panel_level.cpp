/*
 * Adds a drag under way to the stored step: step 2 with 37 px at 74 px per step gives 2.5. A unit
 * of 0 or less ignores the drag.
 */
#include "home/date_time/core/viewfinder_panel_level.h"

#include <algorithm>

namespace orvane::home {

double viewfinderTargetLevel(double scaleStep, bool dragging, double dragOffset, double levelUnit) {
  const double dragged = dragging && levelUnit > 0 ? dragOffset / levelUnit : 0;
  return std::clamp(scaleStep + dragged, 0.0, 5.0);
}

}  // namespace orvane::home
