/*
 * Takes a frame by pressing the driver's shutter, waiting out the exposure time and releasing it;
 * writing an exposure is refused with an exception.
 */
#include "planning/eclipse_planner/sequence/driver_shot_camera.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace orvane::planning {

QCoro::Task<> DriverShotCamera::applyExposure(const common::ExposureSetting&) {
  throw std::runtime_error("this camera link does not write exposures");
  // Never reached, but it makes the function a coroutine, so the error surfaces when the task is
  // awaited.
  co_return;
}

QCoro::Task<> DriverShotCamera::capture(const common::ExposureSetting& shot) {
  if (!connected()) throw std::runtime_error("camera not connected");
  co_await camera::requireCapability(*driver_, driver_->shutter(), "pressShutter").pressShutter(true, false);
  // Rounds up to whole milliseconds: 1/8000 s is held for 1 ms.
  const auto hold = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(std::max(0.0, shot.shutterSeconds) * 1000)));
  if (hold.count() > 0) co_await timers_.wait(hold);
  co_await camera::requireCapability(*driver_, driver_->shutter(), "pressShutter").pressShutter(false, false);
}

}  // namespace orvane::planning
