/*
 * Derives the scene status from the render flags, where the first matching test wins, and limits
 * the render scale by texture width.
 */
#include "viewfinder/panorama/core/panorama_scene_status.h"

#include <algorithm>

namespace orvane::viewfinder {

PanoramaSceneStatus panoramaSceneStatus(const PanoramaStatusInputs& inputs) {
  if (!inputs.syntheticBackground) return PanoramaSceneStatus::unsupported;
  // A sky-only rerender falls through, so a held panorama keeps its ready or stale status
  // meanwhile.
  if (inputs.rendering && !inputs.skyOnlyRerender) return PanoramaSceneStatus::rendering;
  if (inputs.panoramaHeld) return inputs.sceneKeyCurrent ? PanoramaSceneStatus::ready : PanoramaSceneStatus::stale;
  if (!inputs.rendering) return inputs.lastRenderFailed ? PanoramaSceneStatus::failed : PanoramaSceneStatus::none;
  return PanoramaSceneStatus::rendering;
}

double panoramaRenderScale(int sampleHeight, double devicePixelRatio) {
  constexpr double kMaxTextureWidth = 4096;
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  if (sampleHeight <= 0) return ratio;
  // The texture is taken as twice the sample height: height 1000 at ratio 3 is limited to 4096 /
  // 2000 = 2.048.
  return std::min(ratio, kMaxTextureWidth / (2.0 * sampleHeight));
}

}  // namespace orvane::viewfinder
