/*
 * Works out the scene height and ground elevation a saved plan records, and the size of the
 * reminder dialog, purely from the arguments.
 */
#include "map/overlays/helpers/core/scene_plan_values.h"

#include <algorithm>

namespace orvane::map {

ScenePlanValues scenePlanValues(std::optional<double> sceneHeightM, std::optional<double> groundElevationM,
                                bool groundElevationExplicit, std::optional<double> lookedUpGroundM) {
  if (!sceneHeightM) return {std::nullopt, groundElevationExplicit ? groundElevationM : std::nullopt};
  if (!groundElevationM) return {sceneHeightM, std::nullopt};
  // A scene 50 m high on ground set at 100 m, with 120 m looked up, gives 30 m.
  if (lookedUpGroundM) {
    // The plan stores the top of the scene above the ground found there.
    return {std::max(*sceneHeightM + *groundElevationM - *lookedUpGroundM, 0.0), std::nullopt};
  }
  return {sceneHeightM, groundElevationM};
}

// A screen 800 wide gives 736; one 50 wide gives 0, not a negative width.
DialogSize reminderDialogSize(double screenWidth, double screenHeight) {
  return {std::max(0.0, std::min(screenWidth - 64, 760.0)), std::max(0.0, std::min(screenHeight - 64, 720.0))};
}

}  // namespace orvane::map
