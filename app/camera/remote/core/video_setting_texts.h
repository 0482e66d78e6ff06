#pragma once

#include <cstdint>
#include <string>

#include "camera/core/camera_video_setting.h"

namespace orvane::camera {

// The text of a movie setting's value:
// - frame size, packed: width in bits 48-63, height 32-47, frame rate 16-31;
//   the height as "8K", "4K", "1080", "720" or its number, then " " + rate +
//   "p" when the rate is not 0 ("4K 30p"); the whole value in decimal when
//   the width or height is 0;
// - file type: the codec in bits 16-23 (H.264, H.265, N-RAW, ProRes 422 HQ,
//   ProRes RAW HQ, else "0x" + hex), then " " + depth + "-bit" when bits
//   8-15 are not 0 ("H.265 10-bit");
// - microphone: Off, Auto, Manual, else the number;
// - servo AF: `offText` for 0, else `onText`;
// - ISO and its auto limit: the number.
std::string videoSettingText(CameraVideoSetting setting, std::int64_t value, const std::string& offText,
                             const std::string& onText);

}  // namespace orvane::camera
