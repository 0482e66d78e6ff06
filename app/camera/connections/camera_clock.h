#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace orvane::camera {

// A running timer; destroying it cancels it.
class CameraTimer {
 public:
  virtual ~CameraTimer() = default;
};

// The time and the timers of the camera connections (heartbeats, shutter
// presses, post-capture refreshes, live-view ticks). The loop's clock in the
// app; tests give one that they move themselves, so that no test sleeps.
class CameraClock {
 public:
  virtual ~CameraClock() = default;
  // Microseconds since the epoch.
  virtual std::int64_t nowMicros() const = 0;
  // Calls `tick` after `delay`, and then every `delay` again when `periodic`,
  // until the timer is destroyed. Ticks run on the UI loop.
  virtual std::unique_ptr<CameraTimer> start(std::chrono::milliseconds delay, bool periodic,
                                             std::function<void()> tick) = 0;
  // Completes after `pause`.
  virtual QCoro::Task<> wait(std::chrono::milliseconds pause) = 0;
};

// The clock of the Qt event loop and the system time.
CameraClock& loopCameraClock();

}  // namespace orvane::camera
