#include "viewfinder/page/ui/scene_depth_of_field.h"

#include <algorithm>

#include "common/settings/exposure_settings.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

std::optional<DepthOfFieldLens> sceneDepthOfFieldLens(const ViewfinderPage& page, bool planned) {
  const ViewfinderPageState& state = page.state();
  if (!planned || !state.dofBokehOn || !state.focusTarget) return std::nullopt;
  const double side = frameWidthMm(page.frameInputs());
  // The frame's side spans the viewport's height (the vertical field of
  // view); the blur model measures the frame across the viewport's width.
  const double across = state.viewportHeight > 0 ? side * state.viewportWidth / state.viewportHeight : side;
  // The blur model is asked only within the distances, lenses and apertures
  // it is made for.
  return DepthOfFieldLens{
      .focusDistanceMetres = std::clamp(state.focusTarget->distance, 0.05, 1e6),
      .focusAtInfinity = state.focusTarget->isInfinity,
      .sensorWidthMm = across,
      .focalLengthMm = std::clamp(viewFocalLengthMm(state.pose.projection, state.pose.fieldOfView, side), 1.0, 1200.0),
      .fNumber = std::clamp(common::exposureAperture().value(), 1.0, 32.0)};
}

}  // namespace orvane::viewfinder
