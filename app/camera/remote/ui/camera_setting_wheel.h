#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// One camera setting of the dock's panels, by its raw codes.
struct CameraSettingWheelFields {
  std::string label;
  // The view's object name ("ridizu_wheel_focus_mode", "ridizu_video_iso").
  std::string key;
  std::vector<std::int64_t> choices;
  std::optional<std::int64_t> current;
  bool writable = false;
  std::function<std::string(std::int64_t)> textOf;
  // A value the user chose on the wheel.
  std::function<void(std::int64_t)> onChosen;
};

// The setting as a wheel of its choices when the body can write it, offers
// at least two and the current value is one of them; else read-only, with
// the current value's text ("—" without one) and every choice's text.
QWidget* buildCameraSettingWheel(const CameraSettingWheelFields& fields, QWidget* parent);

}  // namespace orvane::camera
