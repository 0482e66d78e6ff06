#include "platform/services/device_location.h"

#include <utility>

namespace orvane::platform::services {

namespace {

constexpr const char* kNoPositioning = "The device location is not available on this computer";

std::shared_ptr<DeviceLocation>& installedLocation() {
  static std::shared_ptr<DeviceLocation> location = std::make_shared<UnavailableDeviceLocation>();
  return location;
}

}  // namespace

QCoro::Task<LocationPermission> UnavailableDeviceLocation::requestPermission() { co_return LocationPermission::denied; }

QCoro::Task<LocationPermission> UnavailableDeviceLocation::permissionStatus() { co_return LocationPermission::denied; }

QCoro::Task<DevicePosition> UnavailableDeviceLocation::readPosition() {
  throw LocationUnavailableError(kNoPositioning);
  co_return DevicePosition{};
}

platform::Stream<DevicePosition> UnavailableDeviceLocation::positionUpdates() {
  throw LocationUnavailableError(kNoPositioning);
}

DeviceLocation& deviceLocation() { return *installedLocation(); }

std::shared_ptr<DeviceLocation> setDeviceLocation(std::shared_ptr<DeviceLocation> location) {
  if (!location) location = std::make_shared<UnavailableDeviceLocation>();
  return std::exchange(installedLocation(), std::move(location));
}

}  // namespace orvane::platform::services
