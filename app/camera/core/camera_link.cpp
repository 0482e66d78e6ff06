#include "camera/core/camera_link.h"

namespace orvane::camera {

std::string cameraLinkMemberName(CameraLink link) {
  switch (link) {
    case CameraLink::usb:
      return "usb";
    case CameraLink::wifi:
      return "wifi";
    case CameraLink::ble:
      break;
  }
  return "ble";
}

std::string cameraLinkStateMemberName(CameraLinkState state) {
  switch (state) {
    case CameraLinkState::disconnected:
      return "disconnected";
    case CameraLinkState::connecting:
      return "connecting";
    case CameraLinkState::connected:
      break;
  }
  return "connected";
}

}  // namespace orvane::camera
