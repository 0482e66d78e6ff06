/*
 * Gives the camera code its timers and waits from the Qt event loop and its time from the system
 * clock. Each started timer owns its QTimer, so destroying the returned object ends the ticks, and
 * the starting thread must run a Qt event loop.
 */
#include "camera/connections/camera_clock.h"

#include <QTimer>

#include "base/date_time.h"
#include "platform/core/async.h"

namespace orvane::camera {
namespace {

class LoopTimer final : public CameraTimer {
 public:
  LoopTimer(std::chrono::milliseconds delay, bool periodic, std::function<void()> tick) {
    timer_.setSingleShot(!periodic);
    // Qt's default coarse timer may be off by about 5 percent, or 50 ms on a one-second press.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    timer_.start(delay);
  }

 private:
  QTimer timer_;
};

class LoopCameraClock final : public CameraClock {
 public:
  std::int64_t nowMicros() const override { return base::DateTime::now().microsecondsSinceEpoch(); }
  std::unique_ptr<CameraTimer> start(std::chrono::milliseconds delay, bool periodic,
                                     std::function<void()> tick) override {
    return std::make_unique<LoopTimer>(delay, periodic, std::move(tick));
  }
  QCoro::Task<> wait(std::chrono::milliseconds pause) override { return platform::delay(pause); }
};

}  // namespace

CameraClock& loopCameraClock() {
  static LoopCameraClock clock;
  return clock;
}

}  // namespace orvane::camera
