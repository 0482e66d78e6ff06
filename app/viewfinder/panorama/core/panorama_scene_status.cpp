#include "viewfinder/panorama/core/panorama_scene_status.h"

namespace orvane::viewfinder {

PanoramaSceneStatus panoramaSceneStatus(const PanoramaStatusInputs& inputs) {
  if (!inputs.syntheticBackground) return PanoramaSceneStatus::unsupported;
  if (inputs.rendering && !inputs.skyOnlyRerender) return PanoramaSceneStatus::rendering;
  if (inputs.panoramaHeld) return inputs.sceneKeyCurrent ? PanoramaSceneStatus::ready : PanoramaSceneStatus::stale;
  if (!inputs.rendering) return inputs.lastRenderFailed ? PanoramaSceneStatus::failed : PanoramaSceneStatus::none;
  return PanoramaSceneStatus::rendering;
}

}  // namespace orvane::viewfinder
