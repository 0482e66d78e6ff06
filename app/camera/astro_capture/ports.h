#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::camera {

// What the astro camera capture needs of the application's screens. While
// the member is empty, a storage problem is only logged by the capture.
struct AstroCaptureHooks {
  // Tells the user that the recording folder cannot be written: with the
  // fallback folder the recording uses instead, when there is one.
  std::function<void(const std::optional<std::string>& folder, const std::optional<std::string>& fallbackFolder)>
      showRecordingStorageNotice{};
};
inline common::Port<AstroCaptureHooks> astroCaptureHooksPort{"camera/astro_capture/AstroCaptureHooks",
                                                             common::PortNeed::optional};

}  // namespace orvane::camera
