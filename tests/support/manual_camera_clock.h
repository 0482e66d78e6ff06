#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "camera/connections/camera_clock.h"

namespace orvane::testing {

// A camera clock that only the test moves: advance() runs, in order of their
// due times, the timer ticks and the waits that fall within the step (also
// those that a tick or a resumed wait starts), each at its own due time.
// A waiting coroutine must stay alive until it is resumed.
class ManualCameraClock final : public camera::CameraClock {
 public:
  explicit ManualCameraClock(std::int64_t startMicros = 1'700'000'000'000'000) : now_(startMicros) {}

  std::int64_t nowMicros() const override { return now_; }

  std::unique_ptr<camera::CameraTimer> start(std::chrono::milliseconds delay, bool periodic,
                                             std::function<void()> tick) override {
    auto entry = std::make_shared<Entry>();
    entry->period = delay;
    entry->periodic = periodic;
    entry->tick = std::move(tick);
    schedule(entry, now_ + micros(delay));
    return std::make_unique<Timer>(entry);
  }

  QCoro::Task<> wait(std::chrono::milliseconds pause) override {
    auto entry = std::make_shared<Entry>();
    co_await Sleep{*this, entry, now_ + micros(pause)};
  }

  void advance(std::chrono::milliseconds step) {
    const std::int64_t end = now_ + micros(step);
    while (!due_.empty() && due_.begin()->first <= end) {
      auto [at, entry] = *due_.begin();
      due_.erase(due_.begin());
      now_ = at;
      if (entry->cancelled) continue;
      if (entry->waiter) {
        std::exchange(entry->waiter, {}).resume();
        continue;
      }
      if (entry->periodic) schedule(entry, at + micros(entry->period));
      auto tick = entry->tick;
      tick();
    }
    now_ = end;
  }

 private:
  struct Entry {
    std::chrono::milliseconds period{0};
    bool periodic = false;
    bool cancelled = false;
    std::function<void()> tick;
    std::coroutine_handle<> waiter;
  };
  struct Timer final : camera::CameraTimer {
    explicit Timer(std::shared_ptr<Entry> entry) : entry(std::move(entry)) {}
    ~Timer() override { entry->cancelled = true; }
    std::shared_ptr<Entry> entry;
  };
  struct Sleep {
    ManualCameraClock& clock;
    std::shared_ptr<Entry> entry;
    std::int64_t at;
    bool await_ready() const noexcept { return at <= clock.now_; }
    void await_suspend(std::coroutine_handle<> handle) {
      entry->waiter = handle;
      clock.schedule(entry, at);
    }
    void await_resume() const noexcept {}
  };

  static std::int64_t micros(std::chrono::milliseconds ms) { return ms.count() * 1000; }
  void schedule(const std::shared_ptr<Entry>& entry, std::int64_t at) { due_.emplace(at, entry); }

  std::int64_t now_;
  std::multimap<std::int64_t, std::shared_ptr<Entry>> due_;
};

}  // namespace orvane::testing
