/*
 * Republishes the depth-of-field circles whenever one of the observed inputs changes. The
 * listeners share one callback, and rebuild reads the current values afresh, so it does not matter
 * which input changed or in what order. Each pass ends either in publishing the circles or in
 * removing the owner's shapes, so no outdated circle stays behind. The registrar at the end lets
 * the layer registry create the host.
 */
#include "map/overlays/dof_circles/depth_of_field_circles_host.h"

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "map/overlays/dof_circles/core/depth_of_field_circles.h"
#include "map/pins/camera_orientation.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"

namespace orvane::map {

DepthOfFieldCirclesHost::DepthOfFieldCirclesHost(HomeMapController& controller) : controller_(controller) {
  auto& camera = map::homeMapCameraState();
  // Captures this, so the handles collected below must be removed before the host is gone.
  const auto onChange = [this] { rebuild(); };
  listeners_.push_back(camera.cameraPinPoint.addListener(onChange));
  listeners_.push_back(camera.cameraFocalMm.addListener(onChange));
  listeners_.push_back(camera.cameraFocusDistanceM.addListener(onChange));
  listeners_.push_back(common::exposureAperture().addListener(onChange));
  listeners_.push_back(common::selectedCameraNotifier().addListener(onChange));
  listeners_.push_back(common::cocPixelLevel().addListener(onChange));
  listeners_.push_back(homeMapLayerFlags().dofCircles.addListener(onChange));
  listeners_.push_back(depthOfFieldSheetOpen().addListener(onChange));
  // Covers values that were set before the host was mounted; otherwise the circles would wait for
  // the next change.
  rebuild();
}

DepthOfFieldCirclesHost::~DepthOfFieldCirclesHost() {
  // Listeners go first, so that no later change can publish the shapes again after they are
  // removed.
  for (auto& listener : listeners_) listener.remove();
  controller_.items().removeOverlayShapes(kDepthOfFieldOwner);
}

void DepthOfFieldCirclesHost::rebuild() {
  const auto& camera = map::homeMapCameraState();
  const auto pin = camera.cameraPinPoint.value();
  // Either the switch or the open sheet is enough, but the pin is required in both cases; this
  // check also guards the dereference of the pin below.
  if (!(homeMapLayerFlags().dofCircles.value() || depthOfFieldSheetOpen().value()) || !pin) {
    controller_.items().removeOverlayShapes(kDepthOfFieldOwner);
    return;
  }
  DepthOfFieldShot shot;
  shot.focalMm = camera.cameraFocalMm.value();
  shot.focusM = camera.cameraFocusDistanceM.value();
  shot.fNumber = common::exposureAperture().value();
  const auto& body = common::selectedCameraNotifier().value();
  // Without a selected body, or with a sensor side that is not above 0, the shot keeps its
  // full-frame default.
  if (body && body->widthMm > 0 && body->heightMm > 0) shot.circleOfConfusionMm = common::circleOfConfusionMm(*body);
  auto circles = depthOfFieldCircles(*pin, shot);
  // Happens when no radius is drawable, for example with an f-number of 0 and no focus distance,
  // where all radii are infinite.
  if (circles.empty()) {
    controller_.items().removeOverlayShapes(kDepthOfFieldOwner);
    return;
  }
  // Unchanged circles are not published again (the controller compares them).
  controller_.items().setOverlayShapes(kDepthOfFieldOwner, {}, std::move(circles));
}

namespace {

// Nothing refers to this object; constructing it does the work, hence maybe_unused.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "dof_circles",
    .place = MapLayerPlace::mapHost,
    .create = [](const MapLayerSetup& context) -> std::unique_ptr<MapLayer> {
      return std::make_unique<DepthOfFieldCirclesHost>(context.controller);
    },
});

}  // namespace

}  // namespace orvane::map
