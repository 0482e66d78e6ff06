/*
 * Remembers and deletes ground elevations for camera spots. A spot can exist in three places,
 * handled in this order: the state applied to the pin, the local store and the user data. A failed
 * write or delete in the user data is logged and the earlier steps stand, so local work does not
 * depend on the sync. The elevation notifiers themselves come from the camera height state.
 */
#include "map/pins/camera_spots.h"

#include <exception>
#include <string>
#include <vector>

#include "common/terrain/camera_pin_ground_state.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/account/account_service.h"
#include "user_data/camera_elevation/camera_elevation_store.h"
#include "user_data/camera_elevation/camera_elevation_sync.h"
#include "user_data/home_map_camera/stored_home_map_camera.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {

platform::ValueNotifier<std::optional<common::ElevationReading>>& chosenElevationReading() {
  static platform::ValueNotifier<std::optional<common::ElevationReading>> reading{std::nullopt};
  return reading;
}

void setFlattenCameraBelowGround(bool flatten) {
  map::homeMapCameraState().flattenBelowGround.setValue(flatten);
  platform::Preferences::instance().setBool(user_data::kPrefCameraFlattenBelowGround, flatten);
}

QCoro::Task<> resetCameraElevationOverride() {
  // Done before the pin check, so the applied spot is forgotten even without a pin. The ground
  // override is not touched here.
  if (appliedCameraElevation().value()) appliedCameraElevation().setValue(std::nullopt);
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  if (!camera) co_return;
  co_await deleteCameraElevationOverridesAt(*camera);
}

QCoro::Task<> deleteCameraElevationOverridesAt(common::GeoPoint point) {
  const std::shared_ptr<user_data::CameraElevationStore> store = co_await user_data::openCameraElevationStore();
  if (!store) co_return;
  // Pruning changes the store and returns the ids it removed, which drive the two clean-up steps
  // below.
  std::vector<std::string> sids = user_data::pruneCameraElevationsAt(*store, point);
  if (sids.empty()) co_return;
  // This has to come before the ids are moved into the delete call.
  for (const auto& sid : sids) store->appliedPayloads.erase(sid);
  try {
    co_await user_data::userDataSyncService().deleteUserDataItems(user_data::OrvaneUserDataKind::cameraElevation,
                                                                  std::move(sids));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] the deleted spots stay in the user data: ") + error.what());
  }
}

QCoro::Task<> saveCameraElevationHere(double elevationM, double cameraHeightM, double radiusM) {
  // A remembered spot is not the user's own ground: the automatic lookups
  // stay off because the spot is applied, and a plan does not carry it as an
  // explicit value.
  bumpCameraElevationGenerations();
  common::CameraPinGroundState::instance().explicitGroundElevationSet = false;
  // Set directly, because setCameraGroundElevation would mark the value as the user's own and
  // clear the applied spot.
  cameraGroundElevationOverride().setValue(elevationM);
  // A copy of the position: if the pin moves during the waits below, the spot is still saved where
  // the pin stood at the call.
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  if (!camera) {
    // The ground set above stays in force, but an older spot must not look like its source.
    if (appliedCameraElevation().value()) appliedCameraElevation().setValue(std::nullopt);
    co_return;
  }
  const std::optional<double> surfaceHeight = cameraSurfaceHeight().value();
  // Published before the store is opened, so the spot applies at once and also when no store is
  // available. The distance is 0 because the spot is centred on the pin.
  appliedCameraElevation().setValue(CameraElevationMatch{
      .elevation = elevationM, .radius = radiusM, .distance = 0, .height = cameraHeightM, .surfaceHeight = surfaceHeight});
  const std::shared_ptr<user_data::CameraElevationStore> store = co_await user_data::openCameraElevationStore();
  if (!store) co_return;
  const std::optional<std::string> sid =
      user_data::upsertCameraElevation(*store, *camera, elevationM, radiusM, cameraHeightM, surfaceHeight);
  // The user-data item is keyed by the store's id, so without one nothing is pushed.
  if (!sid) co_return;
  try {
    co_await user_data::pushCameraElevationToUserData({.sid = *sid,
                                                       .lat = camera->latitude,
                                                       .lng = camera->longitude,
                                                       .elevation = elevationM,
                                                       .radius = radiusM,
                                                       .height = cameraHeightM,
                                                       .surfaceHeight = surfaceHeight});
  } catch (const std::exception& error) {
    platform::logLine(std::string("[camera elevations] the spot was not written to the user data: ") + error.what());
  }
}

}  // namespace orvane::map
