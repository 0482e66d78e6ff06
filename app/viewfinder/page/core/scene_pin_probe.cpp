/*
 * Decides when a moved scene pin needs a ground lookup and what becomes of the answer, comparing
 * rounded position keys so that an unchanged position is not probed again.
 */
#include "viewfinder/page/core/scene_pin_probe.h"

#include "base/number_text.h"

namespace orvane::viewfinder {

std::string scenePinKeyOf(const common::GeoPoint& pin) {
  return base::fixedTextTiesEven(pin.latitude, 7) + "," + base::fixedTextTiesEven(pin.longitude, 7);
}

bool scenePinProbeWanted(const std::optional<common::GeoPoint>& pin, bool groundElevationSet,
                         const std::string& pageKey) {
  return pin && !groundElevationSet && scenePinKeyOf(*pin) != pageKey;
}

ScenePinProbeOutcome scenePinProbeOutcome(const ScenePinProbeCheck& check) {
  if (!check.pageShown || check.probeGeneration != check.pageGeneration || check.groundElevationSet) {
    return ScenePinProbeOutcome::drop;
  }
  if (!check.elevation) {
    // Equal keys are required so that a failed lookup cannot clear the key of another position.
    return check.probeKey == check.pageKey ? ScenePinProbeOutcome::forget : ScenePinProbeOutcome::drop;
  }
  return ScenePinProbeOutcome::store;
}

}  // namespace orvane::viewfinder
