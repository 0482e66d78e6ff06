/*
 * Builds the sensor database's body values and the maker-and-model key that identifies a body
 * whatever its letter case or outer blanks.
 */
#include "common/settings/core/camera_sensor_spec.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace orvane::common::inline settings {
namespace {

std::string trimmedLowerCase(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::string();
  std::string trimmed(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes, hence the unsigned char parameter.
  std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(), [](unsigned char c) { return std::tolower(c); });
  return trimmed;
}

}  // namespace

std::string CameraSensor::key() const {
  return trimmedLowerCase(maker.value_or(std::string())) + "|" + trimmedLowerCase(name);
}

SensorSpec makeSensorSpec(std::string maker, std::string model, double widthMm, double heightMm,
                          std::optional<double> megapixels) {
  // The negated test also drops NaN, which `<= 0` would let through.
  if (megapixels && !(*megapixels > 0)) megapixels.reset();
  return SensorSpec{std::move(model), std::move(maker), widthMm, heightMm, megapixels};
}

}  // namespace orvane::common::settings
