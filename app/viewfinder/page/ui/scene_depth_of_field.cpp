#include "viewfinder/page/ui/scene_depth_of_field.h"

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
  return DepthOfFieldLens{.focusDistanceMetres = state.focusTarget->distance,
                          .focusAtInfinity = state.focusTarget->isInfinity,
                          .sensorWidthMm = across,
                          .focalLengthMm = viewFocalLengthMm(state.pose.projection, state.pose.fieldOfView, side),
                          .fNumber = common::exposureAperture().value()};
}

}  // namespace orvane::viewfinder
