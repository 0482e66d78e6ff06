#include "viewfinder/panorama/core/panorama_scene_status.h"

#include <algorithm>

namespace orvane::viewfinder {

PanoramaSceneStatus panoramaSceneStatus(const PanoramaSceneStatusInputs& in) {
  if (!in.syntheticBackground) return PanoramaSceneStatus::unsupported;
  if (in.rendering && !in.skyOnlyRerender) return PanoramaSceneStatus::rendering;
  if (in.hasScene) return in.sceneKeyMatches ? PanoramaSceneStatus::ready : PanoramaSceneStatus::stale;
  if (!in.rendering) return in.lastRenderFailed ? PanoramaSceneStatus::failed : PanoramaSceneStatus::none;
  return PanoramaSceneStatus::rendering;
}

double panoramaRenderScale(int sampleHeight) {
  constexpr double kMaxTextureWidth = 4096;
  if (sampleHeight <= 0) return 1;
  return std::min(1.0, kMaxTextureWidth / (2.0 * sampleHeight));
}

}  // namespace orvane::viewfinder
