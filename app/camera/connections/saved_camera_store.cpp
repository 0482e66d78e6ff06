#include "camera/connections/saved_camera_store.h"

#include <algorithm>
#include <exception>

#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera_codec.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"

namespace orvane::camera {
namespace {

bool unavailable = false;

bool markedUnavailable(const platform::SecureKeyStoreError& error) {
  if (error.kind() != platform::SecureKeyStoreError::Kind::unavailable) return false;
  unavailable = true;
  return true;
}

bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

bool hasPassword(const SavedCamera& camera) { return !isEmpty(camera.accessAuthPassword); }

}  // namespace

platform::ValueNotifier<std::vector<SavedCamera>>& savedCameras() {
  return CameraConnectionManager::instance().savedCamerasNotifier();
}

bool secureStoreUnavailable() { return unavailable; }
void resetSecureStoreUnavailableForTesting() { unavailable = false; }

QCoro::Task<std::optional<std::string>> readCameraSecret(std::string key) {
  if (!unavailable) {
    try {
      co_return co_await platform::secureKeyStore().read(key);
    } catch (const platform::SecureKeyStoreError& error) {
      if (!markedUnavailable(error)) throw;
    }
  }
  co_return platform::Preferences::instance().getString(kSecretFallbackPrefix + key);
}

QCoro::Task<> writeCameraSecret(std::string key, std::string password) {
  if (unavailable) co_return;
  try {
    co_await platform::secureKeyStore().write(std::move(key), std::move(password));
  } catch (const platform::SecureKeyStoreError& error) {
    if (!markedUnavailable(error)) throw;
  }
}

QCoro::Task<> deleteCameraSecret(std::string key) {
  if (!unavailable) {
    try {
      co_await platform::secureKeyStore().remove(key);
    } catch (const platform::SecureKeyStoreError& error) {
      if (!markedUnavailable(error)) throw;
    }
  }
  platform::Preferences::instance().remove(kSecretFallbackPrefix + key);
}

QCoro::Task<SavedCamera> withStoredPassword(SavedCamera camera) {
  if (!needsSecret(camera)) co_return camera;
  if (hasPassword(camera)) {
    co_await writeCameraSecret(secretKeyFor(camera.id), *camera.accessAuthPassword);
    co_return camera;
  }
  std::optional<std::string> password = co_await readCameraSecret(secretKeyFor(camera.id));
  if (password && !password->empty()) camera.accessAuthPassword = std::move(*password);
  co_return camera;
}

QCoro::Task<> saveSavedCameras(std::vector<SavedCamera> cameras) {
  std::stable_sort(cameras.begin(), cameras.end(), compareSavedCameras);
  savedCameras().setValue(cameras);
  for (const SavedCamera& camera : cameras) {
    if (!needsSecret(camera)) continue;
    if (hasPassword(camera)) {
      co_await writeCameraSecret(secretKeyFor(camera.id), *camera.accessAuthPassword);
    } else {
      co_await deleteCameraSecret(secretKeyFor(camera.id));
    }
  }
  platform::Preferences::instance().setString(kSavedCamerasPreference, savedCameraListText(cameras));
}

QCoro::Task<> loadSavedCameras() {
  const std::optional<std::string> text = platform::Preferences::instance().getString(kSavedCamerasPreference);
  const std::vector<SavedCamera> stored = readSavedCameraList(text);
  // Every lookup starts before the first is awaited, so they run interleaved.
  std::vector<QCoro::Task<SavedCamera>> lookups;
  lookups.reserve(stored.size());
  for (const SavedCamera& camera : stored) lookups.push_back(withStoredPassword(camera));
  std::vector<SavedCamera> resolved;
  resolved.reserve(stored.size());
  std::exception_ptr failure;
  for (QCoro::Task<SavedCamera>& lookup : lookups) {
    try {
      resolved.push_back(co_await lookup);
    } catch (...) {
      // The others are still awaited, so that none outlives this load.
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
  savedCameras().setValue(resolved);
  if (hasPlainPasswords(text)) co_await saveSavedCameras(std::move(resolved));
}

QCoro::Task<> removeSavedCamera(std::string id) {
  co_await deleteCameraSecret(secretKeyFor(id));
  std::vector<SavedCamera> list = savedCameras().value();
  std::erase_if(list, [&](const SavedCamera& saved) { return saved.id == id; });
  co_await saveSavedCameras(std::move(list));
}

QCoro::Task<SavedCamera> rememberDiscoveredCamera(SavedCamera camera) {
  const std::vector<SavedCamera> current = savedCameras().value();
  const auto found = std::find_if(current.begin(), current.end(),
                                  [&](const SavedCamera& saved) { return isSameSavedCamera(saved, camera); });
  if (found != current.end()) {
    camera.id = found->id;
    if (isEmpty(camera.accessAuthUsername)) camera.accessAuthUsername = found->accessAuthUsername;
    if (isEmpty(camera.accessAuthPassword)) camera.accessAuthPassword = found->accessAuthPassword;
  }
  std::vector<SavedCamera> list;
  for (const SavedCamera& saved : current) {
    if (!isSameSavedCamera(saved, camera)) list.push_back(saved);
  }
  list.push_back(camera);
  co_await saveSavedCameras(std::move(list));
  co_return camera;
}

QCoro::Task<> recordSuccessfulConnection(CameraConnectionManager& manager, SavedCamera camera) {
  const base::DateTime now = base::DateTime::now();
  std::vector<SavedCamera> list = savedCameras().value();
  for (SavedCamera& saved : list) {
    if (saved.id == camera.id) saved.lastConnected = now;
  }
  co_await saveSavedCameras(list);
  manager.setActiveSavedCameraId(camera.id);

  const std::shared_ptr<CameraDriver> driver = manager.driver();
  if (!driver) co_return;
  const std::string reported = driver->cameraName();
  if (reported.empty()) co_return;
  list = savedCameras().value();
  bool renamed = false;
  for (SavedCamera& saved : list) {
    if (saved.id != camera.id || saved.model == reported) continue;
    saved.model = reported;
    renamed = true;
  }
  if (renamed) co_await saveSavedCameras(std::move(list));
}

}  // namespace orvane::camera
