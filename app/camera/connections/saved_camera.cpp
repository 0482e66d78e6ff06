/*
 * Compares, sorts and labels saved camera records, and decides which of them have a password to
 * store and under which key.
 */
#include "camera/connections/saved_camera.h"

#include <algorithm>
#include <cctype>

namespace orvane::camera {
namespace {

bool isBlank(const std::string& text) {
  // Empty text counts as blank too. The unsigned char parameter keeps isspace defined for bytes
  // above 127.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

bool isSameSavedCamera(const SavedCamera& a, const SavedCamera& b) {
  if (a.link != b.link) return false;
  switch (a.link) {
    case CameraLink::wifi:
      return a.host == b.host;
    case CameraLink::usb:
      if (!a.iosDeviceId && !b.iosDeviceId) return a.vendorId == b.vendorId && a.productId == b.productId;
      // A record with a host id never matches one without, even when vendor and product ids agree.
      return a.iosDeviceId == b.iosDeviceId;
    case CameraLink::ble:
      if (a.brand == CameraBrand::nikon && b.brand == CameraBrand::nikon && !a.model.empty() && !b.model.empty()) {
        return a.model == b.model;
      }
      return a.bleRemoteId == b.bleRemoteId;
  }
  return false;
}

bool needsSecret(const SavedCamera& camera) {
  return camera.link == CameraLink::wifi && camera.brand == CameraBrand::sony && camera.accessAuthUsername &&
         !isBlank(*camera.accessAuthUsername);
}

std::string secretKeyFor(const std::string& id) { return "ridizu_sony_access_auth_password:" + id; }

bool compareSavedCameras(const SavedCamera& a, const SavedCamera& b) {
  if (a.lastConnected && b.lastConnected) {
    // Strictly greater, so equal times give false both ways, as a sort's ordering requires.
    return a.lastConnected->microsecondsSinceEpoch() > b.lastConnected->microsecondsSinceEpoch();
  }
  // Exactly one of the two has a date here, and that one goes first.
  if (a.lastConnected || b.lastConnected) return a.lastConnected.has_value();
  return a.model < b.model;
}

std::string savedCameraLinkLabel(const SavedCamera& camera) {
  switch (camera.link) {
    case CameraLink::ble:
      return "Bluetooth";
    case CameraLink::usb:
      return "USB";
    case CameraLink::wifi:
      // The Wi-Fi label depends on the host, so it is built below: host "cam" gives "Wi-Fi AP ·
      // cam".
      break;
  }
  if (!camera.host || camera.host->empty()) return "Wi-Fi";
  if (*camera.host == "192.168.122.1") return "Wi-Fi Direct · " + *camera.host;
  return "Wi-Fi AP · " + *camera.host;
}

}  // namespace orvane::camera
