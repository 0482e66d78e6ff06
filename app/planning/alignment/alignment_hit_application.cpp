/*
 * Applies a chosen alignment hit to the home map: camera position, height, planning time,
 * direction and pitch. applyAlignmentHit records how the scene sits in the frame, moves the pin,
 * sets the time and then aims. With a usable record it turns the camera to keep the scene's offset
 * and waits for the vertical offset; without one it aims straight at the scene. The steps write
 * shared map state, which can change during that wait.
 */
#include "planning/alignment/alignment_hit_application.h"

#include <cmath>

#include "common/context/planning_context.h"
#include "common/geo/camera_scene_pins.h"
#include "common/geo/geodesy.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_helpers.h"
#include "map/state/home_map_camera_state.h"
#include "planning/alignment/alignment_sight_line.h"
#include "planning/alignment/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {

namespace {

std::optional<common::CameraSceneRelation> captureAim() {
  const auto& camera = map::cameraPinLocation().value();
  const auto& scene = map::scenePinLocation().value();
  // Without both pins there is no relation to keep, and the caller falls back to aiming at the
  // scene.
  if (!camera || !scene) return std::nullopt;
  const auto& state = map::homeMapCameraState();
  common::PinReadings readings;
  readings.cameraDirection = state.cameraDirectionDeg.value();
  readings.halfHorizontalViewAngle = map::halfHorizontalViewAngle();
  readings.cameraPitch = state.cameraPitchDeg.value();
  readings.cameraEyeElevation = map::cameraEyeElevation();
  readings.cameraGroundElevation = map::cameraGroundElevation();
  readings.sceneGroundElevation = map::sceneGroundElevation().value();
  readings.sceneHeight = map::sceneHeight().value();
  return common::cameraSceneRelation(*camera, *scene, readings);
}

void setPitch(double degrees) {
  const auto& set = alignmentRunPort.get().setHomeMapCameraPitch;
  if (!set) {
    platform::logLine("[align] camera pitch not available; the pitch is kept");
    return;
  }
  set(degrees);
}

}  // namespace

QCoro::Task<> applyAlignmentHit(AlignmentHit hit, std::optional<double> demElevation,
                                double cameraHeightAboveSurface, double searchSurfaceHeight) {
  // Must come before the pin moves: captureAim reads the live pins and camera readings, and later
  // it would describe the new spot.
  const std::optional<common::CameraSceneRelation> aim = captureAim();

  map::PinPlacementOptions placement;
  placement.keepCameraHeight = true;
  placement.resolveGroundElevation = false;
  map::placeHomeMapPin(common::HomeMapPinKind::camera, hit.spot, placement);
  // A new ground generation drops any lookup the move started.
  map::setCameraGroundElevation(demElevation && std::isfinite(*demElevation) ? demElevation : std::nullopt);
  // The first argument is the sum of both heights: 1.5 m above a 20 m surface gives 21.5, with 20
  // passed as the surface part.
  map::setCameraHeight(cameraHeightAboveSurface + searchSurfaceHeight, searchSurfaceHeight);

  // The hit's instant as it is: the display zone only changes how it is shown.
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(hit.timeMs, true));

  if (alignmentOverlayState().hitsTarget.value() == AlignmentTarget::sky && alignmentState().skyObject) {
    platform::runDetached(map::revealSkyObjectInViewfinder(*alignmentState().skyObject));
  }

  const auto& scene = map::scenePinLocation().value();
  if (!aim || !aim->sceneOffset || !scene) {
    map::aimCameraAtScene();
    setPitch(hit.apparentAltitude);
    co_return;
  }
  map::setCameraDirectionDeg(directionKeepingAim(common::vincentyBearing(hit.spot, *scene), *aim->sceneOffset));
  QCoro::Task<std::optional<double>> measuring = verticalOffsetWithinView(*aim);
  const std::optional<double> offset = co_await std::move(measuring);
  // The pin dragged elsewhere meanwhile keeps the pitch its user gave it.
  const auto& now = map::cameraPinLocation().value();
  // The comparison with the hit's spot is exact, so a moved or removed pin ends here, with the
  // direction already set and the pitch left alone.
  if (!now || now->latitude != hit.spot.latitude || now->longitude != hit.spot.longitude) co_return;
  // A missing offset counts as 0: an altitude of 6 with an offset of -2 gives a pitch of 4, and
  // without an offset 6.
  setPitch(hit.apparentAltitude + offset.value_or(0.0));
}

}  // namespace orvane::planning
