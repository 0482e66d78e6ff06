/*
 * Prepares what the ISO and exposure-mode wheels display. ISO codes become text, with Nikon's
 * taken as the number itself and other makes' decoded first. Mode codes are filtered, sorted and
 * given a fallback, so the wheel ends up with at least one option and a current value among them.
 */
#include "camera/remote/core/exposure_wheel_rules.h"

#include <algorithm>

#include "camera/remote/core/camera_code_values.h"

namespace orvane::camera {

namespace {

constexpr std::int64_t kNikonAutoIso = 0xFFFFFFFF;
constexpr std::int64_t kLow16 = 0xFFFF;

}  // namespace

std::string isoWheelLabel(CameraBrand brand, std::int64_t code) {
  if (brand == CameraBrand::nikon) return code == kNikonAutoIso ? "AUTO" : std::to_string(code);
  const std::optional<std::int64_t> iso = isoFromCode(brand, code);
  return iso ? std::to_string(*iso) : "AUTO";
}

std::string isoWheelTitle(const std::string& title, bool isoAuto, const std::optional<std::string>& currentText) {
  const bool saysAuto = currentText && currentText->find("AUTO") != std::string::npos;
  return isoAuto && !saysAuto ? title + " · AUTO" : title;
}

ExposureModeWheel exposureModeWheel(CameraBrand brand, const std::vector<std::int64_t>& choices,
                                    std::optional<std::int64_t> current) {
  const bool canon = brand == CameraBrand::canon;
  ExposureModeWheel wheel;
  for (std::int64_t code : choices) {
    if (canon) {
      if (code >= 0 && code <= 4) wheel.options.push_back(code);
    } else if (const std::int64_t low = code & kLow16; low >= 1 && low <= 4) {
      // The upper bits are dropped, so 0x00010002 is offered as 2 and may duplicate a plain 2.
      wheel.options.push_back(low);
    }
  }
  // Sorting must come first, because std::unique removes only adjacent duplicates.
  std::ranges::sort(wheel.options);
  wheel.options.erase(std::unique(wheel.options.begin(), wheel.options.end()), wheel.options.end());
  // Filling the empty list also makes the front() calls below valid.
  if (wheel.options.empty()) wheel.options = {1, 2, 3, 4};
  if (canon) {
    wheel.current = current.value_or(wheel.options.front());
  } else {
    wheel.current = current ? (*current & kLow16) : 1;
  }
  if (std::ranges::find(wheel.options, wheel.current) == wheel.options.end()) wheel.current = wheel.options.front();
  return wheel;
}

}  // namespace orvane::camera
