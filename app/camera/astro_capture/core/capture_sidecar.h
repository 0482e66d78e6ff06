#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::camera {

// What a capture hands the astro camera for its next recording: the folder
// the recording goes to, the key its scan result is stored under, the
// metadata document written beside it and, for an aircraft, its track.
struct CaptureSidecar {
  std::string folderName;
  std::string sidecarKey;
  nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
  std::optional<std::string> trackText;
};

// The file names written beside a recording.
inline constexpr const char* kCaptureInfoFileName = "capture-info.json";
inline constexpr const char* kFlightTrackFileName = "flight-track.kml";

// The text of "capture-info.json": the metadata with "recordingFile" (the
// recording path after its last "/") added last, indented by two spaces.
std::string captureInfoText(const nlohmann::ordered_json& metadata, const std::string& recordingPath);

}  // namespace orvane::camera
