#include "camera/connections/saved_camera.h"

namespace orvane::camera {

bool compareSavedCameras(const SavedCamera& a, const SavedCamera& b) {
  if (a.lastConnected && b.lastConnected) {
    return a.lastConnected->microsecondsSinceEpoch() > b.lastConnected->microsecondsSinceEpoch();
  }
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
      break;
  }
  if (!camera.host || camera.host->empty()) return "Wi-Fi";
  if (*camera.host == "192.168.122.1") return "Wi-Fi Direct · " + *camera.host;
  return "Wi-Fi AP · " + *camera.host;
}

}  // namespace orvane::camera
