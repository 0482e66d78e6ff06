/*
 * Decides whether a recheck is due and which render it should start, testing the reasons to do
 * nothing before the reasons to render.
 */
#include "viewfinder/panorama/core/panorama_recheck.h"

namespace orvane::viewfinder {

bool shouldSchedulePanoramaRecheck(const PanoramaViewShown& shown) {
  return shown.panoramaMode && shown.resultShown && !shown.fullScreen;
}

PanoramaRecheck panoramaRecheckAction(const PanoramaRecheckInputs& inputs) {
  // Off the synthetic background there is nothing to render the panorama of.
  if (!inputs.mounted || !shouldSchedulePanoramaRecheck(inputs.shown) || inputs.rendering ||
      inputs.status == PanoramaSceneStatus::unsupported) {
    return PanoramaRecheck::nothing;
  }
  // Comes before the sky test because a sky-only render would keep the terrain of a stale scene.
  if (inputs.status == PanoramaSceneStatus::stale || inputs.status == PanoramaSceneStatus::none) {
    return PanoramaRecheck::fullRender;
  }
  // A failed status with no panorama held ends in nothing, so the recheck does not repeat a failed
  // render.
  if (inputs.panoramaHeld && inputs.skyKeyChanged) {
    return inputs.panoramaHasTerrain ? PanoramaRecheck::skyOnlyRender : PanoramaRecheck::fullRender;
  }
  return PanoramaRecheck::nothing;
}

}  // namespace orvane::viewfinder
