/*
 * Stands in for the device's location service so that a test decides each permission answer and
 * each position. Permission calls are counted as they are answered, and positions pushed through
 * `fix` reach whoever listens to the one shared stream.
 */
#pragma once

#include <vector>

#include "platform/services/device_location.h"

namespace orvane::user_data {

// A device location whose permission answers and fixes the test sets.
class ScriptedDeviceLocation : public platform::services::DeviceLocation {
 public:
  using Permission = platform::services::LocationPermission;

  // The states answered by successive queries after a request; the last repeats.
  Permission status = Permission::authorised;
  // Ignored until a request has been made; until then, and whenever this is empty, queries answer
  // `status`.
  std::vector<Permission> afterRequest;
  int requests = 0;
  int queries = 0;
  platform::Stream<platform::services::DevicePosition> stream;

  QCoro::Task<Permission> requestPermission() override {
    ++requests;
    co_return status;
  }
  QCoro::Task<Permission> permissionStatus() override {
    ++queries;
    if (requests > 0 && !afterRequest.empty()) {
      const Permission answer = afterRequest.front();
      // The last answer stays in place: {notDetermined, denied} gives notDetermined once, then
      // denied for good.
      if (afterRequest.size() > 1) afterRequest.erase(afterRequest.begin());
      co_return answer;
    }
    co_return status;
  }
  QCoro::Task<platform::services::DevicePosition> readPosition() override {
    throw platform::services::LocationUnavailableError("not used");
    // Unreachable, but it makes this a coroutine, so the error is thrown at the awaiter and not at
    // the call.
    co_return platform::services::DevicePosition{};
  }
  platform::Stream<platform::services::DevicePosition> positionUpdates() override { return stream; }

  void fix(double latitude, double longitude, double accuracy, double speed = 0, double altitude = 0) {
    platform::services::DevicePosition position;
    position.latitude = latitude;
    position.longitude = longitude;
    position.accuracy = accuracy;
    position.speed = speed;
    position.altitude = altitude;
    stream.add(position);
  }
};

}  // namespace orvane::user_data
