#pragma once

#include <optional>
#include <string>

#include "camera/connections/saved_camera.h"

namespace orvane::camera {

// A camera a search found, with the address its link reaches it by.
struct FoundCamera {
  std::string name;
  CameraBrand brand = CameraBrand::sony;
  CameraLink link = CameraLink::wifi;
  std::optional<std::string> host;         // Wi-Fi
  std::optional<std::string> iosDeviceId;  // USB: the host's device id
  std::optional<int> vendorId;             // USB ids
  std::optional<int> productId;
  std::optional<std::string> bleRemoteId;  // Bluetooth
  std::optional<std::string> accessAuthUsername;  // Sony Wi-Fi access authentication
  std::optional<std::string> accessAuthPassword;

  bool operator==(const FoundCamera&) const = default;
};

// The id of the saved camera made from `camera`: the link's member name,
// ":" and its address: the host, else the USB device id, else the
// Bluetooth remote id, else the USB vendor id, "-" and the product id.
std::string savedCameraIdOf(const FoundCamera& camera);

// The saved camera made from `camera`, under savedCameraIdOf, with the
// credentials it carries.
SavedCamera savedCameraOf(const FoundCamera& camera);

}  // namespace orvane::camera
