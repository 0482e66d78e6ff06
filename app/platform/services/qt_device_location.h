#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/device_location.h"

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace orvane::platform::services {

// The device location through Qt Positioning. The permission is not
// determined until the positioning source delivers its first position
// (authorised) or reports an access error (denied); without a source it is
// denied. Used on the UI thread.
class QtDeviceLocation : public DeviceLocation {
 public:
  // Makes the positioning source (none when the computer has none).
  using SourceFactory = std::function<QGeoPositionInfoSource*()>;

  // Over the system's default positioning source.
  QtDeviceLocation();
  explicit QtDeviceLocation(SourceFactory factory);
  ~QtDeviceLocation() override;
  QtDeviceLocation(const QtDeviceLocation&) = delete;
  QtDeviceLocation& operator=(const QtDeviceLocation&) = delete;

  // Starts the source, which is where the system asks the user; answers the
  // state as it is now (the answer arrives with the source's first event).
  QCoro::Task<LocationPermission> requestPermission() override;
  QCoro::Task<LocationPermission> permissionStatus() override;
  // The next position; LocationUnavailableError without a source, when access
  // is denied, or when none comes in 30 s.
  QCoro::Task<DevicePosition> readPosition() override;
  // Every position of the source while the stream has a listener.
  platform::Stream<DevicePosition> positionUpdates() override;

  // The fix values of a Qt position: accuracy 0 and speed 0 where the source
  // gives none, altitude 0 without a 3D fix.
  static DevicePosition devicePositionOf(const QGeoPositionInfo& info);

 private:
  struct State;
  void ensureSource();
  std::shared_ptr<State> state_;
};

}  // namespace orvane::platform::services
