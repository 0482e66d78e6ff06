#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::camera {

// A movie setting a body may report, in the order the video panel knows them.
enum class CameraVideoSetting { frameSize, fileType, iso, isoAutoLimit, microphone, servoAf };

// The member name: frameSize, fileType, iso, isoAutoLimit, microphone, servoAf.
std::string cameraVideoSettingMemberName(CameraVideoSetting setting);

// One movie setting as the body reports it, in the encoding of the video
// panel (frame size and file type packed; see the panel's texts).
struct CameraVideoSettingEntry {
  CameraVideoSetting setting = CameraVideoSetting::frameSize;
  std::int64_t current = 0;
  std::vector<std::int64_t> choices;
  bool writable = false;

  bool operator==(const CameraVideoSettingEntry&) const = default;
};

}  // namespace orvane::camera
