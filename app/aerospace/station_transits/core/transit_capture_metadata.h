#pragma once

#include <nlohmann/json.hpp>

#include "aerospace/station_transits/core/transit_capture_target.h"

namespace orvane::aerospace {

// The "format" member of every station transit capture metadata document.
inline constexpr const char* kCaptureMetadataFormat = "Orvane Zuzur satellite transit capture metadata v1";

// The metadata document handed to an astronomy camera with a recording of the
// transit; members in the fixed order that readers of the file rely on:
// format, transitObject ("satellite"), satellite, target, predictedTransitUtc
// (ISO 8601 UTC with milliseconds and "Z"), captureFolder, focalMm,
// objectAngularSizeArcSec, trackingMount.
nlohmann::ordered_json transitCaptureMetadata(const TransitCaptureTarget& target,
                                              const TransitCaptureSettings& settings);

// The key a recording of the target and its scan result are stored under:
// "satellite:" and the target's capture key.
std::string transitCaptureSidecarKey(const TransitCaptureTarget& target);

}  // namespace orvane::aerospace
