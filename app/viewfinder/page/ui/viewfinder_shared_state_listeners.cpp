/*
 * Carries changes of the application's shared map, camera and drone values into one open
 * viewfinder page. The constructor ties a handler to each notifier; the handlers get no payload
 * and read the current shared values when they run. Each first checks that the page is mounted and
 * that its state lets the value apply, then changes the page through its update or a helper. The
 * map's angles come in degrees and are stored in radians.
 */
#include "viewfinder/page/ui/viewfinder_shared_state_listeners.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "common/settings/camera_preferences.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/state/home_map_camera_state.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/core/map_camera_reactions.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// The empty change still goes through update, so the page is rebuilt even though the new value
// lives outside its state.
void rebuild(ViewfinderPage& page) {
  page.update([](ViewfinderPageState&) {});
}

// A page opened with a fixed direction keeps it for its whole life.
bool directionFixed(const ViewfinderPageState& state) {
  return state.params.initialHeading.has_value() && state.params.initialPitch.has_value();
}

}  // namespace

ViewfinderSharedStateListeners::ViewfinderSharedStateListeners(ViewfinderPage& page) : page_(page) {
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  // Each callback captures this, so the handles are kept in the object itself and must not outlive
  // it.
  listening_.push_back(camera.cameraDirectionDeg.addListener([this] { onMapDirectionChanged(); }));
  listening_.push_back(camera.cameraPitchDeg.addListener([this] { onMapPitchChanged(); }));
  listening_.push_back(camera.cameraFocalMm.addListener([this] { onMapFocalChanged(); }));
  listening_.push_back(common::selectedCameraNotifier().addListener([this] { onSensorChanged(); }));
  // The revision only signals a change; onPortraitChanged reads the orientation itself from the
  // camera state.
  listening_.push_back(
      map::homeMapPinSettings().viewfinderRotationRevision().addListener([this] { onPortraitChanged(); }));
  listening_.push_back(map::homeMapPinSettings().cameraAimEvent().addListener([this] { onAimRequest(); }));
  listening_.push_back(selectedDronePresetId().addListener([this] { onDronePresetChanged(); }));
}

void ViewfinderSharedStateListeners::onMapDirectionChanged() {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted || state.skyOnly()) return;
  const double direction = map::homeMapCameraState().cameraDirectionDeg.value() * kRadians;
  // Whether the page follows the map depends on its background and on a street view being present;
  // keep leaves the yaw alone.
  if (mapDirectionRoute(state.background, page_.streetView() != nullptr) == ViewTurnRoute::keep) return;
  // A direction the page already has, within kViewChangeEpsilon, must not get further, since the
  // update also clears the selected item.
  if (std::abs(directionTurn(direction, state.pose.yaw)) <= kViewChangeEpsilon) return;
  // A shown street view takes the page's direction, its pitch kept, at the rebuild.
  page_.update([&](ViewfinderPageState& s) {
    s.pose.yaw = direction;
    s.selectedItem.reset();
  });
}

void ViewfinderSharedStateListeners::onMapPitchChanged() {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted || state.skyOnly() || state.background != ViewfinderBackground::synthetic) return;
  // The map's pitch is first converted for the aerial mode and projection, so that the comparison
  // and the stored value are both in the page's own terms.
  const double pitch = mapPitchForView(map::homeMapCameraState().cameraPitchDeg.value() * kRadians, state.aerialMode,
                                       state.pose.projection);
  if (std::abs(pitch - state.pose.pitch) <= kViewChangeEpsilon) return;
  page_.update([&](ViewfinderPageState& s) {
    s.pose.pitch = pitch;
    s.selectedItem.reset();
  });
}

void ViewfinderSharedStateListeners::onMapFocalChanged() {
  const ViewfinderPageState& state = page_.state();
  // The map's focal length drives the view only over the synthetic background, in the rectilinear
  // projection and outside panorama mode; otherwise the page keeps its field of view.
  if (!state.mounted || state.skyOnly() || state.background != ViewfinderBackground::synthetic || state.panoramaMode ||
      state.pose.projection != ViewfinderProjection::rectilinear) {
    return;
  }
  // The frame width is read anew on each call because onSensorChanged comes here too, with the
  // focal length unchanged. The telephoto flag is derived from the new field of view, and both are
  // stored in one update so that they never disagree.
  const double side = frameWidthMm(page_.frameInputs());
  const double fieldOfView = mapFocalFieldOfView(map::homeMapCameraState().cameraFocalMm.value(), side);
  const bool telephoto = isTelephotoView(state.pose.projection, fieldOfView, side);
  page_.update([&](ViewfinderPageState& s) {
    s.pose.fieldOfView = fieldOfView;
    s.telephoto = telephoto;
  });
}

void ViewfinderSharedStateListeners::onSensorChanged() {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted || state.skyOnly()) return;
  // Over another background the new frame only changes what is drawn, and
  // the shown street view its zoom.
  if (state.background != ViewfinderBackground::synthetic) return rebuild(page_);
  // Other projections take no field of view from the focal length, so nothing is updated for them
  // here.
  if (state.pose.projection == ViewfinderProjection::rectilinear) onMapFocalChanged();
}

void ViewfinderSharedStateListeners::onPortraitChanged() {
  const ViewfinderPageState& state = page_.state();
  if (!state.mounted || state.skyOnly()) return;
  const bool portrait = map::homeMapCameraState().cameraPortrait.value();
  const ViewfinderRotationMode mode = portrait ? ViewfinderRotationMode::portrait : ViewfinderRotationMode::landscape;
  // Both must agree before the work is skipped: with the mode already portrait but lastUpright
  // still false, the frame has yet to be refitted.
  if (mode == viewfinderSettingValues().rotationMode.value() && state.lastUpright == portrait) return;
  setRotationMode(mode);
  // The frame turns: its side and the field of view follow.
  const FrameRefit refit =
      refitFrameToOrientation(page_.frameInputs(), state.pose.projection, state.pose.fieldOfView, state.lastUpright);
  page_.update([&](ViewfinderPageState& s) {
    s.lastUpright = refit.lastUpright;
    // The refit may return no field of view, which leaves the current one in place; lastUpright is
    // stored either way.
    if (refit.fieldOfView) s.pose.fieldOfView = *refit.fieldOfView;
  });
}

void ViewfinderSharedStateListeners::onAimRequest() {
  const ViewfinderPageState& state = page_.state();
  const std::optional<map::CameraAim> aim = map::homeMapPinSettings().cameraAimEvent().value();
  // A page with a fixed direction returns before the event is cleared, so it does not use up the
  // request.
  if (!state.mounted || !aim || directionFixed(state)) return;
  // Clearing marks the request as taken. The aim is a local copy, so its angles stay usable below,
  // and a call set off by this write finds no aim and returns.
  map::homeMapPinSettings().cameraAimEvent().setValue(std::nullopt);
  // An aim leaves whatever was selected in the old view behind.
  if (state.selectedItem) page_.update([](ViewfinderPageState& s) { s.selectedItem.reset(); });
  // With keep, the request is already used up and the selection cleared; only the pose stays as it
  // was.
  const ViewTurnRoute route = aimRequestRoute(state.background, page_.streetView() != nullptr);
  if (route == ViewTurnRoute::keep) return;
  // A shown street view (and the 3D tiles) take the page's pose at the rebuild.
  page_.update([&](ViewfinderPageState& s) {
    s.pose.yaw = aim->yawRad;
    s.pose.pitch = aim->pitchRad;
  });
  // Turning the background needs no more than the new pose. The remaining route also syncs the
  // lens and schedules a content reload, both after the pose is written.
  if (route == ViewTurnRoute::turnBackground) return;
  syncLensToApp(page_, false);
  page_.sceneLoads().scheduleContentReload();
}

void ViewfinderSharedStateListeners::onDronePresetChanged() {
  const ViewfinderPageState& state = page_.state();
  const std::string& presetId = selectedDronePresetId().value();
  if (!state.mounted || !state.aerial.shot || state.aerial.shot->presetId == presetId) return;
  // This copy, carrying the new id, serves only to look up the preset; the fit itself starts from
  // the page's current shot.
  AerialShotSettings picked = *state.aerial.shot;
  picked.presetId = presetId;
  const AerialShotSettings shot = fitAerialSettingsToPreset(*state.aerial.shot, aerialPresetOf(picked));
  // In aerial mode the fitted shot is applied to the view; outside it the shot is only stored in
  // the page's state.
  if (state.aerialMode) return applyAerialShotSettings(page_, shot);
  page_.update([&](ViewfinderPageState& s) { s.aerial.shot = shot; });
}

}  // namespace orvane::viewfinder
