#include "camera/remote/core/video_setting_texts.h"

#include <cstdio>

namespace orvane::camera {

namespace {

std::string frameSizeText(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t width = (bits >> 48) & 0xFFFF;
  const std::uint64_t height = (bits >> 32) & 0xFFFF;
  const std::uint64_t rate = (bits >> 16) & 0xFFFF;
  if (width == 0 || height == 0) return std::to_string(value);
  std::string text;
  switch (height) {
    case 4320:
      text = "8K";
      break;
    case 2160:
      text = "4K";
      break;
    default:
      text = std::to_string(height);
      break;
  }
  if (rate != 0) text += " " + std::to_string(rate) + "p";
  return text;
}

std::string fileTypeText(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t codec = (bits >> 16) & 0xFF;
  const std::uint64_t depth = (bits >> 8) & 0xFF;
  std::string text;
  switch (codec) {
    case 0:
      text = "H.264";
      break;
    case 1:
      text = "H.265";
      break;
    case 2:
      text = "N-RAW";
      break;
    case 16:
      text = "ProRes 422 HQ";
      break;
    case 17:
      text = "ProRes RAW HQ";
      break;
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(codec));
      text = hex;
    }
  }
  if (depth != 0) text += " " + std::to_string(depth) + "-bit";
  return text;
}

std::string microphoneText(std::int64_t value) {
  switch (value) {
    case 0:
      return "Off";
    case 1:
      return "Auto";
    case 2:
      return "Manual";
    default:
      return std::to_string(value);
  }
}

}  // namespace

std::string videoSettingText(CameraVideoSetting setting, std::int64_t value, const std::string& offText,
                             const std::string& onText) {
  switch (setting) {
    case CameraVideoSetting::frameSize:
      return frameSizeText(value);
    case CameraVideoSetting::fileType:
      return fileTypeText(value);
    case CameraVideoSetting::microphone:
      return microphoneText(value);
    case CameraVideoSetting::servoAf:
      return value == 0 ? offText : onText;
    case CameraVideoSetting::iso:
    case CameraVideoSetting::isoAutoLimit:
      break;
  }
  return std::to_string(value);
}

}  // namespace orvane::camera
