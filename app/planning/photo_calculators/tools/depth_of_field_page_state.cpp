/*
 * Keeps the page's focus distance in memory and in preferences, and turns typed feet or metres
 * into metres for it.
 */
#include "planning/photo_calculators/tools/depth_of_field_page_state.h"

#include <cmath>
#include <limits>

namespace orvane::planning {

void DepthOfFieldPageState::restoreFocusDistance() {
  prefs.load();
  const std::optional<double> stored = prefs.getDouble("distance");
  if (!stored || std::isnan(*stored)) return;
  focusDistance = *stored < 0 ? std::numeric_limits<double>::infinity() : *stored;
}

void DepthOfFieldPageState::setFocusDistance(double metres) {
  focusDistance = metres;
  prefs.setDouble("distance", std::isfinite(metres) ? metres : -1.0);
}

// For example, 10 typed as feet gives 10 / 3.28084, about 3.05 metres.
std::optional<double> typedFocusDistanceMetres(double typed, bool imperial) {
  if (!std::isfinite(typed) || !(typed > 0)) return std::nullopt;
  return imperial ? typed / kFeetPerMetre : typed;
}

}  // namespace orvane::planning
