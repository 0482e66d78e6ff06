#include "user_data/home_menu/share_values.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "user_data/home_map_camera/ports.h"

namespace orvane::user_data {

ShareTargets shareTargetsAvailable() {
  const HomeMapCameraValues camera = homeMapCameraValues();
  return ShareTargets{.cameraPinSet = camera.cameraPin.has_value(), .scenePinSet = camera.scenePin.has_value()};
}

double angleOfViewDeg() {
  const std::optional<common::CameraSensor>& selected = common::selectedCameraNotifier().value();
  const double widthMm = selected ? selected->widthMm : 36.0;
  const double heightMm = selected ? selected->heightMm : 24.0;
  const HomeMapCameraValues camera = homeMapCameraValues();
  const double across = camera.cameraPortrait ? heightMm : widthMm;
  return 2.0 * std::atan2(across, 2.0 * camera.cameraFocalMm) * 180.0 / std::numbers::pi;
}

std::string shareNumberText(double value) {
  if (!std::isfinite(value)) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  // "\.?0+$": the trailing zeros and the decimal point before them.
  const auto lastKept = text.find_last_not_of('0');
  text.erase(lastKept + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace orvane::user_data
