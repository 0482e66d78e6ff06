#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/camera_sensor.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

using CameraShortcutList = std::shared_ptr<const std::vector<common::CameraSensor>>;

// The user's recently chosen camera bodies ("My Camera"), most recent first, kept
// under "my_camera_shortcuts_v1" as one JSON text per body. One store per process.
//
// The preference store answers at once, so the load and the writes are
// synchronous here: an operation that needs the list loads it first when no load
// has run yet in this process.
class CameraShortcutStore {
 public:
  static constexpr const char* kPreferenceKey = "my_camera_shortcuts_v1";
  static constexpr std::size_t kMaxShortcuts = 12;

  static CameraShortcutStore& instance();

  // The current list; every load, add and remove publishes a new list object,
  // so every listener hears each of them. Empty until loaded.
  platform::ValueNotifier<CameraShortcutList>& cameraShortcuts() { return shortcuts_; }
  const std::vector<common::CameraSensor>& list() const { return *shortcuts_.value(); }

  // Loads the stored list once per process; later calls return at once.
  void ensureCameraShortcutsLoaded();
  // Reads the stored list and publishes it (damaged and repeated entries
  // skipped, the first of two same cameras kept, no cap). A value of another
  // kind under the key publishes nothing. Marks the store loaded either way.
  void loadCameraShortcuts();

  // Makes `camera` the first entry, drops other entries of the same camera, and
  // keeps at most 12; publishes, then saves. Nothing happens when it is first already.
  void addCameraShortcut(const common::CameraSensor& camera);
  // Drops every entry of the same camera; publishes, then saves.
  void removeCameraShortcut(const common::CameraSensor& camera);
  // Whether some entry of the current list is the same camera; does not load.
  bool containsCameraShortcut(const common::CameraSensor& camera) const;
  // Writes the current list under the key, replacing the stored value.
  void saveCameraShortcuts();

  // Back to the empty, not loaded store, for tests that run in one process.
  void resetForTesting();

 private:
  CameraShortcutStore();
  void publish(std::vector<common::CameraSensor> entries);

  platform::ValueNotifier<CameraShortcutList> shortcuts_;
  bool loaded_ = false;
};

// One stored text to a camera: a JSON object with a string "name" and numbers
// "width" and "height"; "maker" counts only as a string and "megapixels" only as
// a number. None for anything else.
std::optional<common::CameraSensor> parseCameraShortcut(std::string_view text);

// A camera to its stored text: "name", "maker", "width", "height", "megapixels"
// in that order, absent values as null, numbers in their shortest exact form.
std::string encodeCameraShortcut(const common::CameraSensor& camera);

}  // namespace orvane::planning
