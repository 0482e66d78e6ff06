#include "camera/drivers/canon_camera_driver.h"

namespace orvane::camera {

namespace {

std::vector<std::uint32_t> allowedOf(const CanonCameraDriver& driver, std::uint32_t code) {
  const auto found = driver.allowedValues.find(code);
  return found == driver.allowedValues.end() ? std::vector<std::uint32_t>{} : found->second;
}

}  // namespace

std::vector<std::uint32_t> CanonCameraDriver::exposureModeChoices() const { return allowedOf(*this, kCanonExposureMode); }

std::vector<std::uint32_t> CanonCameraDriver::focusModeChoices() const { return allowedOf(*this, kCanonFocusMode); }

std::optional<std::uint32_t> CanonCameraDriver::driveMode() const {
  const auto found = propertyValues.find(kCanonDriveMode);
  if (found == propertyValues.end()) return std::nullopt;
  return found->second;
}

}  // namespace orvane::camera
