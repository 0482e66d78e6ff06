#pragma once

#include <string>

namespace orvane::camera {

// How the application reaches a camera body.
enum class CameraLink { usb, wifi, ble };

// Where the connection manager stands with its active camera.
enum class CameraLinkState { disconnected, connecting, connected };

// The member names as reports write them: usb, wifi, ble.
std::string cameraLinkMemberName(CameraLink link);
// disconnected, connecting, connected.
std::string cameraLinkStateMemberName(CameraLinkState state);

}  // namespace orvane::camera
