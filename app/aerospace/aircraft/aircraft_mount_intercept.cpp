#include "aerospace/aircraft/aircraft_mount_intercept.h"

#include <exception>
#include <string>

#include "aerospace/aircraft/ports.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

bool isActiveInterceptState(AirplaneMountTrackingState state) {
  switch (state) {
    case AirplaneMountTrackingState::positioning:
    case AirplaneMountTrackingState::waiting:
    case AirplaneMountTrackingState::searching:
    case AirplaneMountTrackingState::tracking:
    case AirplaneMountTrackingState::locked:
      return true;
    case AirplaneMountTrackingState::idle:
    case AirplaneMountTrackingState::done:
    case AirplaneMountTrackingState::failed:
      return false;
  }
  return false;
}

QCoro::Task<> stopAircraftIntercept(AircraftMountIntercept& intercept) {
  ++intercept.generation;
  if (const auto& stopMotion = aircraftInterceptMountPort.get().stopMountMotion) {
    try {
      co_await stopMotion();
    } catch (const std::exception& error) {
      platform::logLine(std::string("mount[goto]: stop failed ") + error.what());
    }
  }
  intercept.state = AirplaneMountTrackingState::idle;
  intercept.notifyChanged();
}

}  // namespace orvane::aerospace
