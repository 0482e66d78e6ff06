#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "camera/connections/saved_camera.h"
#include "platform/core/value_notifier.h"

namespace orvane::camera {

class CameraConnectionManager;

// The preference that holds the saved cameras as JSON text (without
// passwords).
inline constexpr const char* kSavedCamerasPreference = "ridizu_saved_cameras";
// Where an installation without a secure store kept a password: this prefix
// and the secure key. Still read, never written.
inline constexpr const char* kSecretFallbackPrefix = "ridizu_secret_";

// The saved cameras the views show, process-wide (the application's
// connection manager's list); empty until the camera page first loads it.
platform::ValueNotifier<std::vector<SavedCamera>>& savedCameras();

// Reads the stored list, fills in each password from the secure store,
// publishes the list in stored order in savedCameras(), and when the stored
// text still carried passwords saves it again so that they move to the
// secure store. A secure-store failure other than a missing store ends it
// before the list is published and is passed to the caller.
QCoro::Task<> loadSavedCameras();

// Sorts `cameras` (compareSavedCameras), publishes them, stores or deletes
// each needed password, then writes the list without passwords.
QCoro::Task<> saveSavedCameras(std::vector<SavedCamera> cameras);

// The camera with its password from the secure store where one is stored; a
// camera that still carries one from an older list has it written there.
QCoro::Task<SavedCamera> withStoredPassword(SavedCamera camera);

// The password under `key`: from the secure store, or, where this system
// has none, from the preference fallback.
QCoro::Task<std::optional<std::string>> readCameraSecret(std::string key);
// Writes the password under `key`; where the system has no secure store it
// stays in memory only.
QCoro::Task<> writeCameraSecret(std::string key, std::string password);
// Deletes `key` from the secure store and from the preference fallback.
QCoro::Task<> deleteCameraSecret(std::string key);

// Deletes the stored password of the camera `id`, then saves the list
// without every entry of that id.
QCoro::Task<> removeSavedCamera(std::string id);

// Saves `camera`, made from a found camera, in place of the saved entry of
// the same body, keeping that entry's id and the credentials `camera` lacks;
// answers the entry as stored.
QCoro::Task<SavedCamera> rememberDiscoveredCamera(SavedCamera camera);

// After `camera` connected: stamps its entries with the time now, makes it
// the manager's connected saved camera and takes the model name the body
// reports when it differs; each change is saved.
QCoro::Task<> recordSuccessfulConnection(CameraConnectionManager& manager, SavedCamera camera);

// True once the secure store answered that this system has none; then it is
// not asked again for the rest of the run.
bool secureStoreUnavailable();
void resetSecureStoreUnavailableForTesting();

}  // namespace orvane::camera
