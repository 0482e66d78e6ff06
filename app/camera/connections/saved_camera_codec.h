#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "camera/connections/saved_camera.h"

namespace orvane::camera {

// A field of a stored saved camera holds another JSON type than its own
// (a number where text belongs, text where a number belongs).
class SavedCameraFieldError : public std::runtime_error {
 public:
  explicit SavedCameraFieldError(const std::string& field)
      : std::runtime_error("saved camera field \"" + field + "\" has the wrong type"), field_(field) {}
  const std::string& field() const noexcept { return field_; }

 private:
  std::string field_;
};

// The saved camera of one stored object, or none without an "id" or a
// "model", or with a "brand" or "link" that names no member. A JSON null
// counts as absent. Numbers of the USB ids are cut to whole numbers (1.9
// gives 1); one beyond an int leaves the id absent. "lastConnected" text
// that reads as no date-time leaves the date absent. Throws
// SavedCameraFieldError for a present field of the wrong type.
std::optional<SavedCamera> parseSavedCamera(const nlohmann::json& object);

// The stored list as kept in its preference: the cameras in stored order,
// skipping elements that are no object, no camera or have a field of the
// wrong type. Never fails: no text or text that is no JSON array reads as
// the empty list.
std::vector<SavedCamera> readSavedCameraList(const std::optional<std::string>& text);

// True when the stored text still holds passwords, as older versions wrote
// them ("accessAuthPassword" with its quotes).
bool hasPlainPasswords(const std::optional<std::string>& text);

// The stored text of `cameras` in their order: one object each, keys in the
// order id, model, brand, link, host, vendorId, productId, iosDeviceId,
// bleRemoteId, accessAuthUsername, lastConnected (local ISO-8601 text),
// absent ones left out. Passwords are never written.
std::string savedCameraListText(const std::vector<SavedCamera>& cameras);

}  // namespace orvane::camera
