#include "viewfinder/page/core/eye_height_change.h"

#include <cmath>

namespace orvane::viewfinder {

EyeHeightChange eyeHeightChange(const EyeHeightInputs& inputs) {
  const EyeHeightChange inPlace{EyeHeightAction::updateInPlace, inputs.lastReloadEyeM};
  // While the user sets the height in its sheet every step stays in place;
  // the test runs once the sheet has closed.
  if (inputs.cameraHeightSheetOpen || inputs.aerialSimulationOn || inputs.sticksActive) return inPlace;
  if (std::abs(inputs.targetEyeM - inputs.sceneEyeM) <= kEyeReloadThresholdM) return inPlace;
  if (inputs.lastReloadEyeM && std::abs(inputs.targetEyeM - *inputs.lastReloadEyeM) <= kEyeReloadThresholdM) {
    return inPlace;
  }
  return {EyeHeightAction::reload, inputs.targetEyeM};
}

}  // namespace orvane::viewfinder
