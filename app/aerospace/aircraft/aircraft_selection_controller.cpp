#include "aerospace/aircraft/aircraft_selection_controller.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace orvane::aerospace {

namespace {

using platform::services::AppLifecycleState;

// Holds the intercept until its stop has finished. Nobody waits for the
// outcome and a failed stop leaves nothing to do, so it is only logged.
QCoro::Task<> stopQuietly(std::shared_ptr<AircraftMountIntercept> intercept) {
  try {
    co_await stopAircraftIntercept(*intercept);
  } catch (const std::exception& error) {
    platform::logLine(std::string("aircraft intercept: stop on pause failed: ") + error.what());
  }
}

}  // namespace

AircraftSelectionController::AircraftSelectionController(platform::services::AppLifecycle& lifecycle)
    : lifecycleObserver_(lifecycle.addObserver([this](AppLifecycleState state) { stopInterceptOnPause(state); })) {}

bool AircraftSelectionController::interceptActive() const {
  return intercept != nullptr && isActiveInterceptState(intercept->state);
}

void AircraftSelectionController::stopInterceptOnPause(AppLifecycleState state) {
  if (state != AppLifecycleState::paused && state != AppLifecycleState::hidden) return;
  if (!interceptActive()) return;
  stopQuietly(intercept);
}

AircraftSelectionController& aircraftSelectionController() {
  static AircraftSelectionController controller;
  return controller;
}

}  // namespace orvane::aerospace
