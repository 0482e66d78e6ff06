#pragma once

#include <optional>
#include <string>

#include "camera/sharpcap/core/sharpcap_status.h"

namespace orvane::camera {

// The member name of a link state: disconnected, connecting, connected.
std::string sharpCapLinkStateName(SharpCapBridgeLinkState state);

// "not reported" without a control; else "value " + value + ", range " +
// minimum + ".." + maximum + ", automatic " + flag + ", autoAvailable " + flag.
std::string bridgeControlText(const std::optional<SharpCapControl>& control);

// "not reported (older bridge)" without a reading; "no pixel size on any known
// property; candidates: " + names (or "none") when none was found; else
// "pixel " + size + "um from " + source + "  binning " + binning (1 when unknown).
std::string bridgePixelSizeText(const std::optional<SharpCapPixelSizeReading>& reading);

// The "resolution", "binning" and "colourSpace" controls described and joined
// by "; ", then "; controls on this camera: " and the control names.
std::string bridgeCaptureSettingsText(const SharpCapCaptureSettings& settings);

// The bridge script's version and how it compares with the shipped one.
std::string bridgeScriptText(const SharpCapStatus& status);

// The detection lines: "detect: not reported (older bridge)" without a
// readout; else the "detect: ", "detectLast: " and, with an error, "detectError: " lines.
void writeDetectSection(std::string& out, const std::optional<SharpCapDetectReadout>& detect);

}  // namespace orvane::camera
