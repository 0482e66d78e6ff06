/*
 * Ties process-wide values together so that a change to one reaches the others: the map camera's
 * and the lens tools' focal lengths copy each other, the two pins feed the camera-to-scene
 * distance, and the ephemeris settings drive the planning time, sky positions and sun events.
 * Flags make repeated setup harmless, since a second call adds no listeners. The focal and pin
 * registrations sit in one StartLinks object, which is what the testing reset replaces.
 */
#include "home/shell/start_links.h"

#include "common/context/camera_scene_distance.h"
#include "common/context/planning_context.h"
#include "common/context/sun_event_timeline.h"
#include "common/geo/geodesy.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/ephemeris_settings.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {
namespace {

// The registrations made once per process, kept so that tests can undo them.
struct StartLinks {
  bool watchingDistance = false;
  platform::ListenerHandle cameraPinDistance;
  platform::ListenerHandle scenePinDistance;
  bool focalLinked = false;
  platform::ListenerHandle lensFocal;
  platform::ListenerHandle cameraFocal;
};

StartLinks& startLinks() {
  static StartLinks links;
  return links;
}

void refreshCameraSceneDistance() {
  common::cameraSceneDistance().setValue(
      cameraSceneDistanceFor(map::cameraPinLocation().value(), map::scenePinLocation().value()));
}

void onEphemerisSettingsChanged() {
  common::PlanningContext& context = common::PlanningContext::instance();
  // The pinned time is unchanged here; it is applied again because the settings behind it have
  // changed.
  context.applyPlanningTime(context.clock().pinnedTime());
  context.skyBodyPositions().notifyChanged();
  // Runs detached, so the settings listener returns without waiting for the rebuilt timeline.
  platform::runDetached(common::recomputeSunEventTimeline(context.sunEventTimeline(), /*notify=*/true));
}

}  // namespace

std::optional<double> cameraSceneDistanceFor(const std::optional<common::GeoPoint>& camera,
                                             const std::optional<common::GeoPoint>& scene) {
  if (!camera || !scene) return std::nullopt;
  return common::distanceBetween(*camera, *scene);
}

void watchCameraSceneDistance() {
  StartLinks& links = startLinks();
  if (links.watchingDistance) return;
  links.watchingDistance = true;
  // The pin notifiers live for the process, so the registrations stay.
  links.cameraPinDistance = map::cameraPinLocation().addListener(refreshCameraSceneDistance);
  links.scenePinDistance = map::scenePinLocation().addListener(refreshCameraSceneDistance);
  // Listeners only hear later changes, so pins that already have a point need this first
  // computation.
  refreshCameraSceneDistance();
}

bool& focalLinkGuard() {
  static bool guard = false;
  return guard;
}

void copyCameraFocalToLens() {
  if (focalLinkGuard()) return;
  // Example: the camera goes to 50, this sets the lens to 50, and the lens listener
  // copyLensFocalToCamera then finds the guard set and returns instead of writing the camera
  // again.
  focalLinkGuard() = true;
  common::setFocalLengthMm(map::homeMapCameraState().cameraFocalMm.value());
  focalLinkGuard() = false;
}

void copyLensFocalToCamera() {
  if (focalLinkGuard()) return;
  focalLinkGuard() = true;
  map::setCameraFocalMm(common::lensFocalLengthMm().value());
  focalLinkGuard() = false;
}

void focalLengthLinkSetup() {
  StartLinks& links = startLinks();
  if (links.focalLinked) return;
  links.focalLinked = true;
  // Must come before the copy below: with a restored lens value of 35 and a camera at 50, the link
  // starts at 50 on both sides.
  common::restoreFocalLengthPref();
  focalLinkGuard() = true;
  common::setFocalLengthMm(map::homeMapCameraState().cameraFocalMm.value());
  focalLinkGuard() = false;
  links.lensFocal = common::lensFocalLengthMm().addListener(copyLensFocalToCamera);
  links.cameraFocal = map::homeMapCameraState().cameraFocalMm.addListener(copyCameraFocalToLens);
  watchCameraSceneDistance();
}

void forgetStartLinksForTesting() { startLinks() = StartLinks{}; }

void watchEphemerisSettings() {
  static bool watching = false;
  if (!watching) {
    watching = true;
    // The handle is released rather than kept in StartLinks, so forgetStartLinksForTesting leaves
    // this subscription in place, and the local flag stops a second one.
    common::EphemerisSettings::instance().addListener(onEphemerisSettingsChanged).release();
  }
  // Every start reads the stored settings, which equal the current ones
  // unless the store was replaced since.
  common::loadEphemerisSettings();
}

void installStartLinks() {
  focalLengthLinkSetup();
  watchEphemerisSettings();
}

}  // namespace orvane::home
