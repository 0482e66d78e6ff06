#include "viewfinder/page/ui/scene_depth_of_field.h"

#include "common/settings/exposure_settings.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

std::optional<DepthOfFieldLens> sceneDepthOfFieldLens(const ViewfinderPage& page, bool planned) {
  const ViewfinderPageState& state = page.state();
  if (!planned || !state.dofBokehOn || !state.focusTarget) return std::nullopt;
  const double side = frameWidthMm(page.frameInputs());
  return DepthOfFieldLens{.focusDistanceMetres = state.focusTarget->distance,
                          .focusAtInfinity = state.focusTarget->isInfinity,
                          .sensorWidthMm = side,
                          .focalLengthMm = viewFocalLengthMm(state.pose.projection, state.pose.fieldOfView, side),
                          .fNumber = common::exposureAperture().value()};
}

}  // namespace orvane::viewfinder
