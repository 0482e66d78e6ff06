#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/camera_elevation/camera_elevation_store.h"

namespace orvane::user_data {

class UserDataStore;

// Keeps the camera elevation store in step with the user's data: items of
// kind cameraElevation are applied to the rows (the user data wins whenever
// a value differs), and rows the user data does not hold as live items are
// pushed to it. Runs on the UI loop; one sync run per store at a time.

// What a sync reaches: the signed-in user's id (none when signed out), the
// user-data database, and how an item of kind cameraElevation is saved.
struct CameraElevationSyncServices {
  std::function<std::optional<std::string>()> signedInUserId{};
  std::function<QCoro::Task<UserDataStore*>()> userDataStore{};
  std::function<QCoro::Task<>(std::string payload, std::string sid)> saveItem{};
};

// The account, the user-data store and the sync service of the application.
CameraElevationSyncServices applicationCameraElevationSyncServices();

// Completes when the store is in step with the user data: at once while
// signed out or clean; after a user switch (which forgets the applied
// payloads) or while dirty it starts a run, or joins the one in flight.
QCoro::Task<> ensureCameraElevationsReconciled(std::shared_ptr<CameraElevationStore> store,
                                           CameraElevationSyncServices services);
QCoro::Task<> ensureCameraElevationsReconciled(std::shared_ptr<CameraElevationStore> store);

// Applies every live item of kind cameraElevation (paged by sid, 1000 at a
// time) and gives the rows whose sid is not among the live items, in table
// order. Throws on a database error or a value of the wrong type.
std::vector<CameraElevationRecord> pullCameraElevationsFromUserData(CameraElevationStore& store,
                                                                    UserDataStore& userData);

// Applies one item's payload to its row: skipped when the payload equals the
// one last applied or pushed for the sid, when it is not a JSON object, or
// when "lat", "lng", "elevation" or "radius" is missing; the row is updated
// only where a value differs, and inserted when there is none. Throws
// std::runtime_error naming the sid for a value of the wrong type.
void applySyncedCameraElevation(CameraElevationStore& store, const std::string& sid, const std::string& payload);

// Only while signed in: writes the row's payload (updatedAt 0 meaning now)
// as the item of kind cameraElevation with the row's sid, remembering it as
// applied in `store` when given.
QCoro::Task<> pushCameraElevationToUserData(std::shared_ptr<CameraElevationStore> store, CameraElevationRecord record,
                                            CameraElevationSyncServices services);
QCoro::Task<> pushCameraElevationToUserData(CameraElevationRecord record);

// One sync run: clears dirty, pulls, and pushes every row the pull returned;
// any error sets dirty again and is rethrown.
QCoro::Task<> reconcileCameraElevations(std::shared_ptr<CameraElevationStore> store,
                                     CameraElevationSyncServices services);

}  // namespace orvane::user_data
