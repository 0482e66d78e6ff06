/*
 * Gathers the live planning state into one snapshot and combines it with a plan record to make
 * plan JSON. Camera, sensor and exposure values come from shared state, while map, tide and
 * alignment values come through port hooks that may be unset. The record brings title, time and
 * place. The snapshot is read anew at each build, so one record can give different JSON once the
 * camera or map has moved.
 */
#include "user_data/plans/plan_json.h"

#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/ports.h"

namespace orvane::user_data {

PlanLiveState readPlanLiveState() {
  PlanLiveState state;
  const HomeMapCameraValues camera = homeMapCameraValues();
  state.cameraPin = camera.cameraPin;
  state.scenePin = camera.scenePin;
  // The camera state keeps the eye height with the surface included; the
  // plan keeps the adjustment above the surface.
  state.cameraSurfaceHeight = camera.cameraSurfaceHeightM;
  // An eye height of 5.7 m on a 4 m surface gives an adjustment of 1.7 m; applyPlanJson adds the
  // surface back when the plan is opened.
  state.cameraHeightAdjustment = camera.cameraHeightM - state.cameraSurfaceHeight;
  const common::CameraPinGroundState& ground = common::CameraPinGroundState::instance();
  state.cameraGroundElevation = ground.cameraGroundElevationOverride.value();
  state.cameraGroundElevationExplicit = ground.explicitGroundElevationSet;
  state.sceneHeight = camera.sceneHeightM;
  state.sceneGroundElevation = camera.sceneGroundElevationM;
  state.sceneGroundElevationExplicit = camera.sceneGroundElevationExplicit;
  state.aimAzimuth = camera.cameraDirectionDeg;
  state.aimElevationRadians = camera.cameraPitchDeg * M_PI / 180;
  state.portrait = camera.cameraPortrait;
  if (const auto& remembered = rememberedPlanOrientation()) {
    state.rememberedOrientation = PlanLiveState::RememberedOrientation{remembered->planPortrait,
                                                                       remembered->portraitWhenApplied};
  }
  state.focalLength = camera.cameraFocalMm;
  // With no body selected the fallback body supplies the sensor size, so both dimensions are
  // filled in either case.
  const common::CameraSensor body = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  state.sensorWidth = body.widthMm;
  state.sensorHeight = body.heightMm;

  const common::ExposureSettings& exposure = common::exposureSettings();
  state.aperture = exposure.aperture.value();
  state.shutter = exposure.shutter.value();
  state.iso = exposure.iso.value();

  const PlanMapStatePort map = planMapStatePort.get();
  // Each hook is tested before its call; an unset one leaves its fields at the defaults of
  // PlanLiveState. Zoom, bearing and tilt are taken only together with a target, so a view without
  // one contributes no stray angles.
  if (map.mapView) {
    const PlanMapStatePort::MapView view = map.mapView();
    state.mapTarget = view.target;
    if (view.target) {
      state.mapZoom = view.zoom;
      state.mapBearing = view.bearing;
      state.mapTilt = view.tilt;
    }
  }
  if (map.pendingCamera) state.pendingCamera = map.pendingCamera();
  if (map.sceneTerrainElevation) state.sceneTerrainElevation = map.sceneTerrainElevation();

  const PlanLiveStatePort live = planLiveStatePort.get();
  if (live.tideStation) state.tideStation = live.tideStation();
  if (live.tideSite) state.tideSite = live.tideSite();
  if (live.alignmentKeys) state.alignmentKeys = live.alignmentKeys();
  return state;
}

PlanRecord newPlanRecord(std::string title, std::optional<std::string> tags, int priority) {
  common::PlanningContext& context = common::PlanningContext::instance();
  PlanRecord record;
  record.title = std::move(title);
  record.time = context.currentPlanningTime();
  if (const auto& place = context.place().value()) {
    record.latitude = place->latitude;
    record.longitude = place->longitude;
  }
  record.tags = std::move(tags);
  // applyPlanJson sets a plan's stored time only when this flag is false, so a plan made with a
  // pinned time brings that time back.
  record.autoUpdateTime = !context.clock().isPinned();
  record.priority = priority;
  return record;
}

nlohmann::ordered_json buildPlanJson(const PlanRecord& record, std::string_view title,
                                     std::optional<std::string_view> parentSid) {
  return buildPlanJson(record, readPlanLiveState(), title, parentSid);
}

// Non-ASCII text stays as UTF-8, and invalid bytes become the replacement character, where the
// default handler would throw. No parent is passed on, so the text is that of a plan, not of a
// shot.
std::string planJsonText(const PlanRecord& record) {
  return buildPlanJson(record, record.title).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace orvane::user_data
