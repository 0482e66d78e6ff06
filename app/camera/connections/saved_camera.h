#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "camera/core/camera_brand.h"
#include "camera/core/camera_link.h"

namespace orvane::camera {

// A camera the user added, reconnected by make and link without searching
// again. An immutable value: a change makes a new record.
struct SavedCamera {
  std::string id;
  std::string model;
  CameraBrand brand = CameraBrand::sony;
  CameraLink link = CameraLink::wifi;
  std::optional<std::string> host;  // IPv4 address of a Wi-Fi camera
  std::optional<int> vendorId;      // USB ids
  std::optional<int> productId;
  std::optional<std::string> iosDeviceId;  // the host's id of a USB camera
  std::optional<std::string> bleRemoteId;
  std::optional<std::string> accessAuthUsername;  // Sony Wi-Fi access authentication
  std::optional<std::string> accessAuthPassword;  // held in memory only
  std::optional<base::DateTime> lastConnected;

  bool operator==(const SavedCamera&) const = default;
};

// True when `a` and `b` stand for the same body: equal links and, over
// Wi-Fi, equal hosts; over USB equal host device ids, or, when neither has
// one, equal vendor and product ids; over Bluetooth equal models when both
// are Nikon bodies with a model (their remote ids change), else equal remote
// ids.
bool isSameSavedCamera(const SavedCamera& a, const SavedCamera& b);

// True when the camera's access-authentication password belongs in the
// secure key store: a Sony body over Wi-Fi with a user name that is not
// blank.
bool needsSecret(const SavedCamera& camera);

// The secure-store key of the password of the saved camera `id`.
std::string secretKeyFor(const std::string& id);

// The list order: cameras connected before first, the most recent first;
// then the others by model text (code-unit order). True when `a` goes first.
bool compareSavedCameras(const SavedCamera& a, const SavedCamera& b);

// "Bluetooth", "USB"; for Wi-Fi "Wi-Fi" without a host, "Wi-Fi Direct · "
// and the host for the camera's own network (192.168.122.1), else
// "Wi-Fi AP · " and the host.
std::string savedCameraLinkLabel(const SavedCamera& camera);

}  // namespace orvane::camera
