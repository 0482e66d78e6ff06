/*
 * Tells running intercept states from resting ones and tears a running intercept down. The
 * teardown suspends several times, so it first invalidates the run and stops its timer, then waits
 * for the mount and the subscriptions, and resets the visible fields last.
 */
#include "aerospace/aircraft/aircraft_mount_intercept.h"

#include <exception>
#include <string>
#include <utility>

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

namespace {

// Runs one stop step; a failure is logged so that the later steps still run.
QCoro::Task<> stopStep(const std::function<QCoro::Task<>()>& step) {
  // A stop function the mount port leaves empty counts as done.
  if (!step) co_return;
  try {
    co_await step();
  } catch (const std::exception& error) {
    platform::logLine(std::string("mount[goto]: stop failed ") + error.what());
  }
}

}  // namespace

QCoro::Task<> stopAircraftIntercept(AircraftMountIntercept& intercept) {
  // Raised before the first wait, so that work of the old run resuming during the teardown already
  // finds a different number.
  ++intercept.generation;
  if (intercept.tickTimer) intercept.tickTimer->stop();
  intercept.tickTimer.reset();
  const AircraftInterceptMountPort& mount = aircraftInterceptMountPort.get();
  co_await stopStep(mount.stopGoTo);
  // Both are taken out before either is awaited, so a second stop that starts meanwhile finds them
  // empty and doesn't cancel them again.
  const AircraftMountIntercept::Subscription aircraft = std::exchange(intercept.aircraftSubscription, {});
  const AircraftMountIntercept::Subscription status = std::exchange(intercept.mountSubscription, {});
  if (aircraft) co_await aircraft();
  if (status) co_await status();
  co_await stopStep(mount.stopMountMotion);
  intercept.state = AirplaneMountTrackingState::idle;
  intercept.targetId.reset();
  intercept.interceptTimeMs.reset();
  intercept.progress.reset();
  intercept.fixCount = 0;
  if (!intercept.disposed) intercept.notifyChanged();
}

}  // namespace orvane::aerospace
