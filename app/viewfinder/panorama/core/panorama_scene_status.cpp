#include "viewfinder/panorama/core/panorama_scene_status.h"

#include <algorithm>

namespace orvane::viewfinder {

PanoramaSceneStatus panoramaSceneStatus(const PanoramaStatusInputs& inputs) {
  if (!inputs.syntheticBackground) return PanoramaSceneStatus::unsupported;
  if (inputs.rendering && !inputs.skyOnlyRerender) return PanoramaSceneStatus::rendering;
  if (inputs.panoramaHeld) return inputs.sceneKeyCurrent ? PanoramaSceneStatus::ready : PanoramaSceneStatus::stale;
  if (!inputs.rendering) return inputs.lastRenderFailed ? PanoramaSceneStatus::failed : PanoramaSceneStatus::none;
  return PanoramaSceneStatus::rendering;
}

double panoramaRenderScale(int sampleHeight) {
  constexpr double kMaxTextureWidth = 4096;
  if (sampleHeight <= 0) return 1;
  return std::min(1.0, kMaxTextureWidth / (2.0 * sampleHeight));
}

}  // namespace orvane::viewfinder
