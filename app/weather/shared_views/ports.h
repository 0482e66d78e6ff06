#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/state/core/port_registry.h"

namespace orvane::weather {

// The camera that a camera-remote view offers to focus assistance, with its parameters.
struct FocusCameraOffer {
  std::string cameraId;
  std::string parameters;  // the view's capture parameters as JSON text
};

// One camera of an astronomy-camera probe.
struct AstroCameraEntry {
  std::string name;
  int maxWidth = 0;
  int maxHeight = 0;
};

// The astronomy-camera channel's probe result: its cameras in the channel's
// order and whether the camera permission is granted.
struct AstroCameraProbe {
  std::vector<AstroCameraEntry> cameras;
  bool permissionGranted = false;
};

// The native capture source of the astronomy-camera capture as these views see it.
struct NativeCaptureSourceState {
  bool closed = false;
  bool recording = false;
};

// What the camera views use of the focus-assist binding and of the
// astronomy-camera capture. Empty members answer "not available": no offer is
// withdrawn, a probe finds no camera, the permission is refused, nothing is closed.
struct CameraViewsCameraPort {
  // Stores the offered camera in the focus-assist binding; none withdraws the offer.
  std::function<void(const std::optional<FocusCameraOffer>& offer)> setFocusCameraSource{};
  // Asks the astronomy-camera channel for its cameras; throws on failure.
  std::function<QCoro::Task<AstroCameraProbe>()> probeAstroCameras{};
  // Asks for the camera permission; false when the channel is missing.
  std::function<QCoro::Task<bool>()> requestAstroCameraPermission{};
  // Closes the astronomy camera (streams, channel, open and recording state).
  std::function<QCoro::Task<void>()> closeAstroCamera{};
  // The provider's current native capture source, none when absent.
  std::function<std::optional<NativeCaptureSourceState>()> nativeCaptureSource{};
  // Closes the open capture sessions of the native capture source, once.
  std::function<QCoro::Task<void>()> closeCaptureSessions{};
  // Opens the camera of the last probe for capture.
  std::function<void(const AstroCameraEntry& camera)> openAstroCamera{};
  // The names of the supported astronomy cameras.
  std::function<std::vector<std::string>()> supportedAstroCameras{};
};
inline common::Port<CameraViewsCameraPort> cameraViewsCameraPort{"weather/shared_views/CameraViewsCamera",
                                                                 common::PortNeed::optional};

}  // namespace orvane::weather
