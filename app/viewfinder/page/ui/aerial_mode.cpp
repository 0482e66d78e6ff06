/*
 * Moves a viewfinder page between its ground view and a simulated drone view, and keeps pose and
 * eye height in step with the drone shot held in the page state. Entering remembers the ground
 * view, fits the shot and runs applyAerialCamera, which turns the shot into a pose and ends in
 * applyEyeHeight. Leaving takes the remembered values out, restores the pose and runs the same
 * applyEyeHeight with aerialMode already off, so the target becomes the on-foot height. Later shot
 * changes enter through applyAerialShotSettings and, unless they are previews, follow the same
 * path.
 */
#include "viewfinder/page/ui/aerial_mode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "common/context/planning_context.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/core/aerial_flight_controls.h"
#include "viewfinder/page/core/eye_height_change.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/ui/aerial_flight_overlay.h"
#include "viewfinder/page/ui/drone_sheet.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/scene_preview_builder.h"

namespace orvane::viewfinder {
namespace {

// The least height of the eye over the ground on foot.
constexpr double kMinGroundEyeM = 0.5;

void enterAerialSimulation(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
  const std::optional<common::GeoPoint> place = common::context::PlanningContext::instance().place().value();
  // The drone catalogue comes in the background; the shot fits the list as it stands.
  platform::runDetached(loadDronePresetsOnce());
  // Worked out before the update, as a finished value for it. A shot whose preset id is not in the
  // list at this moment is fitted to customDronePreset().
  const AerialShotSettings fitted = [&] {
    const AerialShotSettings shot = aerialShotOf(page);
    return normalizeAerialSettings(shot, aerialPresetOf(shot));
  }();
  page.update([&](ViewfinderPageState& next) {
    // A pose that is already remembered stays: entering again before leaving would otherwise
    // replace the ground view with the drone's own.
    if (!next.aerial.poseBeforeAerial) {
      next.aerial.poseBeforeAerial = PoseBeforeAerial{.fieldOfView = state.pose.fieldOfView,
                                                      .yaw = state.pose.yaw,
                                                      .pitch = state.pose.pitch,
                                                      .roll = state.pose.roll,
                                                      .projection = state.pose.projection,
                                                      .cameraPin = pin,
                                                      .planningPlace = place};
    }
    // Must come before controlsCollapsed is set to true below, or leaving would always give back a
    // collapsed rail.
    next.aerial.controlsCollapsedBeforeAerial = next.controlsCollapsed;
    next.aerial.shot = fitted;
    next.aerialMode = true;
    next.aerial.altitudeSliderShown = false;
    next.controlsCollapsed = true;
  });
  // Called only to have the controls made; the returned reference is not needed here.
  AerialFlightControls::of(page);
  applyAerialCamera(page);
}

// The ground under the eye: the scene's terrain at the camera position, else
// the ground the scene was built on.
double groundUnderEye(const ViewfinderPage& page, const ScenePreview& scene) {
  // Falls through to baseGroundHeight in three cases: the mesh has no sampler, no camera point is
  // known, or the sampler has no height for that point.
  const TerrainMesh& mesh = scene.inputs.baseMesh;
  if (mesh.heightSampler) {
    if (const std::optional<common::GeoPoint> at = aerialCameraPoint(page)) {
      if (const std::optional<double> ground = mesh.heightSampler(at->latitude, at->longitude)) return *ground;
    }
  }
  return mesh.baseGroundHeight;
}

}  // namespace

std::optional<common::GeoPoint> aerialCameraPoint(const ViewfinderPage& page) {
  if (const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value()) return pin;
  if (page.state().sceneLocation) return page.state().sceneLocation;
  return viewfinderCameraPoint(page.state().params);
}

// Nothing is written back. While the state holds no shot, the current yaw and pitch go into each
// call, so the result can change as the view turns.
AerialShotSettings aerialShotOf(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return aerialShotSettingsOrDefault(state.aerial.shot, viewfinderSettingValues().aerialCamera.value(), state.pose.yaw,
                                     state.pose.pitch);
}

// Returns a copy, so the caller's preset does not depend on the list staying as it is. If an id
// occurs twice, the first entry wins.
DronePreset aerialPresetOf(const AerialShotSettings& shot) {
  const std::vector<DronePreset>& presets = dronePresetList().value();
  const auto found = std::find_if(presets.begin(), presets.end(),
                                  [&](const DronePreset& preset) { return preset.presetId == shot.presetId; });
  return found != presets.end() ? *found : customDronePreset();
}

void toggleAerialSimulation(ViewfinderPage& page) {
  if (page.state().aerialMode) {
    leaveAerialSimulation(page);
  } else {
    enterAerialSimulation(page);
  }
}

void leaveAerialSimulation(ViewfinderPage& page) {
  closeDroneSheet(page);
  // Looked up with find, so that leaving does not make controls for a page that has none. The
  // flight is stopped before anything is restored: a pending release would otherwise still end the
  // flight and commit the camera pin at the drone, after the old pin had been put back.
  if (AerialFlightControls* controls = AerialFlightControls::find(page)) {
    controls->stopAerialTicker();
    controls->cancelRelease();
  }
  std::optional<PoseBeforeAerial> remembered;
  std::optional<bool> collapsed;
  std::optional<common::GeoPoint> returnPlace;
  page.update([&](ViewfinderPageState& state) {
    AerialPageState& aerial = state.aerial;
    ++aerial.generation;
    aerial.leftStick = aerial.rightStick = {};
    aerial.sticksActive = false;
    aerial.flownDistanceM = 0;
    aerial.preFlightCameraPoint.reset();
    // The exchange empties the stored pose as it is read, so a second call finds nothing to
    // restore and returns right after applyEyeHeight.
    remembered = std::exchange(aerial.poseBeforeAerial, std::nullopt);
    collapsed = std::exchange(aerial.controlsCollapsedBeforeAerial, std::nullopt);
    if (collapsed) state.controlsCollapsed = *collapsed;
    // The planning place comes first, then the pin, then the scene's location. Entering with a pin
    // but no planning place therefore returns to the pin.
    returnPlace = remembered && remembered->planningPlace ? remembered->planningPlace
                  : remembered && remembered->cameraPin   ? remembered->cameraPin
                                                          : state.sceneLocation;
    state.aerialMode = false;
    aerial.altitudeSliderShown = false;
    aerial.flightMoved = false;
    if (remembered) {
      state.pose.fieldOfView = remembered->fieldOfView;
      state.pose.yaw = remembered->yaw;
      state.pose.pitch = remembered->pitch;
      state.pose.roll = remembered->roll;
      // Only the terrain scene keeps a fisheye or full-sphere lens.
      state.pose.projection = state.background == ViewfinderBackground::synthetic ? remembered->projection
                                                                                  : ViewfinderProjection::rectilinear;
      // Clamped last, because the limits are asked for with the projection just chosen, which may
      // differ from the one the remembered angle belonged to.
      state.pose.fieldOfView = clampFieldOfView(state.pose.fieldOfView, page.frameInputs(), state.pose.projection);
    }
  });
  // Runs after aerialMode is cleared, since targetEyeAltitude picks the drone's height or the
  // camera height by that flag.
  applyEyeHeight(page);
  if (!remembered) return;
  // Back where the flight began, the height under the pin kept.
  map::placeHomeMapPin(map::HomeMapPinKind::camera, remembered->cameraPin,
                       {.context = &page, .keepCameraHeight = true, .resolveGroundElevation = false});
  // The pin and the planning place are both back before the scene is loaded at the end.
  if (returnPlace) common::context::PlanningContext::instance().setPlanningLocation(*returnPlace);
  syncLensToApp(page, false);
  page.loadViewfinderScene();
}

// Reads the shot from the page state, so a new shot has to be stored there before the call.
void applyAerialCamera(ViewfinderPage& page) {
  const AerialShotSettings shot = aerialShotOf(page);
  const AerialViewAngles angles = aerialPreviewAngles(shot);
  page.update([&](ViewfinderPageState& state) {
    state.aerialMode = true;
    state.pose.projection =
        usesFisheyeLens(shot.projection) ? ViewfinderProjection::fisheye : ViewfinderProjection::rectilinear;
    state.pose.yaw = angles.yawRad;
    state.pose.pitch = angles.pitchRad;
    state.pose.roll = angles.rollRad;
    // The lens over the side of the drone's 36 × 24 frame that spans the height.
    const ViewfinderFrameInputs frame = page.frameInputs();
    // Uses the projection set a few lines above, so the order of these assignments matters.
    state.pose.fieldOfView =
        clampFieldOfView(frameFieldOfView(frameWidthMm(frame), shot.focalMm), frame, state.pose.projection);
  });
  applyEyeHeight(page);
  // With the sticks active only the pose and the eye follow the shot; the scene refresh and the
  // lens sync are left out of the flight's frequent steps.
  if (!page.state().aerial.sticksActive) {
    page.scheduleSceneRefresh();
    syncLensToApp(page, false);
  }
}

// The result is an altitude, not a height over the ground. With ground at 200 m, a drone at 120 m
// gives 320 m; on foot, a camera height of 0.2 m is raised to 0.5 m and gives 200.5 m.
std::optional<double> targetEyeAltitude(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  if (!state.scene) return std::nullopt;
  const double ground = groundUnderEye(page, *state.scene);
  return state.aerialMode ? ground + aerialShotOf(page).heightM
                          : ground + std::max(map::homeMapCameraState().cameraHeightM.value(), kMinGroundEyeM);
}

void applyEyeHeight(ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  const std::optional<double> target = targetEyeAltitude(page);
  if (!target) return;
  const ScenePreview& scene = *state.scene;
  const EyeHeightChange change = eyeHeightChange({.targetEyeM = *target,
                                                  .sceneEyeM = scene.inputs.cameraPose.z,
                                                  .lastReloadEyeM = state.aerial.lastReloadEyeAltitude,
                                                  .aerialSimulationOn = state.aerialMode,
                                                  .sticksActive = state.aerial.sticksActive,
                                                  .cameraHeightSheetOpen = state.aerial.cameraHeightSheetOpen});
  // The altitude is noted before the load, because the next eyeHeightChange call gets it as
  // lastReloadEyeM. The eye is not moved in the old scene, as a new one is on its way.
  if (change.action == EyeHeightAction::reload) {
    page.update([&](ViewfinderPageState& next) { next.aerial.lastReloadEyeAltitude = change.lastReloadEyeM; });
    page.loadViewfinderScene();
    return;
  }
  // The eye moves within the loaded terrain, over the camera pin: the
  // scene's camera is the eye the view is drawn from.
  EyeOffset offset;
  // Without a pin or a scene location the offset keeps its default value.
  const std::optional<common::GeoPoint> pin = map::cameraPinLocation().value();
  if (state.sceneLocation && pin) offset = eyeOffsetFor(*state.sceneLocation, *pin);
  // The camera is changed in a copy that then replaces the scene, so whoever still holds the old
  // scene does not see its camera move.
  auto moved = std::make_shared<ScenePreview>(scene);
  moved->inputs.cameraPose.x = offset.eastM;
  moved->inputs.cameraPose.y = offset.northM;
  moved->inputs.cameraPose.z = *target;
  const bool quiet = state.aerial.sticksActive;
  // Pose and scene get the same eye in one update, so the two are not left disagreeing between
  // updates.
  page.update([&](ViewfinderPageState& next) {
    next.aerial.lastReloadEyeAltitude = change.lastReloadEyeM;
    next.pose.eyeOffsetX = offset.eastM;
    next.pose.eyeOffsetY = offset.northM;
    next.pose.eyeHeight = *target;
    next.scene = std::move(moved);
  });
  // Models and peak labels follow the moved eye, except while the sticks are active, when this
  // work would be repeated with each step of the flight.
  if (!quiet) {
    page.reloadSceneModels(true);
    page.refreshPeakLabels();
  }
}

void applyAerialShotSettings(ViewfinderPage& page, const AerialShotSettings& settings, bool preview) {
  if (!page.state().aerialMode) return;
  // The page state takes the previewed shot, so aerialShotOf returns it from now on. Lens,
  // projection and eye height stay as they are until the full apply.
  if (preview) {
    const AerialViewAngles angles = aerialPreviewAngles(settings);
    page.update([&](ViewfinderPageState& state) {
      state.aerial.shot = settings;
      state.pose.yaw = angles.yawRad;
      state.pose.pitch = angles.pitchRad;
      state.pose.roll = angles.rollRad;
    });
    return;
  }
  // Stored first, because applyAerialCamera reads the shot back from the state instead of taking
  // it as an argument.
  page.update([&](ViewfinderPageState& state) { state.aerial.shot = settings; });
  saveAerialCamera(aerialCameraOf(settings));
  applyAerialCamera(page);
  refreshDroneSheet(page);
}

}  // namespace orvane::viewfinder
