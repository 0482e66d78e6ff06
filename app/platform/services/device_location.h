#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/stream.h"

namespace orvane::platform::services {

// The platform's answer about the location permission.
enum class LocationPermission { notDetermined, denied, authorised };

// One position of the device.
struct DevicePosition {
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double accuracy = 0;   // metres; 0 or less when unknown
  double altitude = 0;   // metres
  double speed = 0;      // metres per second
  // A demonstration or substitute position rather than a real fix.
  bool isDemo = false;
  std::optional<std::string> demoRegion;
  std::optional<std::string> city;
  std::optional<std::string> district;
};

// The device offers no position (no positioning service, or it failed).
class LocationUnavailableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device-location service of the platform: the permission, a one-shot
// position and a stream of position updates. Used on the UI thread.
class DeviceLocation {
 public:
  virtual ~DeviceLocation() = default;

  // Asks for the permission where the platform asks the user; answers the
  // state after asking (notDetermined while the user has not answered).
  virtual QCoro::Task<LocationPermission> requestPermission() = 0;
  // The permission state now, without asking.
  virtual QCoro::Task<LocationPermission> permissionStatus() = 0;
  // One position; fails with LocationUnavailableError or the platform's error.
  virtual QCoro::Task<DevicePosition> readPosition() = 0;
  // Starts the position updates (errors arrive on the stream); throws
  // LocationUnavailableError when they cannot be started.
  virtual platform::Stream<DevicePosition> positionUpdates() = 0;
};

// A desktop without a positioning service: the permission is denied, and
// reads and updates fail with LocationUnavailableError.
class UnavailableDeviceLocation : public DeviceLocation {
 public:
  QCoro::Task<LocationPermission> requestPermission() override;
  QCoro::Task<LocationPermission> permissionStatus() override;
  QCoro::Task<DevicePosition> readPosition() override;
  platform::Stream<DevicePosition> positionUpdates() override;
};

// The process's device location: UnavailableDeviceLocation until a platform
// that has one installs its own.
DeviceLocation& deviceLocation();
// Installs one (null restores the default); returns the previous one.
std::shared_ptr<DeviceLocation> setDeviceLocation(std::shared_ptr<DeviceLocation> location);

}  // namespace orvane::platform::services
