#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/astro_capture/core/capture_sidecar.h"

namespace orvane::camera {

// Whether the source is an astronomy camera driven by this computer (its
// identifier begins "native-astro:"), and whether it is the SharpCap bridge.
bool isNativeAstroCamera(const AstroCaptureSource& source);
bool isSharpCapSource(const AstroCaptureSource& source);

// Stores the sidecar on the source as the pending sidecar of its next
// recording (replacing an earlier one); never fails.
void attachCaptureSidecars(const std::shared_ptr<AstroCaptureSource>& source, std::string folderName,
                           std::string sidecarKey, nlohmann::ordered_json metadata,
                           std::optional<std::string> trackText);

// The source's pending sidecar, none when it has none.
std::optional<CaptureSidecar> pendingCaptureSidecar(const AstroCaptureSource& source);
// The pending sidecar, which the recording takes when it starts (and clears).
std::optional<CaptureSidecar> takePendingCaptureSidecar(const AstroCaptureSource& source);

// Writes "capture-info.json" (and "flight-track.kml" when the sidecar has a
// track) into `folder` for the recording at `recordingPath`, each through a
// temporary file renamed into place. A failure is logged as
// "astrocam: sidecar not written: " and the error; the recording goes on.
void writeCaptureSidecarFiles(const CaptureSidecar& sidecar, const std::string& folder,
                              const std::string& recordingPath);

}  // namespace orvane::camera
