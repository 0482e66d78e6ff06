/*
 * Gives one access point to the camera and scene pin settings. Most getters hand out notifiers
 * owned by the shared camera and ground states, while the aim, rotation and host model notifiers
 * belong to this object. Many setters forward to free functions in the map namespace. Scene
 * elevation work that has to wait is guarded by a generation number: forgetting or saving an
 * elevation raises it, and applySceneTargetElevation drops a looked-up answer whose number is no
 * longer current.
 */
#include "map/pins/home_map_pin_settings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "base/angle_math.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_orientation.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/camera_spots.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/ports.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_elevation_sync.h"

namespace orvane::map {
namespace {

map::HomeMapCameraState& camera() { return map::homeMapCameraState(); }
common::CameraPinGroundState& ground() { return common::CameraPinGroundState::instance(); }

// The viewfinder does not look below this pitch, radians (about -40.1 degrees).
constexpr double kLowestAimPitchRad = -0.7;

// An empty callback sets no condition, so the work stays wanted.
bool wanted(const std::function<bool()>& stillWanted) { return !stillWanted || stillWanted(); }

}  // namespace

// Created on the first call and shared by all callers from then on.
HomeMapPinSettings& HomeMapPinSettings::instance() {
  static HomeMapPinSettings settings;
  return settings;
}

// The getters return references to the shared notifiers, so a value set through them is seen by
// everyone who uses that state.
platform::ValueNotifier<double>& HomeMapPinSettings::cameraHeightM() { return camera().cameraHeightM; }
platform::ValueNotifier<double>& HomeMapPinSettings::cameraSurfaceHeightM() { return camera().cameraSurfaceHeightM; }
platform::ValueNotifier<std::optional<double>>& HomeMapPinSettings::cameraGroundElevationM() {
  return ground().cameraGroundElevationOverride;
}
bool HomeMapPinSettings::cameraGroundElevationExplicit() const { return ground().explicitGroundElevationSet; }
int HomeMapPinSettings::cameraElevationGeneration() const { return ground().groundCheckGeneration(); }
platform::ValueNotifier<std::optional<CameraElevationMatch>>& HomeMapPinSettings::cameraSavedElevation() {
  return ground().appliedCameraElevation;
}
platform::ValueNotifier<std::optional<double>>& HomeMapPinSettings::camera3dGroundElevation() {
  return common::threeDTilesGroundElevation();
}
platform::ValueNotifier<double>& HomeMapPinSettings::cameraDirectionDeg() { return camera().cameraDirectionDeg; }
platform::ValueNotifier<double>& HomeMapPinSettings::cameraPitchDeg() { return camera().cameraPitchDeg; }
platform::ValueNotifier<double>& HomeMapPinSettings::cameraFocalMm() { return camera().cameraFocalMm; }
platform::ValueNotifier<bool>& HomeMapPinSettings::cameraPortrait() { return camera().cameraPortrait; }
platform::ValueNotifier<double>& HomeMapPinSettings::cameraFocusDistanceM() { return camera().cameraFocusDistanceM; }
platform::ValueNotifier<bool>& HomeMapPinSettings::cameraFocusTracksScene() { return camera().focusTracksScene; }
platform::ValueNotifier<bool>& HomeMapPinSettings::flattenBelowGround() { return camera().flattenBelowGround; }
platform::ValueNotifier<std::optional<double>>& HomeMapPinSettings::sceneHeightM() { return camera().sceneHeightM; }
platform::ValueNotifier<std::optional<double>>& HomeMapPinSettings::sceneGroundElevationM() {
  return camera().sceneGroundElevationM;
}
bool HomeMapPinSettings::sceneGroundElevationExplicit() const { return camera().sceneGroundElevationExplicit; }
int HomeMapPinSettings::sceneElevationGeneration() const { return camera().sceneGeneration; }
platform::ValueNotifier<std::optional<CameraElevationMatch>>& HomeMapPinSettings::sceneSavedElevation() {
  return camera().sceneAppliedElevation;
}
platform::ValueNotifier<bool>& HomeMapPinSettings::dofPanelOpen() { return depthOfFieldSheetOpen(); }

// Returns the raised number, so work starting now can keep it and later tell whether it is still
// current.
int HomeMapPinSettings::bumpSceneElevationGeneration() { return ++camera().sceneGeneration; }

// The map:: prefix selects the free function; without it the name would find this member and call
// itself. The same holds for the other forwarding setters below.
QCoro::Task<> HomeMapPinSettings::setCameraFocalMm(double mm) {
  map::setCameraFocalMm(mm);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::setCameraDirectionDeg(double deg) {
  map::setCameraDirectionDeg(deg);
  co_return;
}

// stillWanted is asked again between the steps because other code can run during the awaits.
// Stopping midway does not undo the steps already taken.
QCoro::Task<> HomeMapPinSettings::aimCameraAt(double azimuthDeg, double altitudeDeg,
                                              std::function<bool()> stillWanted) {
  if (!wanted(stillWanted)) co_return;
  // Must come before the arithmetic: std::fmod of an infinity is NaN, and std::clamp lets a NaN
  // through.
  if (!std::isfinite(azimuthDeg) || !std::isfinite(altitudeDeg)) co_return;
  // The inner std::fmod keeps the sign, so a turn is added and reduced again: -30 becomes 330, and
  // 725 becomes 5.
  const double azimuth = std::fmod(std::fmod(azimuthDeg, 360.0) + 360.0, 360.0);
  // Limited in radians: an altitude of -60 degrees is about -1.05 and becomes -0.7, while 95
  // degrees becomes a quarter turn, straight up.
  const double pitch = std::clamp(base::toRadians(altitudeDeg), kLowestAimPitchRad, std::numbers::pi / 2);
  const double yaw = base::toRadians(azimuth);
  const PinSettingsViewfinderPort& viewfinder = pinSettingsViewfinderPort.get();
  // A port function that is not set is skipped, so the camera direction is still updated without a
  // viewfinder.
  if (viewfinder.setViewfinderAim) co_await viewfinder.setViewfinderAim(pitch, yaw);
  if (!wanted(stillWanted)) co_return;
  co_await setCameraDirectionDeg(azimuth);
  if (!wanted(stillWanted)) co_return;
  // Converted back from the limited pitch, so the map gets the same angle as the viewfinder: -60
  // degrees arrives here as about -40.1.
  if (viewfinder.setHomeMapCameraPitch) viewfinder.setHomeMapCameraPitch(base::toDegrees(pitch));
  if (!wanted(stillWanted)) co_return;
  // Reached only when the whole aim went through. The revision rises even when the same aim is
  // repeated, and it rises before the event is set, so a listener of the event already reads the
  // new number.
  cameraAimRevision_.setValue(cameraAimRevision_.value() + 1);
  cameraAimEvent_.setValue(CameraAim{.yawRad = yaw, .pitchRad = pitch});
}

QCoro::Task<> HomeMapPinSettings::setCameraHeight(double heightM, std::optional<double> surfaceHeightM) {
  map::setCameraHeight(heightM, surfaceHeightM);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::setCameraGroundElevation(double elevationM) {
  map::setCameraGroundElevation(elevationM);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::setCameraPortrait(bool portrait, bool applyToViewfinder) {
  // Set before the viewfinder is told, so the rotation function and the listeners of the revision
  // already read the new orientation.
  cameraPortrait().setValue(portrait);
  if (applyToViewfinder) {
    if (const auto& rotate = pinSettingsViewfinderPort.get().setViewfinderRotationMode) rotate(portrait);
    // Rises even when no rotation function is installed.
    viewfinderRotationRevision_.setValue(viewfinderRotationRevision_.value() + 1);
  }
  map::setCameraPortrait(portrait);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::saveSceneHeight(std::optional<double> heightM) {
  map::saveSceneHeight(heightM);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::storeSceneGroundElevation(std::optional<double> elevationM) {
  map::storeSceneGroundElevation(elevationM);
  co_return;
}

QCoro::Task<> HomeMapPinSettings::setSceneGroundElevation(std::optional<double> elevationM) {
  map::setSceneGroundElevation(elevationM);
  co_return;
}

// The explicit flag is cleared before the value is stored, so code reacting to the new elevation
// reads it as automatic.
QCoro::Task<> HomeMapPinSettings::setSceneGroundElevationAuto(std::optional<double> elevationM) {
  camera().sceneGroundElevationExplicit = false;
  map::storeSceneGroundElevation(elevationM);
  co_return;
}

// The generation is raised first, so a lookup still running for the old state cannot write its
// answer afterwards. Without a scene pin only the shown match is cleared, as there is no place
// whose overrides could be deleted.
QCoro::Task<> HomeMapPinSettings::forgetSceneSavedElevation() {
  bumpSceneElevationGeneration();
  sceneSavedElevation().setValue(std::nullopt);
  const std::optional<common::GeoPoint> scene = scenePinLocation().value();
  if (!scene) co_return;
  co_await deleteCameraElevationOverridesAt(*scene);
}

// Applies the elevation at once, then stores it locally, then pushes it to the user data. Each
// later stage needs the one before, and stopping early leaves the applied elevation in place.
QCoro::Task<> HomeMapPinSettings::saveSceneElevationHere(std::optional<double> sceneHeightM, double elevationM,
                                                         double radiusM) {
  bumpSceneElevationGeneration();
  map::setSceneGroundElevation(elevationM);
  // A copy of the location, so the record keeps the place where saving began even if the pin moves
  // during the awaits.
  const std::optional<common::GeoPoint> scene = scenePinLocation().value();
  if (!scene) {
    sceneSavedElevation().setValue(std::nullopt);
    co_return;
  }
  // The distance is 0 because the saved spot is the pin itself. Set before the store is opened, so
  // the match shows without waiting for it.
  sceneSavedElevation().setValue(
      CameraElevationMatch{.elevation = elevationM, .radius = radiusM, .distance = 0, .height = sceneHeightM});
  const std::shared_ptr<user_data::CameraElevationStore> store = co_await user_data::openCameraElevationStore();
  if (!store) co_return;
  const std::optional<std::string> sid =
      user_data::upsertCameraElevation(*store, *scene, elevationM, radiusM, sceneHeightM, std::nullopt);
  // The sid from the local store identifies the pushed record, so without one there is nothing to
  // push.
  if (!sid) co_return;
  // Named, not a temporary in the co_await: GCC 12 destroys such a
  // temporary twice.
  user_data::CameraElevationRecord record{.sid = *sid,
                                          .lat = scene->latitude,
                                          .lng = scene->longitude,
                                          .elevation = elevationM,
                                          .radius = radiusM,
                                          .height = sceneHeightM};
  // The local entry already exists at this point, so a failed push is logged and the caller still
  // sees the save complete.
  try {
    co_await user_data::pushCameraElevationToUserData(std::move(record));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] the scene spot was not written to the user data: ") +
                      error.what());
  }
}

// The caller passes the generation and pin location that held when its work began; both are
// compared again after the lookup.
QCoro::Task<> HomeMapPinSettings::applySceneTargetElevation(int generation, common::GeoPoint point,
                                                            SceneTargetElevation target) {
  // A given ground elevation wins over an offset and needs no lookup.
  if (target.groundElevationM) {
    co_await setSceneGroundElevationAuto(*target.groundElevationM);
    co_return;
  }
  // A missing offset and an offset of 0 both leave the scene ground as it is.
  const double offset = target.groundOffsetM.value_or(0);
  if (offset == 0) co_return;
  const std::optional<double> looked = co_await geodata::lookupElevation(target.point);
  // The pin may have moved, or another elevation been saved, during the lookup, and a late answer
  // must not overwrite that. The lookup uses the target's point, but the pin is compared with the
  // point passed in.
  if (!looked || generation != sceneElevationGeneration() || scenePinLocation().value() != point) co_return;
  // Ground at 412 m with an offset of 3 gives 415.
  co_await setSceneGroundElevationAuto(*looked + offset);
}

// Returns none when the ground lookup fails, so callers must not take the result for granted.
QCoro::Task<std::optional<double>> HomeMapPinSettings::rooftopBaseElevation(common::CameraMarkerCandidate candidate) {
  if (candidate.heightIsElevation) co_return std::as_const(candidate.height);
  const std::optional<double> looked = co_await geodata::lookupElevation(candidate.point);
  if (!looked) co_return std::nullopt;
  // Here the height counts from the ground: 120 m of ground and a height of 15 give 135.
  co_return *looked + candidate.height;
}

// The two answers are independent: the camera can stand on the roof with the model kept, or the
// model can be left out with the camera's ground unchanged.
QCoro::Task<> HomeMapPinSettings::applyRooftopAnswer(std::string buildingMarkerId, double baseElevationM,
                                                     double roofHeightM, bool standOnRoof, bool leaveModelOut) {
  if (standOnRoof) co_await setCameraGroundElevation(baseElevationM + roofHeightM);
  if (leaveModelOut) {
    // Works on a copy and sets it as a whole, so the change goes through the notifier. An id
    // already in the set is not added twice.
    std::set<std::string> ids = cameraHostModelIds_.value();
    ids.insert(std::move(buildingMarkerId));
    setCameraHostModelIds(std::move(ids));
  }
}

void HomeMapPinSettings::setCameraHostModelIds(std::set<std::string> ids) { cameraHostModelIds_.setValue(std::move(ids)); }

}  // namespace orvane::map
